// ICSELITM: the item pick list by item ID.
#pragma once

#include <cstdint>

#include "ics/icmaster.h"

// Shows the items whose ID begins with the characters of record.ItemID before its "*" (all
// items for "*" alone; exactly that ID without "*") over key 1 of file 2. result: 0 picked,
// the record holds the item; 3 Escape; 34 none in the range. On 3 and 34 record.ItemID holds
// the low key of the range; the caller restores its previous value.
void SelectItemByID(uint8_t& result, ICMasterRecord& record);
