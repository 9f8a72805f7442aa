// TAVRO3: the received-on-account ("R") ticket screen.
//
// A payment received on a customer's account: the customer (required, and never the cash
// customer), a description, the total amount and up to ten invoice numbers with the amount
// paid on each.
#include "tavro/tavro3.h"

#include <cstddef>

#include "frame/frame.h"
#include "host/forms.h"
#include "tavro/tavro.h"
#include "tavro/tavro1.h"
#include "tavro/tavrodst.h"

using namespace host;

namespace {

constexpr const char* kWhere = "TAVRO3";

const LabelDecl kLabels[] = {
    {.Column = 8, .Row = 7, .Text = "* Customer ID"},
    {.Column = 10, .Row = 8, .Text = "Description"},
    {.Column = 50, .Row = 9, .Text = "Total Amount"},
    {.Column = 29, .Row = 11, .Text = "Invoice Number"},
    {.Column = 50, .Row = 11, .Text = "Amount"},
    {.Column = 44, .Row = 23, .Text = "Total Distributed"},
};

// The invoice number is free text.
void EnterInvoiceNo(ScreenBlock&, int16_t, int16_t p, int) {
  CTLine& line = LinePage[p];
  PStr<8>& previous = PrevLinePage[p].Detail.Received.InvoiceNo;
  if (StrEqual(line.Detail.Received.InvoiceNo, previous)) return;
  previous = line.Detail.Received.InvoiceNo;
  line.Detail.Dirty = 1;
  line.Detail.InUse = 1;
}

bool HasInvoiceNo(const CTLine& line) { return !line.Detail.Received.InvoiceNo.empty(); }

// The customer must be on file: the cash customer gets 198, a one-time name 92.
bool CustomerOnFile(ScreenBlock&, const PStr<40>&, int32_t) {
  if (CurTicket.CustomerNo != 0) return true;
  TicketMessage(CurTicket.CustomerName.view() == "CASH" ? 198 : 92, kWhere);
  return false;
}

const DistRefColumn kRefs[] = {
    {.Column = 29, .Width = 8, .Format = kFmtText,
     .Offset = offsetof(CTLine, Detail.Received.InvoiceNo)},
};

const DistLayout kLayout = {
    .Type = 'R',
    .Where = kWhere,
    .Labels = kLabels,
    .CustomerNoColumn = 23,
    .CustomerNameColumn = 31,
    .DescriptionColumn = 23,
    .TotalAmountColumn = 63,
    .LineNoColumn = 22,
    .Refs = kRefs,
    .AmountColumn = 50,
    .DistributedColumn = 63,
    .EnterReference = EnterInvoiceNo,
    .HasReference = HasInvoiceNo,
    .CustomerLeft = CustomerOnFile,
};

ScreenForm Form{.FormNo = 63, .FirstCode = 6300};

}  // namespace

void ReceivedScreen() { RunDistributionScreen(kLayout, Form); }
