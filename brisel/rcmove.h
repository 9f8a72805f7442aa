// RCMOVE: what follows an edited field of the receipt form: the dispatch to the field's
// handler, the cursor's moves between fields, pages and screens, and the completeness check
// of each screen.
#pragma once

#include <cstdint>

// After every edited field but Escape and F5: LookupResult := 0, the field's handler runs
// (the table of the form's fields below), a rejection (LookupResult 3) clears FieldOK,
// MessageNo is shown (kind 3, MessageParam, "BRISEL"), and an accepted field's values become
// the previous ones (screen 2: the current page line; screens 1 and 3: CurHeader and
// CurWork), after the previous ones came back when LookupResult is 1.
//
//   field                          handler
//   0                              ReceiptNoField (brisel.h)
//   2                              the receipt date (CheckDateRange when changed)
//   4                              InvoiceDateField (rcinvoice.h)
//   5, 6, 7, 11                    POField, VendorNoField, VendorNameField, LocationField
//   17 to 29, 31 to 43, 45 to 57   the line fields (rclines.h), serial fields (rcserial.h)
//   65 to 82                       DistAccountField, DistDescriptionField, DistAmountField
//   84, 86, 88                     PaymentAmountField
//   92 to 95                       DueDateField, DiscountDateField, DiscountPercentField,
//                                  DiscountAmountField
//   97                             ReceiptOKField (brisel.h)
void AfterField();

// After an accepted field: the program's own moves for KeyCode (26 counting as 0) on
// CurField: to the location after a vendor, the page or screen moves, the accounts' amounts,
// the end of the payments, "Receipt OK? (Y/N)", the line moves of screen 2 (AfterLineMove),
// F6 (ReviewLine), and keys 11 to 14. A move sets KeyCode 8.
void AfterMove();

// Moves a page (screen 2) or a screen back (back) or forward from the screen of CurField:
// forward from screen 1 or from the last page of screen 2 only when the screen is complete.
// Ends with KeyCode 8.
void PageMove(bool back);

// Checks screen 1, 2 or 3 (MessageNo 74 first): true when complete; otherwise the cursor is
// on the first failing field, the screen is shown again and the message has been shown.
bool CheckScreenComplete(int16_t screen);
