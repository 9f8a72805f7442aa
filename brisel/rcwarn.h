// RCWARN: the receipt program's warnings, pop-up windows that ask a Y/N question before
// something is lost.
//
// Each opens its window (CursorStyle first), writes its texts at window column and row,
// reads the answer with AskYesNo at its place and closes the window.
#pragma once

#include <cstdint>

#include "host/decimal.h"
#include "host/text.h"

// Reads Y or N at (column, row) of the open window (InputYesNo, empty default) until the
// answer is ended with Enter or Escape, then closes the window. True for Y ended with Enter;
// Escape counts as No.
bool AskYesNo(int16_t column, int16_t row);

// " Deleting all Line Items will Delete the Receipt." / "Delete OK? (Y/N)": window 5, 17 to
// 70, 22. True when the user accepts that the receipt is deleted.
bool ConfirmDeleteAllLines();

// "You have made changes to the current Item Receipt" / "and have not saved them." / "OK to
// lose changes? (Y/N)": window 12, 17 to 68, 22. True when the changes may be lost.
bool ConfirmLoseChanges();

// "Changing the PO Number will Delete All line items." / "Delete OK? (Y/N)": window 12, 17
// to 68, 22. True when the lines may go.
bool ConfirmPOChange();

// True at once when amount is not zero. Otherwise asks text + " will have Zero " + label +
// ". " and " OK? (Y/N) " in a window centred on column 39, rows 18 to 23, and returns the
// answer ("Item", "Cost": "Item will have Zero Cost. ").
bool ConfirmZero(host::PStrArg text, host::PStrArg label, const host::Decimal10& amount);
