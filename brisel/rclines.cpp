// RCLINES: screen 2 of the receipt form, line items.
#include "brisel/rclines.h"

#include <array>

#include "brisel/brisel.h"
#include "brisel/rcinvoice.h"
#include "brisel/rcitem.h"
#include "brisel/rclinecalc.h"
#include "brisel/rcmove.h"
#include "brisel/rcvendor.h"
#include "brisel/rcwarn.h"
#include "frame/icmath.h"
#include "host/forms.h"
#include "host/messages.h"
#include "host/status.h"
#include "ics/icbatch.h"
#include "ics/icfile.h"
#include "ics/icrcser.h"
#include "ics/icrct.h"

using namespace host;

// ---- The screen's labels and fields ------------------------------------------------------------

namespace {

// Labels run from 14 to 54: 4 in the header, 12 for each of 3 page lines, 1 in the footer. Only
// the first and the last carry an explicit number, so a label added or removed shifts those behind
// it and the footer's 54 must follow.
constexpr int16_t kFirstLabel = 14;
constexpr int16_t kLabelsPerLine = 12;
constexpr int16_t kFieldsPerLine = 14;
constexpr uint8_t kLineRows = 6;  // page line k is 6 (k - 1) rows below page line 1

constexpr uint16_t kShown = kFieldDisplayOnly;

const ReceiptLabel kHeaderLabels[] = {
    {.No = kFirstLabel, .Column = 27, .Row = 3, .Text = "Screen 2 of 3: Line Items"},
    {.Column = 1, .Row = 4, .Text = "Receipt:"},
    {.Column = 19, .Row = 4, .Text = "Invoice:"},
    {.Column = 37, .Row = 4, .Text = "Vendor:"},
};

// The labels of page line 1.
const ReceiptLabel kLineLabels[kLabelsPerLine] = {
    {.Column = 5, .Row = 6, .Text = "*"},
    {.Column = 7, .Row = 6, .Text = "PO Number"},
    {.Column = 5, .Row = 7, .Text = "*"},
    {.Column = 7, .Row = 7, .Text = "Item ID.."},
    {.Column = 5, .Row = 8, .Text = "*"},
    {.Column = 7, .Row = 8, .Text = "Part No.."},
    {.Column = 39, .Row = 8, .Text = "Unit"},
    {.Column = 50, .Row = 8, .Text = "Canceled"},
    {.Column = 65, .Row = 8, .Text = "Received"},
    {.Column = 50, .Row = 9, .Text = "Unit Cost"},
    {.Column = 7, .Row = 10, .Text = "Remaining on Order"},
    {.Column = 50, .Row = 10, .Text = "Extension"},
};

const ReceiptLabel kFooterLabel = {.No = 54, .Column = 49, .Row = 24, .Text = "Net Merchandise"};

// The fields of page line k, on the rows of page line 1 moved down to the line's.
std::array<ReceiptField, kFieldsPerLine> LineFields(int16_t k) {
  ReceiptLine& l = LinePage[k];
  ReceiptLine& p = PrevLinePage[k];
  const uint8_t down = static_cast<uint8_t>(kLineRows * (k - 1));
  // Current and Previous point into the global page buffers, so one table serves whichever receipt
  // lines the page holds. Fields that are only shown have no Previous. The first field's number is
  // 16, 30 or 44, which leaves 58 for the footer.
  std::array<ReceiptField, kFieldsPerLine> fields = {{
      {.No = static_cast<int16_t>(kFLineNo + kFieldsPerLine * (k - 1)), .Column = 1, .Row = 6,
       .Width = 3, .Format = kFmtShownNumber11, .Flags = kShown, .Current = &LineNo[k]},
      {.Column = 17, .Row = 6, .Width = 8, .Format = kFmtText, .Code = 308,
       .Current = &l.Detail.PONumber, .Previous = &p.Detail.PONumber},
      {.Column = 17, .Row = 7, .Width = 21, .Format = kFmtText, .Code = 301,
       .Current = &l.Detail.ItemID, .Previous = &p.Detail.ItemID},
      {.Column = 39, .Row = 7, .Width = 40, .Format = kFmtText, .Code = 301,
       .Current = &l.ItemDescription, .Previous = &p.ItemDescription},
      {.Column = 17, .Row = 8, .Width = 20, .Format = kFmtText, .Code = 269,
       .Current = &l.Detail.PartNo, .Previous = &p.Detail.PartNo},
      {.Column = 44, .Row = 8, .Width = 4, .Format = kFmtText, .Code = 272,
       .Current = &l.Detail.UnitOfMeasure, .Previous = &p.Detail.UnitOfMeasure},
      {.Column = 59, .Row = 8, .Width = 4, .Format = kFmtQuantity, .Code = 271,
       .Current = &l.QtyCanceled, .Previous = &p.QtyCanceled},
      {.Column = 74, .Row = 8, .Width = 4, .Format = kFmtQuantity, .Code = 270,
       .Current = &l.Detail.QtyReceived, .Previous = &p.Detail.QtyReceived},
      {.Column = 7, .Row = 9, .Width = 10, .Format = kFmtText, .Flags = kShown,
       .Current = &SerialLabel[k]},
      {.Column = 18, .Row = 9, .Width = 20, .Format = kFmtText, .Code = 304,
       .Current = &l.Detail.SerialNo, .Previous = &p.Detail.SerialNo},
      {.Column = 60, .Row = 9, .Width = 6, .Format = kFmtText, .Flags = kShown,
       .Current = &l.CostNote},
      {.Column = 69, .Row = 9, .Width = 12, .Format = kFmtAmount, .Places = 2, .Code = 274,
       .Current = &l.UnitCost, .Previous = &p.UnitCost},
      {.Column = 26, .Row = 10, .Width = 4, .Format = kFmtShownNumber, .Code = 6, .Flags = kShown,
       .Current = &l.QtyRemaining},
      {.Column = 67, .Row = 10, .Width = 14, .Format = kFmtAmount, .Places = 2, .Code = 273,
       .Current = &l.Detail.Extension, .Previous = &p.Detail.Extension},
  }};
  for (ReceiptField& f : fields) f.Row = static_cast<uint8_t>(f.Row + down);
  return fields;
}

constexpr int kLabelCount = 4 + kLabelsPerLine * kPageLines + 1;
// 3 + 14 * 3 + 1 = 46 fields, numbered 13 to 58. The 3 and the 1 repeat the size of the header and
// footer tables below, and the copy there does not check bounds, so they must change together.
constexpr int kFieldCount = 3 + kFieldsPerLine * kPageLines + 1;

}  // namespace

