// The launcher: starts an entry program on a data set and gives its end an exit status.
//
//   PROGRAM --data DIR [--mode TEXT] [--station N] [--date YYYY-MM-DD]
//           [--keys FILE] [--screens FILE] [--record FILE]
//
//   PROGRAM --help | --version
//
// --data is the data set directory (or the name of a data set on a server, host/dataset.h);
// --mode the run mode reported in SysInfo.RunMode (at most 8 characters, default empty);
// --station the workstation number, 1 to 999 (default 1); --date the system date (default today by the clock); --keys, --screens and --record choose
// the terminal (host/terminalstart.h).
//
// Start, in order: the arguments are checked, then a real terminal is checked (it must be
// one of a known type that can place the cursor), then the data set is opened, then the
// workstation's lock is taken, then the terminal is started (a key script read), and the
// program's entry is called with its start word. Any
// failure before the entry is called is reported on standard error in one line and ends with
// kExitUnusable, with nothing in the data set created or changed (a refused workstation lock
// leaves only its lock file, which existed already). A lock file the program cannot open
// later also ends the run with kExitUnusable and a message on standard error. A run on a
// server data set that ends through a failed file operation names the server's reason on
// standard error.
#pragma once

#include <cstdint>

namespace host {

// Exit statuses of a program's process.
enum : int {
  kExitReturned = 0,     // the program returned to the host
  kExitFileFailure = 1,  // the program ended through a failed file operation
  kExitUnusable = 2,     // the arguments, the terminal or the data set were unusable (message
                         // on stderr)
  kExitSignal = 3,       // SIGTERM or SIGINT ended the process at once, without the program's
                         // clean-up (as a lost workstation); a real terminal is given back
  kExitScriptEnded = 4,  // a key script ran out while the program waited for a key
};

// What the launcher needs to know of an entry program.
struct ProgramInfo {
  const char* Name;   // the command's name, e.g. "tavro"; starts every message of the launcher
  const char* Title;  // one line saying what the program is, shown by --help
  // The program's entry: called with the start word; returns the start word when the
  // program ends during start-up. The program may instead end by throwing HostReturn
  // (host/hostcontext.h) from any depth.
  uint16_t (*Entry)(uint16_t startWord);
};

// Runs the program with the command line argc/argv and returns the process exit status:
// kExitReturned when the entry returned or threw HostReturn with the Normal reason,
// kExitFileFailure for the FileFailure reason, kExitUnusable for unusable arguments, terminal
// or data set (and 0 after --help or --version, which prints the program's name and
// ProgramVersion() of host/version.h); a signal ends the process with kExitSignal instead.
// Releases the data set, the locks and the terminal before it
// returns, so it may be called again in the same process.
int RunProgram(int argc, char** argv, const ProgramInfo& info);

}  // namespace host
