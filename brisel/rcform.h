// RCFORM: the receipt form, one screen block of 84 labels and 98 fields over the three
// receipt screens, with its two field masks and the cursor's place in it.
//
// Each screen module declares its labels and fields as tables of designated initialisers
// (VendorScreenLabels in brisel/rcvendor.h, LinesScreenLabels in brisel/rclines.h,
// InvoiceScreenLabels in brisel/rcinvoice.h, and their ...Fields), with the rows as the
// screen shows them (1 to 24); the form numbers them on from screen to screen and puts
// screen k's rows at 24(k-1)+1 to 24k. A label's length is counted from its text.
//
//   screen  labels    fields
//   1       0 to 13   0 to 12
//   2       14 to 54  13 to 58 (13 to 15 the header shown on screen 2, 58 the page total)
//   3       55 to 83  59 to 97
//
// The tables must hold exactly those counts in number order; an entry that names its number
// (.No) must stand in that place. A form whose tables do not fit ends the program at its
// first use (CheckICStatus with "receipt form").
#pragma once

#include <cstdint>
#include <span>

#include "host/screenblock.h"

// A label of a receipt screen (host/screenblock.h), its row as the screen shows it.
using ReceiptLabel = host::LabelDecl;

// A field of a receipt screen (host/screenblock.h), its row as the screen shows it.
using ReceiptField = host::FieldDecl;

inline constexpr int16_t kFormLabels = 84;
inline constexpr int16_t kFormFields = 98;
inline constexpr int16_t kScreen2FirstLabel = 14;
inline constexpr int16_t kScreen3FirstLabel = 55;
inline constexpr int16_t kScreen2FirstField = 13;
inline constexpr int16_t kScreen3FirstField = 59;
inline constexpr uint8_t kFormNo = 90;  // on every label of the form

// The form's block, assembled from the three screens' tables on first use.
host::ScreenBlock& ReceiptForm();

// The live entries of the form (n within the counts above): a screen may change a field's
// place, width, format, code or value pointers between host calls.
host::LabelEntry& FormLabel(int16_t n);
host::FieldEntry& FormField(int16_t n);
host::ValueEntry& FormValue(int16_t n);

// Makes field n display-only (flag 0x40, the cursor never stops there) or enterable.
void SetDisplayOnly(int16_t field, bool displayOnly);

// The two masks of the form: fields the cursor skips and labels not drawn. Setting a bit
// changes the program's copy; PassFieldMasks hands both sets to the host (FieldMask).
void SkipField(int16_t field, bool skip);
void HideLabel(int16_t label, bool hide);
bool FieldSkipped(int16_t field);
void PassFieldMasks();

// Both masks emptied, then: the serial-number fields of the three page lines (24, 25, 38,
// 39, 52, 53) skipped; in EntryMode label 1 (the "*" before "Receipt") hidden and field 0
// made display-only (the program fills the receipt number); in EditMode labels 7 and 8 ("*"
// and "PO Number....") hidden and field 5 skipped. Passed to the host.
void SetFieldMasks();

// The screen of a field: 1 below 16, 3 above 57, else 2.
int16_t ScreenOf(int16_t field);
// The page line of a field: 2 for 31 to 43, 3 for 45 to 57, else 1.
int16_t LineOf(int16_t field);

// From field n on, the first field not marked display-only in the field table becomes
// CurField; KeyCode := 8, so the loop starts the next edit there.
void GoToField(int16_t n);

// The line keys on the function-key line: on, "F5:Del Line" (code 20) and "F6:Review"
// (code 5) enabled; off, the labels cleared. Nothing when LineKeysShown already equals on.
void ShowLineKeys(bool on);