// The table is built once, on the first call, and lives in a static, so the returned span stays
// valid for the rest of the run.
std::span<const ReceiptLabel> LinesScreenLabels() {
  static const std::array<ReceiptLabel, kLabelCount> labels = [] {
    std::array<ReceiptLabel, kLabelCount> all{};
    size_t n = 0;
    for (const ReceiptLabel& l : kHeaderLabels) all[n++] = l;
    for (int16_t k = 1; k <= kPageLines; ++k) {
      for (ReceiptLabel l : kLineLabels) {
        l.Row = static_cast<uint8_t>(l.Row + kLineRows * (k - 1));
        all[n++] = l;
      }
    }
    // n is 40 here, the last index of the array.
    all[n] = kFooterLabel;
    return all;
  }();
  return labels;
}

std::span<const ReceiptField> LinesScreenFields() {
  static const std::array<ReceiptField, kFieldCount> fields = [] {
    const ReceiptField header[] = {
        {.No = 13, .Column = 9, .Row = 4, .Width = 8, .Format = kFmtShownNumber, .Flags = kShown,
         .Current = &CurHeader.Receipt.ReceiptNo},
        {.Column = 27, .Row = 4, .Width = 8, .Format = kFmtText, .Code = 1, .Flags = kShown,
         .Current = &CurHeader.Receipt.InvoiceNo},
        {.Column = 44, .Row = 4, .Width = 35, .Format = kFmtText, .Flags = kShown,
         .Current = &CurHeader.Receipt.VendorName},
    };
    const ReceiptField footer = {.No = 58, .Column = 65, .Row = 24, .Width = 16,
                                 .Format = kFmtAmount, .Places = 2, .Flags = kShown,
                                 .Current = &CurWork.NetMerchandise};
    std::array<ReceiptField, kFieldCount> all{};
    size_t n = 0;
    for (const ReceiptField& f : header) all[n++] = f;
    for (int16_t k = 1; k <= kPageLines; ++k)
      for (const ReceiptField& f : LineFields(k)) all[n++] = f;
    all[n] = footer;
    return all;
  }();
  return fields;
}

