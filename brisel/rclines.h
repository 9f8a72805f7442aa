// RCLINES: screen 2 of the receipt form, line items: its labels and fields, the handlers of
// the fields of a page line, the cursor's moves between lines, and the checks that end the
// screen.
//
// A line is received against a purchase order (matched to one of its lines by the vendor's
// part number or the item ID) or without an order, for any item; a negative received quantity
// is a return. Three lines make a page (brisel/rcpage.h); the line computations are in
// brisel/rclinecalc.h, the item look-ups in brisel/rcitem.h, the filling of a line from an
// order line or an item in brisel/rcfill.h and the serial numbers in brisel/rcserial.h.
//
// The handlers work on page line CurLine (LinePage, its previous values PrevLinePage) and set
// LookupResult, FieldOK, MessageNo and MessageParam (brisel/brisel.h). A refused value leaves
// nothing behind: the page line is put back to its previous values, and neither the totals
// nor the detail count have moved. A quantity, unit cost or extension typed on a line without
// an item is refused (75). Messages (kind 3, "BRISEL"): 18 no unit, 50 item not on file, 71
// no auxiliary record, 75 no item, 79 (a warning) the extension is recomputed from an
// approximate unit cost, 82 not a unit of the item, 119 and 146 an extension of the wrong
// sign, 125 and 126 (warnings, shown at once) the order's vendor is not the receipt's, 127 and
// 128 not on the order, 129 a quantity of the sign opposite to the open quantity's, 131 more
// canceled than open, 135 EditMode: a serialized line of more than one piece, 136 more than
// 999 details, 137 a negative unit cost, 147 an extension too large for the line
// (AmountFits, brisel/rclinecalc.h), 161 a loaded line's order or order line is gone.
#pragma once

#include <cstdint>
#include <span>

#include "brisel/rcfill.h"
#include "brisel/rcform.h"
#include "brisel/rcpage.h"
#include "brisel/rcserial.h"

// Fields of page line 1; page line k's are these + kFirstFieldOfLine[k] - 17.
enum : int16_t {
  kFLineNo = 16,
  kFLinePO = 17,
  kFLineItem = 18,
  kFLineDescription = 19,
  kFLinePartNo = 20,
  kFLineUnit = 21,
  kFLineCanceled = 22,
  kFLineReceived = 23,
  kFLineSerialLabel = 24,
  kFLineSerial = 25,
  kFLineCostNote = 26,
  kFLineUnitCost = 27,
  kFLineRemaining = 28,
  kFLineExtension = 29,
};

// The labels (14 to 54) and fields (13 to 58) of screen 2 (brisel/rcform.h).
std::span<const ReceiptLabel> LinesScreenLabels();
std::span<const ReceiptField> LinesScreenFields();

// ---- Field handlers (page line CurLine) ------------------------------------------------------

// "PO Number": a changed order number is looked up (LookupPO). An order found empties the
// line but for that number, warns when the order's vendor is not the receipt's (125, 126) or
// gives a receipt without a vendor the order's, and offers the number to the next new line.
void LinePOField();
// "Item ID..": refused when empty (75); on a line with an order number the order line of the
// item (MatchOrderLine), otherwise the item (LookupItem, FillLineFromItem).
void ItemField();
// The description: the item by description (LookupItemByDesc, FillLineFromItem).
void DescriptionField();
// "Part No..": on a line with an order number the order line of the part number; free text on
// a line without one.
void PartNoField();
// "Unit": one of the item's units (18, 82); the unit cost is its default in it and the line
// extended again.
void UnitField();
// "Canceled" (lines with an order number): not of the sign opposite to the open quantity
// (129), not more than is open (131), within the detail limit; the remaining quantity follows.
void CanceledField();
// "Received": of the open quantity's sign on a line with an order number (129), one piece on
// a serialized line in EditMode (135), within the detail limit; the line is extended again at
// its unit cost (79 first when that cost is approximate), a serialized line's serial fields
// follow and its surplus serial numbers go; the remaining quantity follows.
void ReceivedField();
// "Unit Cost": not negative (137); the line extended again.
void UnitCostField();
// "Extension" (every accepted Enter): a zero amount on a line with a quantity only when the
// user accepts it, of the quantity's sign (119, 146); the unit cost follows from it ("(app)"
// when approximate) and the totals take it.
void ExtensionField();

// ---- Moves and checks -------------------------------------------------------------------------

// After Enter or Down on a field of screen 2 that the main loop does not move itself: a line
// typed against an order goes on to its part number, its received quantity and, once
// complete, the next line, which is offered the same order number; an empty line ends the
// page (PageMove). Without a move here the host's next field follows.
void AfterLineMove();

// EditMode: true when no line of the receipt (the temporary chain) is marked BadPO or
// BadPOLine (LostOrder is then cleared); otherwise the page of the first such line is shown,
// MessageNo 161 with "PO Line Item" and the cursor on its part number, or with "PO" and the
// cursor on its order number, and the result is false.
bool LostOrderCheck();

// The screen-2 part of CheckScreenComplete: shows the page of the last line and checks it: a
// receipt without lines is complete only in EditMode (else the cursor goes to the first
// line); the last line needs an item, and a zero cost on a received quantity the user's
// "Last Line Item will have Zero Cost" (the cursor on its unit cost); in EditMode no line may
// have lost its order (LostOrderCheck). The cursor is on the failing field when the result is
// false; when true, screen 3's totals and field states are recomputed.
bool LinesScreenComplete();
