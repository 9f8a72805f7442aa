// ICSELLOC: the location pick list.
#pragma once

#include <cstdint>

#include "ics/icloc.h"

// Lists the locations over key 2 of file 6 from the pattern in record.LocationID. result:
// 0 picked, the record holds it; 3 Escape; 34 none in the range.
void SelectLocation(uint8_t& result, ICLocRecord& record);
