// ICFILE: opening and closing inventory files by catalogue number, the status check that
// ends every library file operation, and the library's way out of the program.
//
// A keyed file has one host handle per opened key, and key 1 is always opened before any
// other key; a record file has one handle (column 1 of its row in ICHandles), opened once
// whatever key is asked. Handles stay open until CloseICFile or CloseAllICFiles.
#pragma once

#include <cstdint>

#include "host/status.h"
#include "host/text.h"
#include "ics/icunit.h"

// Open mode the library passes to KeyedOpen.
inline constexpr int16_t kICOpenMode = 1;

// Makes sure key (1..4) of catalogue file n (1..75) is open. status 0 when it is open
// afterwards (at once when it already was); otherwise the failing host open status (or
// kStatusBadName for a number without a catalogue name, kStatusBadArgument for a number or
// key out of range), with the handles that did open left open.
void OpenICFile(host::Status& status, int16_t n, int16_t key);

// Closes every open handle of file n and sets it to -1; close failures are ignored. A file
// never opened, or a number out of range, is left alone.
void CloseICFile(int16_t n);

// CloseICFile for every file number 1 to 75.
void CloseAllICFiles();

// Does nothing when status is 0. Otherwise runs ProgramCleanup, shows message 0 (kind 3)
// with the status in parameter 1 and where in parameter 2 and as where-text, and returns to
// the host (reason FileFailure); it never returns then. A busy data set (kStatusBusy) is
// shown in words instead, as message 900 with the busy wait in parameter 1.
void CheckICStatus(host::Status status, host::PStrArg where);

// Runs ProgramCleanup, then ReturnToHost; never returns.
[[noreturn]] void ICFatalStop();
