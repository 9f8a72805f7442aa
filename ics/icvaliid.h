// ICVALIID: checking a typed item ID without reading any file.
#pragma once

#include "host/fields.h"
#include "host/status.h"

// Normalises itemID in place as GetItemID would before its look-up (trimmed; a two-part ID
// split at its first blank and blank-filled, here even when it is shorter than 3
// characters) and sets status 1 when it is malformed, 0 otherwise. A one-part ID without
// "*" longer than 20 characters is malformed. An ID with a "*" before its first blank is
// only trimmed.
void ValidateItemID(host::PStr<21>& itemID, host::Status& status);
