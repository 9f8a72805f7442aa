// ICSELIT2: the item pick list by description.
#pragma once

#include <cstdint>

#include "ics/icmaster.h"

// As SelectItemByID, over key 2 of file 2 (descriptions, compared without regard to case, so
// "sm*" lists "SMALL HAMMER") from the pattern in record.ItemDescription.
void SelectItemByDesc(uint8_t& result, ICMasterRecord& record);