// ---- Field handlers ----------------------------------------------------------------------------

namespace {

constexpr const char* kWhere = "BRISEL";

// Field f of page line 1 as a field of the current page line.
int16_t Here(int16_t f) { return static_cast<int16_t>(f + kFirstFieldOfLine[CurLine] - kFLinePO); }

bool HasOrder(const ReceiptLine& line) { return !line.Detail.PONumber.empty(); }

// A quantity of the sign opposite to that of the open quantity.
bool AgainstOpen(int32_t quantity, int32_t open) {
  // Zero on either side is never against: with 7 open, -2 is, while 0 is not, and with nothing
  // open no quantity is.
  return (quantity > 0 && open < 0) || (quantity < 0 && open > 0);
}

// A quantity, unit cost or extension on the line.
bool HasAmounts(const ReceiptLine& line) {
  return line.Detail.QtyReceived != 0 || line.QtyCanceled != 0 || !IsZeroDec(line.UnitCost) ||
         !IsZeroDec(line.Detail.Extension);
}

// Runs a field handler; a field it refused leaves nothing behind: the page line is as it was
// before the edit, and its serial fields with it. Quantities and amounts typed on a line
// without an item are refused (message 75): such a line is never stored.
template <typename Body>
void RunLineHandler(Body&& body) {
  // Tested before the body runs, so amounts typed without an item never reach the totals or the
  // detail count.
  if (!LinePage[CurLine].InUse && HasAmounts(LinePage[CurLine])) {
    FieldOK = 0;
    MessageNo = 75;
  } else {
    body(LinePage[CurLine], PrevLinePage[CurLine]);
  }
  // Either signal refuses the field. Both are globals that a body may leave untouched, so the
  // values they had on entry count too.
  if (FieldOK && LookupResult != kLookupRejected) return;
  // Only the page line is put back, not the totals or the detail count. A body must therefore
  // finish its refusing checks before it moves either of them.
  LinePage[CurLine] = PrevLinePage[CurLine];
  ConfigureSerialField(CurLine);
}

// Refuses the field with message 147 when an extension does not fit the line; true then.
bool TooLarge(bool fits) {
  if (fits) return false;
  FieldOK = 0;
  MessageNo = 147;
  return true;
}

// Extends the current line and updates the totals; an extension too large for the line is
// refused (TooLarge) and the line is left as it was.
bool ExtendLine() {
  if (TooLarge(ExtendFits(LinePage[CurLine]))) return false;
  Extend(LinePage[CurLine]);
  // The totals move by the difference between the line's new and previous extension, so the new
  // extension has to be in place first.
  UpdateTotalsForLine(CurLine);
  return true;
}

// The vendor of the order in OrderBuffer, for the receipt: a warning when the receipt's vendor
// is another; the order's vendor when the receipt has none yet.
void TakeOrderVendor() {
  // The name, not the number, tells whether the receipt has a vendor, because a vendor may have
  // number 0.
  if (!CurHeader.Receipt.VendorName.empty()) {
    const int32_t ordered = OrderBuffer.POVendorNo;
    const int32_t receipt = CurHeader.Receipt.VendorNo;
    // Numbers decide as soon as either side has one: order 0 against receipt 100 warns with 125.
    // Names are compared only when both numbers are 0.
    if ((ordered > 0 || receipt > 0) && ordered != receipt)
      MsgShow(125, 3, MsgParams{}, kWhere);
    else if (ordered == 0 && receipt == 0 &&
             !SameText(OrderBuffer.POVendorName, CurHeader.Receipt.VendorName))
      MsgShow(126, 3, MsgParams{}, kWhere);
    return;
  }
  CurHeader.Receipt.VendorNo = OrderBuffer.POVendorNo;
  PrevHeader.Receipt.VendorNo = 0;
  // The vendor look-up reports into a local, so the handler's own LookupResult for the order
  // number is not overwritten by it here.
  int16_t result = kLookupNothing;
  if (CurHeader.Receipt.VendorNo == 0)
    VendorByName(PStr<40>{}, kRKEnter, result);
  else
    VendorByNumber(0, kRKEnter, result);
  if (result == kLookupRejected) CheckICStatus(kStatusNotFound, "bad PO vendor");
  // A vendor without a number has its name and address only in the order, so they are copied from
  // there.
  if (CurHeader.Receipt.VendorNo == 0) {
    CurHeader.Receipt.VendorName = OrderBuffer.POVendorName;
    CurHeader.Receipt.Address1 = OrderBuffer.POVendorAddress[0];
    CurHeader.Receipt.Address2 = OrderBuffer.POVendorAddress[1];
    CurHeader.Receipt.Address3 = OrderBuffer.POVendorAddress[2];
  }
  // The vendor becomes part of the previous values too, so taking back a later edit of the header
  // does not remove it.
  PrevHeader = CurHeader;
}

}  // namespace

