// RCLIST: the list of stored receipts, from which EditMode picks the receipt to change or
// deletes one (F5).
#pragma once

#include <cstdint>

#include "host/lists.h"
#include "ics/icrc.h"

// The list over key 1 of ICRCPTHD from receipt number 0 (written into record) to 999999999.
// fullScreen: the whole screen with the function-key line "F5:Delete" (code 20); otherwise a
// window from column 2, row 5 to column 78, row 21 (the receipt number field's list).
// result: 0 picked, record holds the receipt; 3 Escape; 20 F5 with the receipt under the
// cursor in record; 34 no receipt on file. With onKey, F5 is handed to it while the list stays
// drawn, and ends the list only when onKey says so (host/lists.h).
void PickReceipt(bool fullScreen, ReceiptHeader& record, uint8_t& result,
                 const host::ListKeyAction& onKey = nullptr);

// MainState 0: shows the list until a receipt is picked and claimed for this workstation
// (its header and lines loaded, MainState 1), or Escape or an emptied file ends the program
// (MainState 2). F5 deletes the receipt under the cursor (DeleteStoredReceipt) while the list
// stays on the screen behind the question; the list then shows the receipts left, the cursor
// on the one after the deleted receipt (or the last).
void PickReceiptToChange();

// F5 in the list: after "Delete OK? (Y/N)", deletes the receipt in PermHeader when no other
// workstation has it, and lowers the receipts-in-process counts only when it was deleted.
// When no receipt is left on file, MainState := 2.
void DeleteStoredReceipt();
