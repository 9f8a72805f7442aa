// Choosing the terminal of a run.
//
// The launcher hands the terminal options of its command line here before the program
// starts, and stops the terminal after the program has returned. The terminal module decides
// from them between the real terminal and the headless screen driven by a key script.
#pragma once

#include <string>

namespace host {

struct TerminalOptions {
  std::string Keys;     // --keys FILE: run headless from this key script ("" = real terminal)
  std::string Screens;  // --screens FILE: where the script's snapshots go ("" = stdout)
  std::string Record;   // --record FILE: where the keys typed on a real terminal are recorded
};

// Starts the terminal of the run. Returns true; false with a one-line reason in error when
// the options cannot be used (an unreadable key script, a screens file that cannot be
// written), in which case nothing has been drawn and the launcher ends with status 2.
bool TerminalStart(const TerminalOptions& options, std::string& error);

// Stops the terminal started by TerminalStart, restoring a real terminal. Safe to call when
// none was started.
void TerminalStop();

}  // namespace host