void LinePOField() {
  RunLineHandler([](ReceiptLine& line, const ReceiptLine& prev) {
    // A line marked BadPO is looked up even when its number is unchanged; otherwise Enter would
    // pass over the lost order.
    if (SameText(line.Detail.PONumber, prev.Detail.PONumber) && !line.BadPO) return;
    OrderBuffer.PONumber = line.Detail.PONumber;
    LookupPO(prev.Detail.PONumber, KeyCode, OrderBuffer, LookupResult);
    if (LookupResult != kLookupRejected) line.Detail.PONumber = OrderBuffer.PONumber;
    if (LookupResult != kLookupChanged) return;
    // Without an order number there is no order whose vendor could count.
    if (HasOrder(line)) TakeOrderVendor();
    // The offered number follows only a line that had none or had the offered one. With 4001 on
    // offer, changing a line from 4001 to 4002 offers 4002, while changing another line from 3999
    // leaves 4001 on offer.
    if (prev.Detail.PONumber.empty() || SameText(prev.Detail.PONumber, LastLinePO))
      LastLinePO = line.Detail.PONumber;
    // Kept aside because ClearRecord empties the whole line, this number included.
    const PStr<8> number = line.Detail.PONumber;
    ClearRecord(line);
    // The line is empty now while its previous values still hold the old extension, so an old
    // 102.00 is taken out of the totals here.
    UpdateTotalsForLine(CurLine);
    RecountDetails(CurLine);
    line.Detail.PONumber = number;
    SerialStateCheck(CurLine);
    ConfigureSerialField(CurLine);
    SetLineFieldStates(CurLine);
    // The number has now been looked up, so it no longer counts as one merely offered by GoToLine.
    PODefaulted = 0;
    ReceiptChanged = 1;
  });
}

void ItemField() {
  RunLineHandler([](ReceiptLine& line, const ReceiptLine& prev) {
    if (SameText(line.Detail.ItemID, prev.Detail.ItemID) && !line.BadPOLine) return;
    // An item that was empty before has normally returned above, so Enter goes past it. What is
    // refused here is mainly clearing an item that was there.
    if (line.Detail.ItemID.empty()) {
      MessageNo = 75;
      FieldOK = 0;
      return;
    }
    bool onOrder = false;
    MatchOrderLine(false, onOrder, LookupResult);
    // When the order supplies the line, LookupResult already holds the outcome of that match, and
    // the item look-up must not replace it.
    if (onOrder) return;
    LookupItem(prev.Detail.ItemID, line.Detail.ItemID, LookupResult);
    if (LookupResult == kLookupChanged) FillLineFromItem();
  });
}

