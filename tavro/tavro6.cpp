// tavro6: the deposit ("D") ticket screen.
//
// A customer deposit taken at the counter: the customer (required), a description, the
// total amount and up to ten sales order numbers with the amount deposited on each.
#include "tavro/tavro6.h"

#include <cstddef>

#include "frame/frame.h"
#include "host/forms.h"
#include "tavro/tavro.h"
#include "tavro/tavrodst.h"

using namespace host;

namespace {

constexpr const char* kWhere = "tavro6";
constexpr uint8_t kFormNo = 66;

#define TAVRO6_LABEL(col, row, text) \
  { col, row, 1, 1, static_cast<uint8_t>(sizeof(text) - 1), kFormNo, text }

const LabelEntry kLabels[] = {
    TAVRO6_LABEL(5, 7, "* Customer ID"),
    TAVRO6_LABEL(7, 8, "Description"),
    TAVRO6_LABEL(50, 9, "Total Amount"),
    TAVRO6_LABEL(29, 11, "Sales Order"),
    TAVRO6_LABEL(50, 11, "Amount"),
    TAVRO6_LABEL(44, 23, "Total Distributed"),
};

#undef TAVRO6_LABEL

// The sales order number is free text.
void EnterSalesOrderNo(ScreenBlock&, int16_t, int16_t p, int) {
  CTLine& line = LinePage[p];
  PStr<8>& previous = PrevLinePage[p].Deposit.SalesOrderNo;
  if (StrEqual(line.Deposit.SalesOrderNo, previous)) return;
  previous = line.Deposit.SalesOrderNo;
  line.Dirty = 1;
  line.InUse = 1;
}

bool HasSalesOrderNo(const CTLine& line) { return !line.Deposit.SalesOrderNo.empty(); }

// The customer must be on file (message 204); the name typed before goes back.
bool CustomerOnFile(ScreenBlock& block, const PStr<40>& prevName, int32_t prevNo) {
  if (CurTicket.CustomerNo != 0) return true;
  TicketMessage(204, kWhere);
  CurTicket.CustomerName = prevName;
  CurTicket.CustomerNo = prevNo;
  PrevTicket.CustomerName = prevName;
  PrevTicket.CustomerNo = prevNo;
  FieldPut(block, kDistCustomerNo);
  FieldPut(block, kDistCustomerName);
  return false;
}

const DistLayout kLayout = {
    'D', kWhere, kFormNo, 17,
    kLabels, static_cast<int>(sizeof kLabels / sizeof kLabels[0]),
    24, 32, 24, 63, 22,
    {{29, 8, kFmtText, offsetof(CTLine, Deposit.SalesOrderNo)}, {}},
    1, 50, 63,
    EnterSalesOrderNo, HasSalesOrderNo, CustomerOnFile,
};

DistForm Form{};

}  // namespace

void DepositScreen() { RunDistributionScreen(kLayout, Form); }
