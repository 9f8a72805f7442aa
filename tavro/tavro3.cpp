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
#include "tavro/tavrodst.h"

using namespace host;

namespace {

constexpr const char* kWhere = "TAVRO3";
constexpr uint8_t kFormNo = 63;

#define TAVRO3_LABEL(col, row, text) \
  { col, row, 1, 1, static_cast<uint8_t>(sizeof(text) - 1), kFormNo, text }

const LabelEntry kLabels[] = {
    TAVRO3_LABEL(8, 7, "* Customer ID"),
    TAVRO3_LABEL(10, 8, "Description"),
    TAVRO3_LABEL(50, 9, "Total Amount"),
    TAVRO3_LABEL(29, 11, "Invoice Number"),
    TAVRO3_LABEL(50, 11, "Amount"),
    TAVRO3_LABEL(44, 23, "Total Distributed"),
};

#undef TAVRO3_LABEL

// The invoice number is free text.
void EnterInvoiceNo(ScreenBlock&, int16_t, int16_t p, int) {
  CTLine& line = LinePage[p];
  PStr<8>& previous = PrevLinePage[p].Received.InvoiceNo;
  if (StrEqual(line.Received.InvoiceNo, previous)) return;
  previous = line.Received.InvoiceNo;
  line.Dirty = 1;
  line.InUse = 1;
}

bool HasInvoiceNo(const CTLine& line) { return !line.Received.InvoiceNo.empty(); }

// The customer must be on file: the cash customer gets 198, a one-time name 92.
bool CustomerOnFile(ScreenBlock&, const PStr<40>&, int32_t) {
  if (CurTicket.CustomerNo != 0) return true;
  TicketMessage(CurTicket.CustomerName.view() == "CASH" ? 198 : 92, kWhere);
  return false;
}

const DistLayout kLayout = {
    'R', kWhere, kFormNo, 17,
    kLabels, static_cast<int>(sizeof kLabels / sizeof kLabels[0]),
    23, 31, 23, 63, 22,
    {{29, 8, kFmtText, offsetof(CTLine, Received.InvoiceNo)}, {}},
    1, 50, 63,
    EnterInvoiceNo, HasInvoiceNo, CustomerOnFile,
};

DistForm Form{};

}  // namespace

void ReceivedScreen() { RunDistributionScreen(kLayout, Form); }