void DescriptionField() {
  RunLineHandler([](ReceiptLine& line, const ReceiptLine& prev) {
    if (SameText(line.ItemDescription, prev.ItemDescription)) return;
    LookupItemByDesc(prev.ItemDescription, line.ItemDescription, LookupResult);
    if (LookupResult == kLookupChanged) FillLineFromItem();
  });
}

void PartNoField() {
  RunLineHandler([](ReceiptLine& line, const ReceiptLine& prev) {
    // Lets the cursor go back up from an empty part number without a match being tried, even on a
    // line marked BadPOLine.
    if (KeyCode == kRKUp && line.Detail.PartNo.empty()) return;
    if (SameText(line.Detail.PartNo, prev.Detail.PartNo) && !line.BadPOLine) return;
    bool onOrder = false;
    MatchOrderLine(true, onOrder, LookupResult);
  });
}

void UnitField() {
  RunLineHandler([](ReceiptLine& line, const ReceiptLine& prev) {
    // Comes before the test for an unchanged value, so a unit that was already empty is refused as
    // well.
    if (line.Detail.UnitOfMeasure.empty()) {
      FieldOK = 0;
      MessageNo = 18;
      return;
    }
    if (SameText(line.Detail.UnitOfMeasure, prev.Detail.UnitOfMeasure)) return;
    LookupUnit(line.Detail.ItemID, FieldOK, line.Detail.UnitOfMeasure, line.Detail.UnitFactor);
    if (!FieldOK) return;
    LookupResult = kLookupChanged;
    // The cost is per unit of the line, so it follows the new factor: an item cost of 1.10 and a
    // factor of 5 give 5.50 when there is no receiving cost. A cost typed earlier is replaced.
    DefaultUnitCost(line, ItemWork, AuxWork);
    if (!ExtendLine()) return;
    ReceiptChanged = 1;
  });
}

void CanceledField() {
  RunLineHandler([](ReceiptLine& line, const ReceiptLine& prev) {
    if (line.QtyCanceled == prev.QtyCanceled) return;
    LookupResult = kLookupChanged;
    if (HasOrder(line) && AgainstOpen(line.QtyCanceled, line.QtyOpen)) {
      FieldOK = 0;
      MsgParamText(MessageParam, "Canceled", 1);
      MessageNo = 129;
      return;
    }
    // With 7 open, canceling 7 leaves 0 and is accepted; canceling 8 gives -1 and is refused.
    if (line.QtyOpen - line.QtyCanceled < 0) {
      FieldOK = 0;
      MessageNo = 131;
      return;
    }
    // Must be the last check: when it passes, it has already moved DetailRecordCount, which a
    // later refusal would not put back.
    if (CheckDetailLimit()) return;
    CalcRemaining(line);
    ReceiptChanged = 1;
  });
}

void ReceivedField() {
  RunLineHandler([](ReceiptLine& line, const ReceiptLine& prev) {
    if (HasOrder(line) && AgainstOpen(line.Detail.QtyReceived, line.QtyOpen)) {
      FieldOK = 0;
      MsgParamText(MessageParam, "Received", 1);
      MessageNo = 129;
      return;
    }
    // Stands before the test for an unchanged value, so a serialized line loaded with more than
    // one piece is refused even if its quantity is not touched.
    if (EditMode && line.Serialized &&
        (line.Detail.QtyReceived > 1 || line.Detail.QtyReceived < -1)) {
      FieldOK = 0;
      MessageNo = 135;
      return;
    }
    if (line.Detail.QtyReceived == prev.Detail.QtyReceived) return;
    // Tested ahead of the detail limit so that ExtendLine below cannot refuse once the count has
    // moved.
    if (TooLarge(ExtendFits(line))) return;
    if (CheckDetailLimit()) return;
    LookupResult = kLookupChanged;
    ReceiptChanged = 1;
    // Has to be set before ExtendLine, which clears the approximate mark. Example: 10.00 for 3
    // gave 3.34 "(app)"; a quantity of 5 now extends to 16.70 and the mark is gone. FieldOK stays
    // set, so this only warns.
    if (CostIsApproximate(line) && line.Detail.QtyReceived != 0) MessageNo = 79;
    ExtendLine();
    if (line.Serialized) {
      line.ShowSerials = 1;
      TrimSerials(line);
    }
    ConfigureSerialField(CurLine);
    if (HasOrder(line)) CalcRemaining(line);
  });
}

