// RCLINECALC: the computations of one receipt line.
#include "brisel/rclinecalc.h"

#include "brisel/brisel.h"
#include "brisel/rcsave.h"
#include "frame/icmath.h"
#include "host/status.h"
#include "ics/icfile.h"

using namespace host;

namespace {

// Works out a receipt line's open quantity, unit cost and extension, then carries the line's
// change into the receipt's totals and DetailRecordCount. The last step compares LinePage with
// PrevLinePage, so it must run after the line is final and before its previous value is
// overwritten. Nothing here updates PrevLinePage, so a second run for the same change would count
// it twice.
Decimal10 OneCent() {
  Decimal10 cent{};
  DecFromStr(".01", cent);
  return cent;
}

// The factor of an order line; a missing factor counts as 1.
int32_t FactorOf(const PODetailRecord& orderLine) {
  // A factor of 0 would divide by zero in the quantity computations.
  int32_t f = orderLine.POUnitFactor;
  return f < 1 ? 1 : f;
}

// Open quantities of an order line in order units and in stock units.
int32_t OpenInOrderUnits(const PODetailRecord& o, int32_t f) {
  // Received and canceled are held in stock units, so each is divided first: 10 ordered at factor
  // 12 with 24 received and 12 canceled leaves 10 - 2 - 1 = 7.
  return o.POLineQty - o.POQtyReceivedToDate / f - o.POQtyCanceledToDate / f;
}
int32_t OpenInStockUnits(const PODetailRecord& o, int32_t f) {
  return o.POLineQty * f - o.POQtyReceivedToDate - o.POQtyCanceledToDate;
}

}  // namespace

// ---- Quantities --------------------------------------------------------------------------

void ConvertOrderQuantities(const PODetailRecord& orderLine, const PStr<4>& stockUnit,
                            ReceiptLine& line, int32_t& received, int32_t& open) {
  int32_t f = FactorOf(orderLine);
  // Any remainder would be lost in the division. With 10 ordered at factor 12 and 30 received, 30
  // % 12 is 6, so open becomes 120 - 30 = 90 stock units and a received of 2 becomes 24.
  if (orderLine.POQtyReceivedToDate % f != 0 || orderLine.POQtyCanceledToDate % f != 0) {
    received *= f;
    open = OpenInStockUnits(orderLine, f);
    line.Detail.UnitOfMeasure = stockUnit;
    line.Detail.UnitFactor = 1;
  } else {
    open = OpenInOrderUnits(orderLine, f);
  }
}

int32_t OpenInLineUnit(const PODetailRecord& orderLine, const ReceiptLine& line) {
  int32_t f = FactorOf(orderLine);
  // A factor unlike the order's marks a line that was switched to stock units; at factor 1 both
  // formulas agree.
  return line.Detail.UnitFactor == f ? OpenInOrderUnits(orderLine, f)
                                     : OpenInStockUnits(orderLine, f);
}

void CalcRemaining(ReceiptLine& line) {
  int32_t remaining = line.QtyOpen - line.QtyCanceled - line.Detail.QtyReceived;
  // The sign test is needed besides the range test: 10 open, 5 canceled and -3 received give 8,
  // which is in range but belongs to a return.
  if (remaining < 0 || remaining > line.QtyOpen || line.Detail.QtyReceived < 0) remaining = 0;
  line.QtyRemaining = remaining;
}

// ---- Unit cost and extension ---------------------------------------------------------------

bool UnitCostFromExtension(const Decimal10& extension, int32_t quantity, Decimal10& unitCost) {
  unitCost = DecZero;
  if (IsZeroDec(extension) || quantity == 0) return false;
  Decimal10 q = LongToDec(quantity);
  unitCost = DivDec(extension, q);
  DecRound(2, unitCost, 1);
  if (MulDec(unitCost, q) == extension) return false;
  // The extra cent goes away from zero. 10.00 over 3 is cut to 3.33, which gives back 9.99, so the
  // cost becomes 3.34 and is approximate.
  unitCost = IsNegDec(unitCost) ? SubDec(unitCost, OneCent()) : AddDec(unitCost, OneCent());
  return true;
}

