// RCFILL: receipt lines filled from order lines and items.
#include "brisel/rcfill.h"

#include "brisel/brisel.h"
#include "brisel/rcinvoice.h"
#include "brisel/rcitem.h"
#include "brisel/rclinecalc.h"
#include "brisel/rcorder.h"
#include "brisel/rcserial.h"
#include "brisel/rcvendor.h"
#include "frame/icmath.h"
#include "host/status.h"
#include "host/storage.h"
#include "ics/icbatch.h"
#include "ics/icfile.h"
#include "ics/icrcser.h"
#include "ics/icrct.h"

using namespace host;

namespace {

// Reads order line position (from 1) of the bound order into OrderLineBuffer; a failed read
// ends the program with where.
void ReadOrderLineAt(int16_t position, const char* where) {
  Status status = kStatusOk;
  int32_t recNo = 0;
  ReadOrderLine(status, OrderLineBuffer, kDetailAt, position, recNo);
  if (status != kStatusOk) CheckICStatus(status, where);
}

// The first line of the bound order (OrderBuffer) that match accepts, into OrderLineBuffer.
template <typename Match>
bool SearchOrderLines(const char* where, Match&& match) {
  // DetailCount must belong to the order the lines are read from. With a count of 0 nothing is
  // read; after a search without a match OrderLineBuffer holds the last line read, so it may be
  // used only when the result is true.
  for (int16_t i = 1; i <= OrderBuffer.DetailCount; ++i) {
    ReadOrderLineAt(i, where);
    if (match(OrderLineBuffer)) return true;
  }
  return false;
}

// Part numbers and item IDs of a line and of an order line compare without regard to case.
bool ForItem(const PODetailRecord& orderLine, const PStr<21>& itemID) {
  return SameText(orderLine.POItemID, itemID);
}

}  // namespace

void FillLineFromOrder(ReceiptLine& line) {
  line.Detail.PONumber = OrderBuffer.PONumber;
  line.Detail.ItemID = OrderLineBuffer.POItemID;
  line.Detail.PartNo = OrderLineBuffer.VendorPartNo;
  line.Detail.UnitFactor = OrderLineBuffer.POUnitFactor;
  line.Detail.UnitOfMeasure = OrderLineBuffer.POUnit;
  // The item is read before the quantities because the conversion needs ItemWork.StockUnit and the
  // POFlag30 branch needs AuxWork.AuxCost.
  ReadLineItem(line.Detail.ItemID, "rd itm build", "rd itm build");
  // The conversion works on a local copy of the received quantity, which is then dropped: with 8
  // open, QtyOpen and QtyReceived both become 8.
  int32_t received = line.Detail.QtyReceived;
  int32_t open = 0;
  ConvertOrderQuantities(OrderLineBuffer, ItemWork.StockUnit, line, received, open);
  line.QtyOpen = open;
  line.Detail.QtyReceived = open;
  line.QtyCanceled = 0;
  // The unit cost is not set here. RefreshLineFromItem works it out from this extension, so the
  // callers run it straight after this function.
  line.Detail.Extension = OrderLineBuffer.POUnitCost;
  if (OrderBuffer.POFlag30) {
    line.UnitCost = AuxWork.AuxCost;
    // AuxCost is for one stock unit and the line may be in a larger one: a cost of 2.50 with a
    // UnitFactor of 12 gives a unit cost of 30.00. Extend then replaces the extension set above.
    if (line.Detail.UnitFactor != 1)
      line.UnitCost = MulDec(line.UnitCost, LongToDec(line.Detail.UnitFactor));
    Extend(line);
  }
  CalcRemaining(line);
}