void UnitCostField() {
  RunLineHandler([](ReceiptLine& line, const ReceiptLine& prev) {
    if (line.UnitCost == prev.UnitCost) return;
    if (IsNegDec(line.UnitCost)) {
      FieldOK = 0;
      MessageNo = 137;
      return;
    }
    if (!ExtendLine()) return;
    LookupResult = kLookupChanged;
    ReceiptChanged = 1;
  });
}

void ExtensionField() {
  RunLineHandler([](ReceiptLine& line, const ReceiptLine&) {
    // Unlike the other handlers there is no early return for an unchanged value, so a zero cost is
    // asked about on every Enter. A line without a quantity is not asked.
    if (line.Detail.QtyReceived != 0 && !ConfirmZero("Item", "Cost", line.Detail.Extension)) {
      FieldOK = 0;
      return;
    }
    if (line.Detail.QtyReceived > 0 && IsNegDec(line.Detail.Extension)) {
      FieldOK = 0;
      MessageNo = 119;
      return;
    }
    if (line.Detail.QtyReceived < 0 && IsPosDec(line.Detail.Extension)) {
      FieldOK = 0;
      MessageNo = 146;
      return;
    }
    if (TooLarge(AmountFits(line.Detail.Extension))) return;
    if (line.Detail.QtyReceived != 0) {
      // The typed extension stands and the unit cost is rounded up to the cent: 10.00 for 4 gives
      // 2.50 exactly, 10.00 for 3 gives 3.34 "(app)".
      CostFromExtension(line);
    } else {
      // Without a quantity there is nothing to divide by. The amount itself stays on the line, as
      // on one that only cancels.
      line.UnitCost = DecZero;
      line.CostNote = kExactNote;
    }
    LookupResult = kLookupChanged;
    // Not ExtendLine: that would replace the typed amount with quantity times the rounded cost,
    // 10.02 instead of 10.00.
    UpdateTotalsForLine(CurLine);
    ReceiptChanged = 1;
  });
}

// ---- Moves ---------------------------------------------------------------------------------------

namespace {

// A quantity received at no cost: the cursor goes on through the cost fields.
bool ReceivedWithoutCost(const ReceiptLine& line) {
  return line.Detail.QtyReceived != 0 && IsZeroDec(line.Detail.Extension);
}

// The cursor to page line n: its received quantity when it is in use (or the current line is
// one of the order's, not its last); otherwise a new line, offered the order number last typed,
// at its order number or, when it has one, its part number.
void GoToLine(int16_t n) {
  if (LinePage[n].InUse || LineNo[CurLine] < OrderLineCount) {
    GoToLineField(kFLineReceived, n);
    return;
  }
  CurLine = n;
  ReceiptLine& line = LinePage[n];
  if (!HasOrder(line)) {
    line.Detail.PONumber = LastLinePO;
    // Set in the previous values as well, so LinePOField sees an offered number as unchanged and
    // Enter passes it without a look-up.
    PrevLinePage[n].Detail.PONumber = LastLinePO;
    PODefaulted = 1;
    SetLineFieldStates(n);
  }
  GoToLineField(HasOrder(line) ? kFLinePartNo : kFLinePO, n);
}

// From a completed line against an order to the next line (the next page after line 3).
void NextOrderLine() {
  // Leaving one of the order's own lines withdraws the offer, so the next new line starts without
  // an order number.
  if (LineNo[CurLine] <= OrderLineCount) LastLinePO.clear();
  const int16_t k = LineOf(CurField);
  if (k == 3) {
    const int16_t page = FirstLine;
    PageMove(false);
    if (FirstLine != page && ScreenOf(CurField) == 2) GoToLine(1);
  } else {
    GoToLine(static_cast<int16_t>(k + 1));
  }
}

}  // namespace

