// RCFILL: a receipt line filled from the purchase-order line it is received against or from
// the item it receives without an order, the lines of a whole order, and a stored line
// completed when it is loaded for change.
//
// The order is the one in OrderBuffer, its line the one in OrderLineBuffer, the item the one
// in ItemWork and AuxWork (brisel/brisel.h). A line taken from an order line is offered the
// whole open quantity as received and the order line's POUnitCost as its amount. Reads that
// fail other than "not found" end the program through CheckICStatus with the quoted
// where-text.
#pragma once

#include <cstdint>

#include "ics/icrct.h"

// line from OrderBuffer and OrderLineBuffer: the order number, item, vendor's part number and
// unit of the order line, its open quantity (ConvertOrderQuantities) all received and none
// canceled, its POUnitCost as the extension (or, for an order whose POFlag30 is set, the
// item's AuxCost per unit times the quantity), and the remaining quantity.
void FillLineFromOrder(ReceiptLine& line);

// line completed from its item (read again; an item that cannot be found ends the program, "rd
// itm build"): whether it is serialized, its description, its unit cost worked out from its
// extension; it is InUse.
void RefreshLineFromItem(ReceiptLine& line);

// Page line CurLine, without an order, from the item in ItemWork and AuxWork: its ID,
// description, the vendor's part number when the item's vendor is the receipt's (else the
// item's own), no quantities, its receiving unit (AltUnit, else StockUnit), its default unit
// cost. Refused with message 136 (the line as it was) when the receipt would then store more
// than 999 details.
void FillLineFromItem();

// Finds the line of the order in OrderBuffer that page line CurLine names: by its vendor's part
// number (byPart) or by its item ID; a "*" in that field opens the list of the order's lines
// (listShown). True with the line in OrderLineBuffer; the first of several matching lines
// wins.
bool FindOrderLine(bool byPart, bool& listShown);

// Page line CurLine against the line of its order that its part number (byPart) or item ID
// names: onOrder false for a line without an order number, and nothing else happens.
// Otherwise the order is read again (gone: the program ends, "rereadPO"), the order line
// found (not found: result 3 and, unless the list was shown, MessageNo 127 by part, 128 by
// item), the line filled from it and its item; refused with 136 over the detail limit; result
// 2 when it is taken.
void MatchOrderLine(bool byPart, bool& onOrder, int16_t& result);

// One temporary line for every line of the order in OrderBuffer (CurWork's PONumber), filled
// from the order line and its item, counted in the totals and the details; OrderLineCount is
// then the number of lines, screen 3 is recomputed and the previous values follow. Nothing for
// a receipt without an order number.
void FillLinesFromOrder();

// A line loaded from a stored detail (LoadReceiptLines) completed: from its item
// (RefreshLineFromItem) and, when it names an order, from the order: BadPO when the order is
// gone, BadPOLine when no line of it is for the item, otherwise QtyOpen in the line's unit;
// then the remaining quantity. Its amount goes into the receipt's totals (the detail count is
// the loader's).
void RefreshLoadedLine(ReceiptLine& line);
