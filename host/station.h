// The workstation this process runs as.
//
// Every process runs as one workstation number (1 to 999, from the launcher's --station),
// held as an exclusive lock for the whole run (host/locks.h), so no two live processes share
// a number. Per-workstation temporary files carry the workstation suffix in their names.
#pragma once

#include <cstdint>

#include "host/text.h"

namespace host {

// Sets the workstation number of this run (the launcher does this after taking its lock).
void StationSet(int16_t station);

// Returns this run's workstation number, 1 to 999 (1 when the launcher has not set one).
int16_t StationNumber();

// Writes the workstation suffix into suffix: the number in decimal with at least two digits,
// "01" for workstation 1, "12" for 12, "345" for 345. At most three characters, so a
// five-character catalogue name plus the suffix fits an eight-character file name.
void StationSuffix(PStrRef suffix);

// The host's answer whether this workstation's leftover work files (temporary files left by
// an earlier run as the same workstation) may be discarded. Bit 0 of the result is the
// answer: 1 yes, 0 no. The answer is yes when no live process other than this one holds the
// workstation's lock, which holds whenever the launcher started this run, since it holds
// that lock itself.
uint16_t StationFileCheck();

}  // namespace host
