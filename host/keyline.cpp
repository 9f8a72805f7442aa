// The function-key line and the translation of physical keys into key codes.
#include "host/keyline.h"

#include <string>

#include "host/screen.h"

namespace host {

namespace {

// Keeps one shared set of function-key labels and codes, draws it as a row of text and turns key
// presses into codes. Each function that changes the set redraws the row at once. KeyCodeOf reads
// the same set, so a labelled key follows the latest label and enable calls. Slots are indexed by
// key number, 1 to 10; slot 0 stays unused.
struct KeyLineState {
  bool labelled[11] = {};
  int16_t code[11] = {};
  std::string text[11];
  bool enabled = true;
};

KeyLineState& Line() {
  static KeyLineState line;
  return line;
}

}  // namespace

void KeyLineDraw() {
  KeyLineState& kl = Line();
  VirtualScreen& s = Screen();
  // Cleared before the enabled test, so that disabling the keys blanks the row.
  s.ClearRows(kScreenRows, kScreenRows, kAttrKeyLine);
  if (!kl.enabled) return;
  std::string line;
  for (int f = 1; f <= 10; ++f) {
    // A key labelled with empty text is not drawn, yet KeyCodeOf still returns its code.
    if (!kl.labelled[f] || kl.text[f].empty()) continue;
    if (!line.empty()) line += "  ";
    line += kl.text[f];
  }
  s.Put(2, kScreenRows, line, kAttrKeyLine);
}

void KeyLineBegin() {
  KeyLineState& kl = Line();
  for (int f = 1; f <= 10; ++f) {
    kl.labelled[f] = false;
    kl.code[f] = 0;
    kl.text[f].clear();
  }
  kl.enabled = true;
  KeyLineDraw();
}

void KeyLabel(int16_t fkey, int16_t code, PStrArg text) {
  if (fkey < 1 || fkey > 10) return;
  KeyLineState& kl = Line();
  kl.labelled[fkey] = true;
  kl.code[fkey] = code;
  kl.text[fkey] = std::string(text.view());
  KeyLineDraw();
}

void KeyEnable(int16_t /*group*/) {
  Line().enabled = true;
  KeyLineDraw();
}

void KeyDisable(int16_t /*group*/) {
  Line().enabled = false;
  KeyLineDraw();
}

void KeyOp13_D(int16_t /*group*/) {
  KeyLineState& kl = Line();
  for (int f = 1; f <= 10; ++f) {
    // The old code may stay, since KeyCodeOf tests this flag before reading it; enabled is also
    // left as it was.
    kl.labelled[f] = false;
    kl.text[f].clear();
  }
  KeyLineDraw();
}

bool KeyCodeOf(const Key& key, bool inList, int16_t& code) {
  switch (key.id) {
    case KeyId::Enter: code = kKeyEnter; return true;
    case KeyId::Up:
    case KeyId::BackTab: code = inList ? kKeyListUp : kKeyUp; return true;
    case KeyId::Down:
    case KeyId::Tab: code = inList ? kKeyListDown : kKeyDown; return true;
    case KeyId::Esc: code = kKeyEscape; return true;
    case KeyId::Home: code = kKeyHome; return true;
    case KeyId::End: code = kKeyEnd; return true;
    case KeyId::PgDn: code = kKeyPgDn; return true;
    case KeyId::PgUp: code = kKeyPgUp; return true;
    default: break;
  }
  int f = FunctionKeyNumber(key.id);
  if (f == 0) return false;
  // Comes before the enabled test, so F2 works in forms even while keys are disabled; in a list it
  // needs a label.
  if (f == 2 && !inList) {
    code = kKeyListRequest;
    return true;
  }
  const KeyLineState& kl = Line();
  if (!kl.enabled || !kl.labelled[f]) return false;
  code = kl.code[f];
  return true;
}

}  // namespace host