void RefreshLineFromItem(ReceiptLine& line) {
  int16_t result = kLookupNothing;
  LookupItem(PStr<21>{}, line.Detail.ItemID, result);
  // Ending the program here lets the lines below rely on ItemWork and AuxWork holding this line's
  // item.
  if (result == kLookupRejected) CheckICStatus(kStatusNotFound, "rd itm build");
  line.Serialized = static_cast<uint8_t>(AuxWork.SerialTracked & 0xFF);
  line.ShowSerials = 1;
  // A serial number already on the line is kept; FillLineFromItem, which starts a new line,
  // overwrites it instead.
  if (line.Detail.SerialNo.empty()) line.Detail.SerialNo = kUnknownSerial;
  line.ItemDescription = ItemWork.ItemDescription;
  CostFromExtension(line);
  line.InUse = 1;
}

void FillLineFromItem() {
  ReceiptLine& line = LinePage[CurLine];
  line.Detail.ItemID = ItemWork.ItemID;
  line.ItemDescription = ItemWork.ItemDescription;
  // The test for a positive number matters: without it an item with no vendor would match a
  // receipt whose VendorNo is 0, and would give its vendor part number.
  const bool vendorsItem =
      ItemWork.ItemVendorNo > 0 && ItemWork.ItemVendorNo == CurHeader.Receipt.VendorNo;
  line.Detail.PartNo = vendorsItem ? ItemWork.ItemVendorPartNo : ItemWork.ItemPartNo;
  line.Detail.QtyReceived = 0;
  line.QtyCanceled = 0;
  line.QtyOpen = 0;
  line.QtyRemaining = 0;
  line.Serialized = static_cast<uint8_t>(AuxWork.SerialTracked & 0xFF);
  line.ShowSerials = 1;
  line.Detail.SerialNo = kUnknownSerial;
  line.BadPOLine = 0;
  if (!AuxWork.AltUnit.empty()) {
    line.Detail.UnitOfMeasure = AuxWork.AltUnit;
    line.Detail.UnitFactor = AuxWork.AltFactor;
  } else {
    line.Detail.UnitOfMeasure = ItemWork.StockUnit;
    line.Detail.UnitFactor = 1;
  }
  line.InUse = 1;
  // The line is now stored as a detail even before it receives anything.
  if (CheckDetailLimit()) {
    // The refusal comes before ReceiptChanged, the serial state and the totals are touched, so
    // putting the page line back undoes everything.
    line = PrevLinePage[CurLine];
    return;
  }
  ReceiptChanged = 1;
  SerialStateCheck(CurLine);
  // Cost, extension and totals follow in this order because each step uses the result of the one
  // before.
  DefaultUnitCost(line, ItemWork, AuxWork);
  Extend(line);
  UpdateTotalsForLine(CurLine);
  ConfigureSerialField(CurLine);
}

bool FindOrderLine(bool byPart, bool& listShown) {
  const ReceiptLine& line = LinePage[CurLine];
  listShown = false;
  // The "*" counts anywhere in the field, so "AB*" opens the list as well as "*" alone.
  if (StrPos("*", byPart ? PStrArg(line.Detail.PartNo) : PStrArg(line.Detail.ItemID)) > 0) {
    listShown = true;
    // Only position tells whether a line was picked; result is passed because the call needs it
    // and is not looked at afterwards.
    int16_t result = 3;
    int16_t position = 0;
    PickOrderLine(OrderBuffer, OrderLineBuffer, result, position);
    if (position <= 0) return false;
    ReadOrderLineAt(position, "pickitm");
    return true;
  }
  if (byPart) {
    return SearchOrderLines("bad part", [&](const PODetailRecord& o) {
      return SameText(o.VendorPartNo, line.Detail.PartNo);
    });
  }
  int16_t result = kLookupNothing;
  // The lookup comes before the search because order lines are compared with ItemWork.ItemID, the
  // item that was found, and not with the text as typed.
  LookupItem(PrevLinePage[CurLine].Detail.ItemID, LinePage[CurLine].Detail.ItemID, result);
  if (result == kLookupRejected) return false;
  // Whether the item was typed again or changed, its line is looked for on the order.
  return SearchOrderLines("bad item",
                          [](const PODetailRecord& o) { return ForItem(o, ItemWork.ItemID); });
}

