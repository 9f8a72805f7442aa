// Private to the reference-record modules (ICMASTER, ICAUX, ICASSM, ICLOC, ICSALESP): the
// four record operations they share. Each module keeps its own change counter and
// where-texts; these do the file work through the handle of the given key of the file.
#pragma once

#include <cstdint>

#include "host/status.h"
#include "host/text.h"

// KeyedRead of record with mode through key keyNo of catalogue file fileNo; status unchecked.
// A file or key number outside the handle table reaches no handle: kStatusNotOpen.
void ICRecRead(int16_t fileNo, int16_t keyNo, void* record, int16_t mode,
               host::Status& status);

// KeyedAdd, KeyedModify, KeyedDelete through key keyNo of file fileNo, each ended by
// CheckICStatus with where (which does not return on a failure).
void ICRecAdd(int16_t fileNo, int16_t keyNo, const void* record, host::PStrArg where);
void ICRecMod(int16_t fileNo, int16_t keyNo, const void* record, host::PStrArg where);
void ICRecDel(int16_t fileNo, int16_t keyNo, host::PStrArg where);
