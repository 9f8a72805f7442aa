// RCSERIAL: the serial numbers of a receipt line: the serial field of a page line in its two
// forms, and the window in which the serial numbers of a line of several pieces are typed,
// thirty to a block, over the line's chain of blocks in the serial-number file.
//
// A line of a serialized item (Serialized) with a quantity takes one serial number a piece.
// One piece (QtyReceived 1 or -1): the page line shows "Serial No" and a 20-character field
// bound to its SerialNo. Several pieces: "Show Serial Numbers? (Y/N)" bound to ShowSerials;
// Y opens the window. Both fields are skipped and blank on any other line. The numbers are
// stored in the line's chain of SerialBlock records (ics/icrcser.h); storing the receipt
// turns each piece into a detail of its own with its number.
#pragma once

#include <cstdint>

#include "brisel/brisel.h"
#include "host/fields.h"
#include "ics/icrct.h"

// The text of each page line's serial label field (24, 38, 52); element 0 is not used.
extern host::PStr<41> SerialLabel[kPageLines + 1];

// Sets up the two serial fields of page line k for its item and quantity (skipped, the label
// text and width, the entry field's place, width, format, code and value) and shows them. A
// line of several pieces gets SerialNo "unknown" (and its previous value) and is asked
// "Show Serial Numbers? (Y/N)".
void ConfigureSerialField(int16_t k);

// The handler of the serial entry field of page line CurLine (after Up nothing happens). Several
// pieces: Y opens the window (SerialWindow), then ShowSerials := N; one piece: a changed serial
// number is taken. Either sets LookupResult 2 and ReceiptChanged.
void SerialField();

// The serial-number window of line (a page line of several pieces). Enter on a slot goes to
// the next slot while pieces of this block are left, to the next block after the block's last
// piece while pieces are left beyond it, and to "OK? (Y/N)" after the line's last piece; Y
// there stores the block and closes the window. F4 makes a slot "unknown". Home, PgDn and
// PgUp go to the first, the next and the previous block, storing the block in memory first.
// Escape, confirmed (AreYouSure), closes the window without storing the block in memory. A
// failed serial-file operation ends the program.
void SerialWindow(ReceiptLine& line);

// Page line k no longer serialized, although its previous value was: the previous value's
// chain of blocks is freed (the line keeps none) and the serial fields are set up again.
void SerialStateCheck(int16_t k);