void MatchOrderLine(bool byPart, bool& onOrder, int16_t& result) {
  ReceiptLine& line = LinePage[CurLine];
  onOrder = !line.Detail.PONumber.empty();
  // For a line without an order number result stays as the caller passed it.
  if (!onOrder) return;
  OrderBuffer.PONumber = line.Detail.PONumber;
  LookupPO(PrevLinePage[CurLine].Detail.PONumber, KeyCode, OrderBuffer, result);
  if (result == kLookupRejected) CheckICStatus(kStatusNotFound, "rereadPO");
  bool listShown = false;
  if (!FindOrderLine(byPart, listShown)) {
    result = kLookupRejected;
    if (!listShown) MessageNo = byPart ? 127 : 128;
    return;
  }
  // The order fills the item ID and the extension first; the refresh then reads that item and
  // derives the unit cost from that extension.
  FillLineFromOrder(line);
  RefreshLineFromItem(line);
  // The limit is tested once the line is marked InUse but before the totals change, so a refusal
  // only has to restore the line.
  if (CheckDetailLimit()) {
    line = PrevLinePage[CurLine];
    return;
  }
  UpdateTotalsForLine(CurLine);
  ReceiptChanged = 1;
  SerialStateCheck(CurLine);
  if (line.Serialized) {
    line.ShowSerials = 1;
    TrimSerials(line);
  }
  ConfigureSerialField(CurLine);
  line.BadPOLine = 0;
  line.InUse = 1;
  result = kLookupChanged;
}

void FillLinesFromOrder() {
  OrderLineCount = 0;
  if (CurWork.PONumber.empty()) return;
  Status status = kStatusOk;
  int32_t recNo = 0;
  ReadOrderLine(status, OrderLineBuffer, kDetailFirst, 0, recNo);
  CurLine = 1;
  while (status == kStatusOk) {
    ClearRecord(LinePage[1]);
    ClearRecord(PrevLinePage[1]);
    FillLineFromOrder(LinePage[1]);
    RefreshLineFromItem(LinePage[1]);
    UpdateTotalsForLine(1);
    RecountDetails(1);
    AddTRCDtl(LinePage[1]);
    ReadOrderLine(status, OrderLineBuffer, kDetailNext, 0, recNo);
  }
  OrderLineCount = CurHeader.DetailCount;
  RecomputeInvoiceTotals();
  // The previous copies are taken last. RecomputeInvoiceTotals compares the voucher with
  // PrevHeader, and later edits must be compared with the finished amounts.
  PrevWork = CurWork;
  PrevHeader = CurHeader;
}

void RefreshLoadedLine(ReceiptLine& line) {
  RefreshLineFromItem(line);
  if (!line.Detail.PONumber.empty()) {
    OrderBuffer.PONumber = line.Detail.PONumber;
    Status status = kStatusOk;
    ReadOrderHeader(OrderBuffer, kReadEqual, status);
    // A missing order is an accepted outcome here, unlike in MatchOrderLine: the stored receipt
    // can still be loaded, with the line marked BadPO.
    if (status != kStatusOk && status != kStatusNotFound) CheckICStatus(status, "rd item id");
    line.BadPO = status == kStatusNotFound ? 1 : 0;
    line.BadPOLine = 0;
    if (!line.BadPO) {
      const PStr<21> itemID = line.Detail.ItemID;
      bool found = SearchOrderLines(
          "bad item", [&](const PODetailRecord& o) { return ForItem(o, itemID); });
      line.BadPOLine = found ? 0 : 1;
    }
    // OrderLineBuffer holds this line's order line only after a successful search; in the other
    // cases it may hold a different line, so the open quantity is 0.
    line.QtyOpen = line.BadPO || line.BadPOLine ? 0 : OpenInLineUnit(OrderLineBuffer, line);
  }
  CalcRemaining(line);
  ReceiptLine none{};
  // An all-zero line stands for the state before, so the whole amount of the loaded line is added
  // to the totals and not just a difference.
  MoveLineTotals(none, line);
}
