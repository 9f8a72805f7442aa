// The one-line editor under every form field and prompt of the host.
//
// It edits a text of code page 437 characters in a given place of the screen and ends on a
// key that has a key code (host/keyline.h). The first character typed after entering replaces
// the whole text; after Left, Right, Backspace or Delete characters go in at the cursor;
// Insert toggles insert and overwrite. Characters that the rule refuses are not taken (the
// terminal beeps). A text may hold more characters than the cells it is edited in
// (EditRule::length); it then scrolls sideways so that the cursor stays in view. When the
// edit ends on any key but Escape and the text was changed, the accept callback decides:
// false keeps the user in the editor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace host {

struct EditRule {
  enum Kind : uint8_t {
    kText,      // any character
    kDigits,    // 0-9
    kSigned,    // 0-9, one leading "-"
    kDecimal,   // 0-9, one leading "-", one ".", at most `places` digits after it
    kDate,      // 0-9 and "/"
    kAccount,   // 0-9 and "-"
    kYesNo,     // Y or N in either case, kept upper-case
    kLetters,   // one of `letters`, either case, kept upper-case
  } kind = kText;
  int places = 0;
  std::string letters;
  int length = 0;  // the most characters the text may hold; 0 or less than the width: the width
};

struct EditResult {
  int16_t keyCode = 0;
  bool changed = false;  // the user typed, deleted or overwrote something
};

// Edits text at screen (col, row) over width cells, and draws nothing outside them. The text
// is shown left-aligned while it is edited (numbers right-aligned); a text longer than width
// shows the width characters around the cursor. text holds the edited text on return (after
// Escape, the text it came with).
EditResult LineEdit(int col, int row, int width, std::string& text, const EditRule& rule,
                    const std::function<bool(const std::string&)>& accept);

}  // namespace host