void AfterLineMove() {
  const ReceiptLine& line = LinePage[CurLine];
  const bool order = HasOrder(line);
  switch (static_cast<int16_t>(CurField - Here(kFLinePO) + kFLinePO)) {
    case kFLinePO:
      if (order && line.Detail.ItemID.empty()) GoToField(Here(kFLinePartNo));
      break;
    case kFLineItem:
      if (order)
        GoToField(Here(kFLineReceived));
      else if (line.InUse)
        GoToField(Here(kFLinePartNo));
      break;
    case kFLinePartNo:
      if (!line.InUse)
        PageMove(false);
      else if (order)
        GoToField(Here(kFLineReceived));
      break;
    case kFLineReceived:
      // A serialized line stays for its serial number, and one received at no cost goes on to the
      // cost fields.
      if (order && !line.Serialized && !ReceivedWithoutCost(line)) NextOrderLine();
      break;
    case kFLineSerial:
      if (order && !ReceivedWithoutCost(line)) NextOrderLine();
      break;
    case kFLineExtension:
      // No test for a zero cost here, since ExtensionField has already asked the user about it.
      if (order) NextOrderLine();
      break;
    default:
      break;
  }
}

// ---- Checks --------------------------------------------------------------------------------------

bool LostOrderCheck() {
  ReceiptLine line{};
  Status status = kStatusOk;
  int32_t recno = 0;
  int16_t n = 1;
  // A marked line leaves the loop with the status still ok and n as its number; running off the
  // end of the chain gives kStatusNotFound, which is the good outcome.
  for (ReadTRCDtl(status, line, kDetailAt, n, recno); status == kStatusOk;
       ReadTRCDtl(status, line, kDetailNext, n, recno), ++n) {
    if (line.BadPO || line.BadPOLine) break;
  }
  if (status == kStatusNotFound) {
    LostOrder = 0;
    return true;
  }
  if (status != kStatusOk) CheckICStatus(status, "rd trc dtl");
  ShowPageOf(n);
  const int16_t k = static_cast<int16_t>((n - 1) % kPageLines + 1);
  MessageNo = 161;
  MessageParam = MsgParams{};
  MsgParamText(MessageParam, line.BadPOLine ? "PO Line Item" : "PO", 1);
  GoToLineField(line.BadPOLine ? kFLinePartNo : kFLinePO, k);
  return false;
}

bool LinesScreenComplete() {
  const int16_t count = CurHeader.DetailCount;
  ShowPageOf(count);
  // In EditMode a receipt may lose all its lines, which is how a stored one is deleted.
  if (count == 0 && !EditMode) {
    GoToField(kFLinePO);
    return false;
  }
  if (count > 0) {
    const int16_t k = static_cast<int16_t>((count - 1) % kPageLines + 1);
    const ReceiptLine& last = LinePage[k];
    if (last.Detail.ItemID.empty()) {
      GoToLineField(kFLineItem, k);
      return false;
    }
    if (IsZeroDec(last.Detail.Extension) && last.Detail.QtyReceived > 0) {
      // The cursor moves before the question, so it is already on the unit cost if the user
      // declines.
      GoToLineField(kFLineUnitCost, k);
      FieldPut(ReceiptForm(), 0);
      if (!ConfirmZero("Last Line Item", "Cost", last.UnitCost)) return false;
    }
    // LostOrder spares reading the whole chain again once a check has found no marked line and
    // cleared it.
    if (EditMode && LostOrder && !LostOrderCheck()) return false;
  }
  RecomputeInvoiceTotals();
  return true;
}
