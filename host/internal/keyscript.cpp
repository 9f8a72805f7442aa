// Key scripts: parsing into steps and the token of a single key.
#include "host/internal/keyscript.h"

#include <array>
#include <cstdio>
#include <string>

#include "host/cp437.h"

namespace host {

namespace {

// Converts between keys and script words through one table, and parses a script in a single pass
// with a cursor and a line counter. ParseKeyScript makes a key step of each quoted character,
// looks bare words up in the table, and stops at the first fault. KeyScriptToken goes the other
// way and escapes what the parser treats specially, so the two must change together.
struct NamedKeyEntry {
  std::string_view name;
  KeyId id;
};

constexpr std::array<NamedKeyEntry, 25> kNames = {{
    {"Enter", KeyId::Enter},   {"Esc", KeyId::Esc},         {"Up", KeyId::Up},
    {"Down", KeyId::Down},     {"Left", KeyId::Left},       {"Right", KeyId::Right},
    {"Tab", KeyId::Tab},       {"BackTab", KeyId::BackTab}, {"Home", KeyId::Home},
    {"End", KeyId::End},       {"PgUp", KeyId::PgUp},       {"PgDn", KeyId::PgDn},
    {"Backspace", KeyId::Backspace}, {"Delete", KeyId::Delete}, {"Insert", KeyId::Insert},
    {"F1", KeyId::F1},         {"F2", KeyId::F2},           {"F3", KeyId::F3},
    {"F4", KeyId::F4},         {"F5", KeyId::F5},           {"F6", KeyId::F6},
    {"F7", KeyId::F7},         {"F8", KeyId::F8},           {"F9", KeyId::F9},
    {"F10", KeyId::F10},
}};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

// Relies on F1 to F10 having consecutive KeyId values: F5 gives 4 + 1 = 5, and a key outside the
// range gives 0.
int FunctionKeyNumber(KeyId id) {
  if (id < KeyId::F1 || id > KeyId::F10) return 0;
  return static_cast<int>(id) - static_cast<int>(KeyId::F1) + 1;
}

std::string_view KeyName(KeyId id) {
  for (const auto& e : kNames)
    if (e.id == id) return e.name;
  return {};
}

std::string KeyScriptToken(const Key& key) {
  if (key.id != KeyId::Char) return std::string(KeyName(key.id));
  std::string out = "\"";
  if (key.ch == '"' || key.ch == '\\') out += '\\';
  out += CellUtf8(key.ch);
  out += '"';
  return out;
}

bool ParseKeyScript(std::string_view text, std::vector<ScriptStep>& steps, std::string& error) {
  // After a failure steps still holds what was parsed before the fault, so a caller should use it
  // only when the result is true.
  steps.clear();
  int line = 1;
  size_t i = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
  };
  while (i < text.size()) {
    char c = text[i];
    // Comes before the IsSpace test, which also accepts a newline and would leave the line
    // uncounted.
    if (c == '\n') {
      ++line;
      ++i;
    } else if (IsSpace(c)) {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char d = text[i];
        if (d == '"') {
          ++i;
          closed = true;
          break;
        }
        // This loop does not count lines, so a text may not run over a line end.
        if (d == '\n') return fail("text not closed by \"");
        if (d == '\\') {
          if (i + 1 >= text.size() || (text[i + 1] != '"' && text[i + 1] != '\\'))
            return fail("only \\\" and \\\\ may follow \\ in a text");
          steps.push_back({ScriptStep::kKey, CharKey(static_cast<uint8_t>(text[i + 1]))});
          i += 2;
          continue;
        }
        // Moves i past the whole character, so a character of several bytes becomes one key.
        char32_t cp = Utf8Next(text, i);
        if (cp == 0xFFFD) return fail("text is not UTF-8");
        int ch = UnicodeToCp437(cp);
        // A text cannot produce control codes; keys such as Enter and Tab are written by name
        // instead.
        if (ch < 32 || ch == 127) {
          char code[16];
          std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
          return fail("character " + std::string(code) + " cannot be typed");
        }
        steps.push_back({ScriptStep::kKey, CharKey(static_cast<uint8_t>(ch))});
      }
      // Reached without a closing quote when the script ends inside a text.
      if (!closed) return fail("text not closed by \"");
    } else {
      // A word also ends at a quote or #, so Enter"a" is two tokens.
      size_t start = i;
      while (i < text.size() && !IsSpace(text[i]) && text[i] != '#' && text[i] != '"') ++i;
      std::string_view word = text.substr(start, i - start);
      if (word == "snap") {
        steps.push_back({ScriptStep::kSnap, Key{}});
      } else if (word == "wait") {
        // kept for scripts recorded from a terminal
      } else {
        bool found = false;
        // Case counts in the comparison, so "enter" is an unknown name.
        for (const auto& e : kNames) {
          if (e.name == word) {
            steps.push_back({ScriptStep::kKey, NamedKey(e.id)});
            found = true;
            break;
          }
        }
        if (!found) return fail("unknown key name \"" + std::string(word) + "\"");
      }
    }
  }
  return true;
}

}  // namespace host
