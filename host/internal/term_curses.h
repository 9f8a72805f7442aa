// The ncurses terminal: the virtual screen shown on a real terminal, keys from its keyboard.
//
// Colours where the terminal has them, unless NO_COLOR is set (not empty): then reverse and
// bold only. Frames are drawn with UTF-8 box characters, or with the terminal's line-drawing
// set when the locale is not UTF-8. The cursor is shown in the field being edited. A terminal
// smaller than 80x25 shows a plain message and waits until it is made large enough; after a
// resize the screen is drawn again. With a record file, every key read is written there as a
// key script token, so that the session can be replayed headless.
//
// Each update of the screen reaches the terminal in one write, made from the terminal's own
// strings (turned into bytes once, not at each update), of the rows that changed; keys are
// read in blocks, the wait for a key being the read itself, and told apart by the strings its
// description gives them. A key that changes the screen is one read and one write. With
// ICS_TERMINAL_TIMES set, the terminal times its keys (host/internal/term_times.h).
//
// Keys: Escape followed by a digit is a function key (Esc 1 .. Esc 9 are F1 .. F9, Esc 0 is
// F10), for terminals without function keys of their own; a lone Escape is Escape after a
// short wait. A key the terminal sends a sequence for that its description does not name is
// dropped, never read as Escape.
#pragma once

#include <memory>
#include <string>

#include "host/terminal.h"

namespace host {

// Whether this process can draw on its terminal: standard input and output are a terminal of
// a type (TERM) the terminal database knows, which can place the cursor (dumb cannot).
// Returns true; false with a one-line reason in error. Changes nothing.
bool CursesTerminalUsable(std::string& error);

// The ncurses terminal of the process. Returns nullptr with a one-line reason in error, having
// changed nothing, when CursesTerminalUsable says no or the record file cannot be written.
// ncurses itself starts when the first key is read.
std::unique_ptr<Terminal> CursesTerminalOpen(const std::string& recordPath, std::string& error);

// Gives the terminal back as it was before curses started (modes, screen, cursor), using only
// calls a signal handler may make. Does nothing when curses is not running.
void CursesTerminalSignalRestore();

}  // namespace host
