// The terminal: where keys come from and where the virtual screen is shown.
//
// Two terminals stand behind one interface and are chosen at start-up: ncurses on a real
// terminal, or a headless one that reads a key script and writes screen snapshots. Both
// show the same 80x25 model (host/screen.h). Everything above reads keys through ReadKey,
// which first brings the terminal up to date with the model.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/screen.h"
#include "host/terminalstart.h"

namespace host {

// A physical key, as the keyboard (or a key script) gives it.
enum class KeyId : uint8_t {
  None,
  Char,  // a typed character, in Key::ch
  Enter,
  Esc,
  Up,
  Down,
  Left,
  Right,
  Tab,
  BackTab,
  Home,
  End,
  PgUp,
  PgDn,
  Backspace,
  Delete,
  Insert,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
};

struct Key {
  KeyId id = KeyId::None;
  uint8_t ch = 0;  // code page 437 character when id is KeyId::Char
  bool operator==(const Key&) const = default;
};

inline Key CharKey(uint8_t ch) { return Key{KeyId::Char, ch}; }
inline Key NamedKey(KeyId id) { return Key{id, 0}; }
// The number 1..10 of a function key, 0 for any other key.
int FunctionKeyNumber(KeyId id);

// A terminal. ReadKey shows the screen as it stands and waits for the next key; it never
// returns KeyId::None. A headless terminal whose script is exhausted does not return at all
// (it writes its last snapshot and ends the process with status 4).
class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual Key ReadKey(VirtualScreen& screen) = 0;
  // Signals the user (a bell where the terminal has one).
  virtual void Beep() {}
  // Gives the terminal back (ncurses ends its mode); called once before the process ends.
  virtual void Close() {}
};

// TerminalStart and TerminalStop (host/terminalstart.h) choose and end the terminal of a run:
// headless when a key script is given, ncurses otherwise.

// Whether the terminal the options choose can be used, checked without changing anything:
// a headless run always can; a real terminal when standard input and output are a terminal
// whose type (TERM) is known and can place the cursor. Returns true; false with a one-line
// reason in error. The launcher asks before it opens the data set.
bool TerminalUsable(const TerminalOptions& options, std::string& error);

// Installs a terminal of the caller's (tests); the previous one is closed.
void TerminalInstall(std::unique_ptr<Terminal> terminal);
// The terminal in use. Without TerminalStart or TerminalInstall this is a headless terminal
// with an empty script.
Terminal& ActiveTerminal();

// Shows the screen and waits for the next key of the active terminal.
Key ReadKey();
// Signals the user on the active terminal.
void Beep();

// Gives a real terminal back as it was before the run (modes, screen, cursor) from a signal
// handler, with only the calls such a handler may make; the process is about to end. Does
// nothing for a headless run or before the terminal was taken.
void TerminalSignalRestore();

}  // namespace host
