// The program frame: how an entry program starts under the host and the one way back.
//
// An entry program's executable calls RunEntryProgram with its description. The host's
// launcher checks the command line and starts the frame with the start word; the frame
// copies the host's return point from the HostContext, checks that the memory grant covers
// the program's data area and working area, gives the surplus back, and calls the program's
// main procedure. Every way out after that runs ProgramCleanup and then ReturnToHost; only
// the two start-up failures (" Insufficient Memory ", " Release Memory Error ") return
// without it, before anything is opened.
#pragma once

#include <cstdint>

#include "host/hostcontext.h"
#include "host/text.h"

// What the frame needs to know of an entry program.
struct EntryProgram {
  const char* Name;          // command name, e.g. "tavro"
  const char* Title;         // one line saying what the program is (--help)
  uint32_t WorkAreaBytes;    // stack and dynamic memory: 4 KB for tavro, 32 KB for brisel
  void (*MainProcedure)();   // the program's main procedure; ends through ReturnToHost
  void (*Cleanup)();         // the program's clean-up body run by ProgramCleanup (may be null)
};

// Runs program under the host's launcher with the command line argc/argv. Returns the
// process exit status (host/launcher.h: 0 returned to the host, 1 ended by a failed file
// operation, 2 unusable arguments or data set).
int RunEntryProgram(int argc, char** argv, const EntryProgram& program);

// Paragraphs (16 bytes) a program with the given working area needs, counted from its start
// word: the image, the 64 KB data area and the working area. A grant one paragraph short
// ends the start with " Insufficient Memory ".
uint32_t FrameParagraphsNeeded(uint32_t workAreaBytes);

// The start word the host gave the program (0 before the frame has started one).
uint16_t FrameStartWord();

// Ends the program from any depth: abandons every routine of the call chain and transfers
// control to the host's return point with the start word as the result. Nothing after the
// call runs. reason FileFailure is for the library's status check after a failed file
// operation; the process then ends with exit status 1.
//
// It unwinds by throwing host::HostReturn, which only the launcher catches. No other code
// may catch it (a test that checks a way out may catch host::HostReturn by name), and no code
// uses catch (...), so no routine can swallow the way out. Callers run ProgramCleanup before
// it.
[[noreturn]] void ReturnToHost(host::HostReturnReason reason = host::HostReturnReason::Normal);

// Sets the clean-up body ProgramCleanup runs (RunEntryProgram sets the program's own).
void ProgramCleanupSet(void (*cleanup)());

// Runs the entry program's clean-up: closes its files, releases its locks, removes its
// temporary files. A call made while the clean-up is already running (a file operation of
// the clean-up itself failed) returns at once, so the clean-up can never recurse.
void ProgramCleanup();

// True when a and b have the same length and the same characters, compared byte for byte
// with case significant.
inline bool StrEqual(host::PStrArg a, host::PStrArg b) { return a.view() == b.view(); }

// The negation of StrEqual.
inline bool StrDiffer(host::PStrArg a, host::PStrArg b) { return !StrEqual(a, b); }
