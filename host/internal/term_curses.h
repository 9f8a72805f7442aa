// The ncurses terminal: the virtual screen shown on a real terminal, keys from its keyboard.
//
// Colours where the terminal has them, the cursor shown in the field being edited, a short
// Escape delay so that Escape answers at once. A terminal smaller than 80x25 shows a plain
// message and waits until it is made large enough; after a resize the screen is drawn again.
// With a record file, every key read is written there as a key script token, so that the
// session can be replayed headless.
#pragma once

#include <memory>
#include <string>

#include "host/terminal.h"

namespace host {

// The ncurses terminal of the process. ncurses starts when the first key is read, so a program
// that never reads a key needs no terminal; when one is needed and standard input or output is
// not a terminal, the process ends with a message on standard error and status 2. Returns
// nullptr with a reason in error when the record file cannot be written.
std::unique_ptr<Terminal> CursesTerminalOpen(const std::string& recordPath, std::string& error);

}  // namespace host
