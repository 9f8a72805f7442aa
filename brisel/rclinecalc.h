// RCLINECALC: the computations of one receipt line: its open and remaining quantities against
// its order line, its unit cost and extension, and what it adds to the receipt's totals and to
// the number of details the receipt will store.
//
// Quantities count in the line's UnitOfMeasure, UnitFactor stock units to one. The totals are
// kept by difference: a line's last counted value (its previous value, PrevLinePage) is taken
// out and its current value put in, so nothing is summed over the lines.
#pragma once

#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "ics/icaux.h"
#include "ics/icmaster.h"
#include "ics/icpo.h"
#include "ics/icrct.h"

// The most details one receipt may store.
inline constexpr int32_t kMaxReceiptDetails = 999;

// CostNote of a unit cost worked out from the extension that does not give it back exactly,
// and of one that does (or that was typed or defaulted).
inline constexpr const char* kApproximateNote = "(app)";
inline constexpr const char* kExactNote = "      ";

// ---- Quantities --------------------------------------------------------------------------

// The open quantity of orderLine for a line taken from it, and the unit the line takes. With F
// its POUnitFactor (taken as 1 when below 1): when what the order line received and canceled so
// far are whole order units, open := POLineQty - received so far div F - canceled so far div F
// and line keeps its unit; otherwise the line works in stock units: open := POLineQty x F -
// received so far - canceled so far, line's unit := stockUnit with factor 1, and received (a
// quantity in order units) := received x F.
void ConvertOrderQuantities(const PODetailRecord& orderLine, const host::PStr<4>& stockUnit,
                            ReceiptLine& line, int32_t& received, int32_t& open);

// The open quantity of orderLine in the unit of a line that was taken from it earlier (a line
// of a stored receipt): in stock units when the line's factor is not the order line's, else in
// order units. The line is left as it is.
int32_t OpenInLineUnit(const PODetailRecord& orderLine, const ReceiptLine& line);

// QtyRemaining := QtyOpen - QtyCanceled - QtyReceived; 0 when that is negative or above
// QtyOpen, and 0 for a return (QtyReceived negative).
void CalcRemaining(ReceiptLine& line);

// ---- Unit cost and extension ---------------------------------------------------------------

// The unit cost that extension gives over quantity, in whole cents: extension / quantity cut
// to cents, one cent more when that times quantity is not extension (the result is then true:
// approximate). Zero and exact for a zero extension or a zero quantity. The unit cost of a
// return is positive like that of a receipt.
bool UnitCostFromExtension(const host::Decimal10& extension, int32_t quantity,
                           host::Decimal10& unitCost);

// line's UnitCost from its Extension and QtyReceived, CostNote "(app)" when approximate, else
// six blanks.
void CostFromExtension(ReceiptLine& line);

// True when line's CostNote marks its unit cost approximate.
bool CostIsApproximate(const ReceiptLine& line);

// Extension := UnitCost x QtyReceived; CostNote := six blanks.
void Extend(ReceiptLine& line);

// True when amount, a line's extension or an amount of screen 3, is less than
// 10,000,000,000.00 in size: it fits the line's "Extension" field with either sign. Larger
// ones are refused where they are typed or would be made (message 147), so that the receipt's
// totals and the discount computed from them never leave the range of an amount.
bool AmountFits(const host::Decimal10& amount);

// True when Extend would give line an extension that fits (AmountFits).
bool ExtendFits(const ReceiptLine& line);

// The unit cost an item is received at: the auxiliary AuxCost, or the item's ItemCost when
// that is zero, both per stock unit; times line's UnitFactor when that is not 1.
void DefaultUnitCost(ReceiptLine& line, const ICMasterRecord& item, const ICAuxRecord& aux);

// ---- The receipt's totals and details --------------------------------------------------------

// Takes before's Extension out of the receipt's totals and puts after's in: a positive
// extension counts in ReceiptsAmount, a negative one in ReturnsAmount (CurHeader), any in
// NetMerchandise (CurWork). The previous values of the three (PrevHeader, PrevWork) follow, so
// that taking back a screen's previous values never takes back a line's amount. The totals
// must still add up (ReceiptsAmount + ReturnsAmount = NetMerchandise); when they do not, the
// program ends (CheckICStatus 101, "Net <> Receipts + Returns").
void MoveLineTotals(const ReceiptLine& before, const ReceiptLine& after);

// Page line k's change since its previous value, into the totals: MoveLineTotals
// (PrevLinePage[k], LinePage[k]).
void UpdateTotalsForLine(int16_t k);

// Page line k's change since its previous value, into DetailRecordCount: the details the
// line is stored as (ReceiptLineDetails, the same count that storing the receipt makes).
void RecountDetails(int16_t k);

// RecountDetails (CurLine) unless the receipt would then store more than 999 details: then the
// count stays as it was, FieldOK := false, MessageNo 136, and the result is true (over).
bool CheckDetailLimit();
