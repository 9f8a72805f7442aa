// TAVRO5: the invoice item lines screen: three line groups to a page (rows 7, 12 and 17),
// "Total Extensions" (row 23) and "Expected Invoice Total" (row 24).
//
// A line is an item of the item master with its description, unit of measure and serial
// flag, a taxable flag, a quantity sold, a unit price, an extension and a serial number. An
// assembled item is replaced by one line per component. The lines are ended by an empty
// item ID on a new line (Enter) or by End (key 12); they must then add up to the invoice
// total less its tax, and the ticket is saved so that the payment screen follows.
//
// Rules of the line fields (each refusal shows its message with the where-text "TAVRO5" and
// keeps the cursor on the field with the previous value):
//   Item ID      item ID entry ("*" or F2: the item list by ID); 12 malformed, 50 not on
//                file. An item line keeps an item: an emptied ID is refused with 18.
//   Description  a changed description (or F2) opens the item list by description there.
//   Qty Sold     112 for a serialized item and a quantity other than 1 and -1; a change
//                makes Extension = QtySold x UnitPrice.
//   Unit Price   a change makes Extension = QtySold x UnitPrice.
//   Extension    may be typed over: 170 when its sign disagrees with the quantity's; the
//                unit price is derived from it (DeriveUnitPrice).
// A line whose extension is not QtySold x UnitPrice shows "(app.)" beside its unit price.
#pragma once

#include <cstdint>
#include <vector>

#include "host/decimal.h"
#include "ics/icmaster.h"
#include "ics/icct.h"

// The most lines an invoice holds: its line numbers are shown 3 wide.
inline constexpr int16_t kMaxInvoiceLines = 999;

// Runs the invoice item lines screen once for CurTicket (tavro/tavro.h) and returns to the main loop with
// KeyCode and the ticket flags (RestartTicket, TypeChanged, BackToBatch, TicketDone,
// ItemLinesEnded) telling it what comes next.
void ItemLinesScreen();

// "Total Extensions": the sum of the extensions of the ticket's lines, kept by difference.
extern host::Decimal10 TotalExtensions;

// What the extensions must add up to: TicketAmount less TaxAmount (TicketAmount when the
// tax is 0).
host::Decimal10 ExpectedExtensions(const CTHeader& ticket);

// True when a typed extension agrees in sign with the quantity: negative with a negative
// quantity, 0 or more with a quantity of 0 or more.
bool ExtensionSignAgrees(int32_t qtySold, const host::Decimal10& extension);

// QtySold x UnitPrice rounded to 2 places (an exact half away from zero).
host::Decimal10 LineExtension(const CTLine& line);

// True when the line's Extension differs from QtySold x UnitPrice (the "(app.)" mark).
bool IsApproximate(const CTLine& line);

// The unit price of a typed-over extension: UnitPrice := Extension / QtySold cut to 2
// places (DecRound mode 1); when QtySold x UnitPrice, cut the same way, still differs from
// the extension, the price is raised by 0.01. Returns true when the price was raised. A
// quantity of 0 leaves the price as it is (and returns false).
bool DeriveUnitPrice(CTLine& line);

// One component of an assembly: its item master record and its quantity in one assembly.
struct AssemblyPart {
  ICMasterRecord Item;
  host::Decimal10 ComponentQty;
};

// The lines that replace `sold` assemblies at unit price `price`: one per part, in order,
// each with the part's ID, description, unit, serial and taxable flags from its item
// record, QtySold = ComponentQty x sold (rounded to a whole number), and a share of the
// assembly's extension (sold x price, 2 places) in proportion to the part's selling price
// times its quantity (in proportion to the quantities when those are all 0); the shares are
// rounded to 2 places and the last part takes what rounding leaves, so the extensions add
// up exactly. Each unit price is derived from its extension as DeriveUnitPrice does. Lines
// are InUse and Dirty.
std::vector<CTLine> SpreadAssembly(const std::vector<AssemblyPart>& parts, int32_t sold,
                                   const host::Decimal10& price);
