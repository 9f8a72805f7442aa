// The function-key line (row 25) and the key codes that forms, prompts and lists return.
//
// A program builds its function-key line label by label: KeyLineBegin clears it, KeyLabel
// gives a function key its label and its code. F1 and F3 to F10 then return that code; a
// function key with no label, or while the keys are disabled, is ignored. F2 is always the
// list request (26) in forms and prompts.
//
// Key codes: Enter 0; Up and Shift-Tab 1; Down and Tab 2; Escape 3; Home 11; End 12; PgDn 13;
// PgUp 14; F2 26. In a list Up is 15 and Down 16.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/terminal.h"
#include "host/text.h"

namespace host {

constexpr int16_t kKeyEnter = 0;
constexpr int16_t kKeyUp = 1;
constexpr int16_t kKeyDown = 2;
constexpr int16_t kKeyEscape = 3;
constexpr int16_t kKeyHome = 11;
constexpr int16_t kKeyEnd = 12;
constexpr int16_t kKeyPgDn = 13;
constexpr int16_t kKeyPgUp = 14;
constexpr int16_t kKeyListUp = 15;
constexpr int16_t kKeyListDown = 16;
constexpr int16_t kKeyListRequest = 26;

// Clears every label of the function-key line and enables the keys.
void KeyLineBegin();
// Gives function key fkey (1..10) the label text and the code. The line is drawn again.
void KeyLabel(int16_t fkey, int16_t code, PStrArg text);
// Enables or disables the labelled function keys (group 2: all of them, the only group the
// programs use). Disabled keys are ignored and their labels are not drawn.
void KeyEnable(int16_t group);
void KeyDisable(int16_t group);
// Clears the labels of the function-key line (group 2 is all of them).
void KeyOp13_D(int16_t group);
// Draws the function-key line on row 25 as it stands.
void KeyLineDraw();

// The code of a key in a form or prompt (inList false) or in a list (inList true). Returns
// false for keys that end nothing there: editing keys (characters, Left, Right, Backspace,
// Delete, Insert) and function keys without a label (or disabled).
bool KeyCodeOf(const Key& key, bool inList, int16_t& code);

}  // namespace host
