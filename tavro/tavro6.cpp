// tavro6: the deposit ("D") ticket screen.
//
// A customer deposit taken at the counter: the customer (required), a description, the
// total amount and up to ten sales order numbers with the amount deposited on each.
#include "tavro/tavro6.h"

#include <cstddef>

#include "frame/frame.h"
#include "host/forms.h"
#include "tavro/tavro.h"
#include "tavro/tavro1.h"
#include "tavro/tavrodst.h"

using namespace host;

namespace {

constexpr const char* kWhere = "tavro6";

const LabelDecl kLabels[] = {
    {.Column = 5, .Row = 7, .Text = "* Customer ID"},
    {.Column = 7, .Row = 8, .Text = "Description"},
    {.Column = 50, .Row = 9, .Text = "Total Amount"},
    {.Column = 29, .Row = 11, .Text = "Sales Order"},
    {.Column = 50, .Row = 11, .Text = "Amount"},
    {.Column = 44, .Row = 23, .Text = "Total Distributed"},
};

// The sales order number is free text.
void EnterSalesOrderNo(ScreenBlock&, int16_t, int16_t p, int) {
  CTLine& line = LinePage[p];
  PStr<8>& previous = PrevLinePage[p].Detail.Deposit.SalesOrderNo;
  if (StrEqual(line.Detail.Deposit.SalesOrderNo, previous)) return;
  previous = line.Detail.Deposit.SalesOrderNo;
  line.Detail.Dirty = 1;
  line.Detail.InUse = 1;
}

bool HasSalesOrderNo(const CTLine& line) { return !line.Detail.Deposit.SalesOrderNo.empty(); }

// The customer must be on file (message 204); the name typed before goes back.
bool CustomerOnFile(ScreenBlock& block, const PStr<40>& prevName, int32_t prevNo) {
  if (CurTicket.CustomerNo != 0) return true;
  TicketMessage(204, kWhere);
  CurTicket.CustomerName = prevName;
  CurTicket.CustomerNo = prevNo;
  PrevTicket.CustomerName = prevName;
  PrevTicket.CustomerNo = prevNo;
  FieldPut(block, kTypeCustomerNo);
  FieldPut(block, kTypeCustomerName);
  return false;
}

const DistRefColumn kRefs[] = {
    {.Column = 29, .Width = 8, .Format = kFmtText,
     .Offset = offsetof(CTLine, Detail.Deposit.SalesOrderNo)},
};

const DistLayout kLayout = {
    .Type = 'D',
    .Where = kWhere,
    .Labels = kLabels,
    .CustomerNoColumn = 24,
    .CustomerNameColumn = 32,
    .DescriptionColumn = 24,
    .TotalAmountColumn = 63,
    .LineNoColumn = 22,
    .Refs = kRefs,
    .AmountColumn = 50,
    .DistributedColumn = 63,
    .EnterReference = EnterSalesOrderNo,
    .HasReference = HasSalesOrderNo,
    .CustomerLeft = CustomerOnFile,
};

ScreenForm Form{.FormNo = 66, .FirstCode = 6600};

}  // namespace

void DepositScreen() { RunDistributionScreen(kLayout, Form); }