void CostFromExtension(ReceiptLine& line) {
  bool approximate =
      UnitCostFromExtension(line.Detail.Extension, line.Detail.QtyReceived, line.UnitCost);
  line.CostNote = approximate ? kApproximateNote : kExactNote;
}

bool CostIsApproximate(const ReceiptLine& line) {
  return line.CostNote.view() == kApproximateNote;
}

void Extend(ReceiptLine& line) {
  // Replaces the extension an approximate cost came from: 3.34 x 3 stores 10.02 where 10.00 stood.
  line.Detail.Extension = MulDec(line.UnitCost, LongToDec(line.Detail.QtyReceived));
  line.CostNote = kExactNote;
}

bool AmountFits(const Decimal10& amount) {
  Decimal10 size{}, limit{};
  DecUnary(1, amount, size);
  DecFromStr("10000000000", limit);
  return DecCompare(1, size, limit);
}

bool ExtendFits(const ReceiptLine& line) {
  Decimal10 extension{};
  // A product that DecArith cannot form counts as one that does not fit.
  if (DecArith(2, line.UnitCost, LongToDec(line.Detail.QtyReceived), extension) != kDecOk)
    return false;
  return AmountFits(extension);
}

void DefaultUnitCost(ReceiptLine& line, const ICMasterRecord& item, const ICAuxRecord& aux) {
  line.UnitCost = IsZeroDec(aux.AuxCost) ? item.ItemCost : aux.AuxCost;
  if (line.Detail.UnitFactor != 1)
    line.UnitCost = MulDec(line.UnitCost, LongToDec(line.Detail.UnitFactor));
}

// ---- The receipt's totals and details --------------------------------------------------------

namespace {

// Adds extension to the totals (add) or takes it out of them.
void CountExtension(const Decimal10& extension, bool add) {
  if (IsZeroDec(extension)) return;
  auto apply = [add](Decimal10& total, const Decimal10& amount) {
    total = add ? AddDec(total, amount) : SubDec(total, amount);
  };
  // The sign picks the total both when adding and when taking out, so a line going from 50.00 to
  // -20.00 lowers ReceiptsAmount by 50.00 and puts -20.00 into ReturnsAmount.
  apply(IsPosDec(extension) ? CurHeader.Receipt.ReceiptsAmount : CurHeader.Receipt.ReturnsAmount,
        extension);
  apply(CurWork.NetMerchandise, extension);
}

}  // namespace

void MoveLineTotals(const ReceiptLine& before, const ReceiptLine& after) {
  CountExtension(before.Detail.Extension, false);
  CountExtension(after.Detail.Extension, true);
  PrevWork.NetMerchandise = CurWork.NetMerchandise;
  PrevHeader.Receipt.ReceiptsAmount = CurHeader.Receipt.ReceiptsAmount;
  PrevHeader.Receipt.ReturnsAmount = CurHeader.Receipt.ReturnsAmount;
  if (!(AddDec(CurHeader.Receipt.ReturnsAmount, CurHeader.Receipt.ReceiptsAmount) ==
        CurWork.NetMerchandise))
    CheckICStatus(kStatusNotFound, "Net <> Receipts + Returns");
}

void UpdateTotalsForLine(int16_t k) { MoveLineTotals(PrevLinePage[k], LinePage[k]); }

void RecountDetails(int16_t k) {
  DetailRecordCount += ReceiptLineDetails(LinePage[k]) - ReceiptLineDetails(PrevLinePage[k]);
}

bool CheckDetailLimit() {
  int32_t kept = DetailRecordCount;
  // The count is moved first and put back if over: at 998, a line growing from 1 detail to 3 gives
  // 1000 and is refused. When it fits, the new count stays, so the caller must not recount.
  RecountDetails(CurLine);
  if (DetailRecordCount <= kMaxReceiptDetails) return false;
  DetailRecordCount = kept;
  FieldOK = 0;
  MessageNo = 136;
  return true;
}
