// Key encoding: the value of a key of a record as a byte string whose byte order (memcmp,
// shorter first on a common prefix) is the key's order.
//
// Each segment becomes a fixed number of bytes, so the concatenation compares segment by
// segment:
//   text      its bytes (upper-cased when the segment folds case)
//   PStr text the characters within its length (upper-cased when folding), then zero bytes up
//             to its maximum length, so a shorter text comes before a longer one it begins
//   unsigned  big-endian
//   signed    big-endian with the sign bit inverted, so negative values come first
//   date      as a signed 32-bit integer
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/filedef.h"

namespace host {

// Bytes of the encoded value of key.
size_t KeyWidth(const KeyDef& key);

// out := the encoded value of key taken from record (which holds at least the bytes the
// key's segments cover).
void KeyEncode(const KeyDef& key, const void* record, std::string& out);

}  // namespace host
