// The one-line editor of fields and prompts.
#include "host/internal/lineedit.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "host/keyline.h"
#include "host/screen.h"
#include "host/terminal.h"

namespace host {

namespace {

// Lets the user edit one line of text in place and hands back the key that ended the edit.
// LineEdit loops: it redraws the cells, reads a key, and either leaves on a key with a key code or
// changes the text and goes round again. A typed character is upper-cased where the rule's kind
// asks for it and then put to Takes, which judges it against the text it would join. Cursor, view
// start and modes live only for that one call.
uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// Whether character c may go in at pos of text (text before the change) under the rule.
bool Takes(const EditRule& rule, const std::string& text, size_t pos, uint8_t c) {
  bool digit = c >= '0' && c <= '9';
  switch (rule.kind) {
    case EditRule::kText: return c >= 32 && c != 127;
    case EditRule::kDigits: return digit;
    case EditRule::kSigned: return digit || (c == '-' && pos == 0 && text.find('-') == std::string::npos);
    case EditRule::kDecimal: {
      if (c == '-') return pos == 0 && text.find('-') == std::string::npos;
      size_t dot = text.find('.');
      if (c == '.') return rule.places > 0 && dot == std::string::npos;
      if (!digit) return false;
      // Places up to the point belong to the whole part and are not limited. With places 2 and
      // "12.34", the cursor at 5 finds 5 - 2 - 1 = 2 digits, so a third is refused; at 1 a digit
      // is taken.
      if (dot != std::string::npos && pos > dot) {
        // digits after the point: at most `places`
        return static_cast<int>(text.size() - dot - 1) < rule.places;
      }
      return true;
    }
    case EditRule::kDate: return digit || c == '/';
    case EditRule::kAccount: return digit || c == '-';
    case EditRule::kYesNo: return Upper(c) == 'Y' || Upper(c) == 'N';
    case EditRule::kLetters: return rule.letters.find(static_cast<char>(Upper(c))) != std::string::npos;
  }
  return false;
}

}  // namespace

EditResult LineEdit(int col, int row, int width, std::string& text, const EditRule& rule,
                    const std::function<bool(const std::string&)>& accept) {
  VirtualScreen& s = Screen();
  if (width < 1) width = 1;
  const size_t cells = static_cast<size_t>(width);
  const size_t limit = std::max(cells, static_cast<size_t>(std::max(rule.length, 0)));
  if (text.size() > limit) text.resize(limit);
  const std::string original = text;
  // A text with room left starts with the cursor behind it, a full one with the cursor on its last
  // character: with limit 10, 4 characters give 4 and 10 give 9.
  size_t pos = text.size() < limit ? text.size() : limit - 1;
  size_t first = 0;  // the first character in view
  bool fresh = true;
  bool insert = true;
  bool changed = false;
  bool upper = rule.kind == EditRule::kYesNo || rule.kind == EditRule::kLetters;
  // Numbers are edited where they are shown: right-aligned, the cursor after the last digit.
  bool right = rule.kind == EditRule::kDigits || rule.kind == EditRule::kSigned ||
               rule.kind == EditRule::kDecimal;
  for (;;) {
    s.Fill(col, row, width, ' ', kAttrFieldEdit);
    if (text.size() <= cells) {
      first = 0;
    } else {
      // The cursor's cell in view; past the end it stays on the last character.
      size_t at = std::min(pos, text.size() - 1);
      if (at < first) first = at;
      // Scrolls just far enough: with 10 cells, first 0 and the cursor at 12, first becomes 3 and
      // characters 3 to 12 show.
      if (at >= first + cells) first = at - cells + 1;
      // After a deletion this pulls the view back, so that no cell stays blank while characters
      // are hidden on the left.
      first = std::min(first, text.size() - cells);
    }
    std::string_view shown = std::string_view(text).substr(first, cells);
    // With width 8, "123" is shifted by 5. The cursor after it would be at cell 8, outside the
    // field, and is held at 7.
    int shift = right ? width - static_cast<int>(shown.size()) : 0;
    s.Put(col + shift, row, shown, kAttrFieldEdit);
    int cur = shift + static_cast<int>(pos - first);
    if (cur >= width) cur = width - 1;
    s.SetCursor(col + cur, row, true);
    Key key = ReadKey();
    int16_t code = 0;
    if (KeyCodeOf(key, false, code)) {
      if (code == kKeyEscape) {
        text = original;
        s.HideCursor();
        return EditResult{code, false};
      }
      // An unchanged text leaves without asking accept, so a value that accept would refuse does
      // not trap the user.
      if (!changed || !accept || accept(text)) {
        s.HideCursor();
        return EditResult{code, changed};
      }
      Beep();
      // The refused text is there to be corrected: the next character must join it, not replace
      // it.
      fresh = false;
      continue;
    }
    switch (key.id) {
      case KeyId::Char: {
        uint8_t c = upper ? Upper(key.ch) : key.ch;
        // Works on a copy, so a refused character leaves both the text and the replace-all state
        // as they were.
        std::string base = fresh ? std::string() : text;
        size_t at = fresh ? 0 : pos;
        if (!Takes(rule, base, at, c)) {
          Beep();
          break;
        }
        if (width == 1) {
          base.assign(1, static_cast<char>(c));
          // Overwriting at the end has nothing to replace and so appends, under the same length
          // limit as an insert.
          at = 0;
        } else if (insert || at >= base.size()) {
          if (base.size() >= limit) {
            Beep();
            break;
          }
          base.insert(base.begin() + static_cast<long>(at), static_cast<char>(c));
          ++at;
        } else {
          base[at] = static_cast<char>(c);
          ++at;
        }
        text = base;
        pos = width == 1 ? 0 : at;
        fresh = false;
        changed = true;
        break;
      }
      case KeyId::Left:
        fresh = false;
        if (pos > 0) --pos;
        break;
      case KeyId::Right:
        fresh = false;
        if (pos < text.size()) ++pos;
        break;
      case KeyId::Backspace:
        fresh = false;
        if (pos > 0 && pos <= text.size()) {
          text.erase(pos - 1, 1);
          --pos;
          changed = true;
        }
        break;
      case KeyId::Delete:
        fresh = false;
        if (pos < text.size()) {
          text.erase(pos, 1);
          changed = true;
        }
        break;
      case KeyId::Insert: insert = !insert; break;
      default: break;  // a function key without a label: ignored
    }
  }
}

}  // namespace host
