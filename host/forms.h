// The form services: drawing a ScreenBlock, editing its fields, moving between them.
//
// The host draws a form's labels and fields from the program's tables and variables, lets the
// user edit one field at a time and writes the edited value straight into the field's
// current-value variable. Per block it keeps the two masks of FieldMask, the screen (page) of
// the block that is on view, and nothing else: every call reads the tables afresh.
//
// Editing a field: the first character typed into a field the cursor has just entered
// replaces its whole content; after Left, Right, Backspace or Delete characters go in at the
// cursor (Insert toggles insert and overwrite). Enter on an untouched field keeps its value.
// Characters a format cannot hold are refused as they are typed (digits only in numbers, one
// sign, the given decimal places). A typed value that does not parse or lies above its limit
// keeps the cursor in the field. Escape leaves the variable as it was. Any other ending key
// writes the value and ends the edit with its key code (host/keyline.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/screenblock.h"
#include "host/text.h"

namespace host {

// Draws the form: clears rows 2 to 24 (row 1 is the title line, row 25 the function-key
// line), then draws the labels not hidden by the mask and every field, of the screen of the
// block that holds field 0 (or that is already on view). status 0 on success; 108
// (kStatusBadArgument) when the block has no tables or a label without its text, and nothing
// is drawn.
void ScreenBegin(uint16_t& status, ScreenBlock& block);

// Edits field fieldNo (from 0) and returns in keyCode the code of the key that ended the
// edit (0 Enter, 1 up, 2 down, 3 Escape, 11 to 14, 26 list request, or a function key's
// code). When the field lies on another screen of the block, that screen is drawn first. A
// display-only or skipped field is not edited: keyCode is 2 at once.
void FieldEdit(ScreenBlock& block, int16_t fieldNo, int16_t& keyCode);

// Moves fieldNo by the key: 0 and 2 to the next field the cursor may stop on, 1 to the
// previous one (both wrap around the block), 11 to the first and 12 to the last such field.
// Other keys leave fieldNo as it is, as does a block with no field to stop on.
void FieldNext(ScreenBlock& block, int16_t& fieldNo, int16_t keyCode);

// Shows the current value of field fieldNo again; 0 shows every field of the screen on view.
void FieldPut(ScreenBlock& block, int16_t fieldNo);
// Shows the current value of field fieldNo again (0 is field 0).
void FieldShow(ScreenBlock& block, int16_t fieldNo);

// Sets the block's two masks: skipped fields (the cursor never stops there) and hidden
// labels (not drawn). Each is a bit set over the field or label numbers, most significant bit
// first (element n is bit 7 - n % 8 of byte n / 8), of (count + 7) / 8 bytes; nullptr is an
// empty set. The labels on view are drawn again.
void FieldMask(ScreenBlock& block, const uint8_t* skippedFields, const uint8_t* hiddenLabels);

// Shows field number again and leaves the cursor there (the program keeps the cursor on a
// rejected field with it).
void ScreenFields(ScreenBlock& block, int16_t number);

// Row `line` (1..25): the program's title, the data set and, after the caller's text, the
// system date of SysInfo, in the form "TAVRO  <data set>  ...  Date: 12/22/26".
void TitleShow(int16_t line, PStrArg text);
// What TitleShow shows: set by the launcher before the program starts.
void TitleContextSet(std::string_view program, std::string_view dataSet);

// The text a field of the given format shows for the value at `value`, padded or cut to
// width (numbers and amounts right-aligned, texts left-aligned). Used by lists as well.
std::string FormatFieldText(const FieldEntry& field, const void* value);

// Forgets the host's state of a block (masks, screen on view); the next ScreenBegin starts
// afresh. Programs need not call it.
void FormForget(const ScreenBlock& block);
// Forgets the state of every block (the start of a run).
void FormReset();

}  // namespace host
