// Stand-in for the host's keyed and record file services until they are published. Every
// call fails with kStatusNotOpen and hands out handle -1.
#pragma once

#include <cstdint>

#include "host/status.h"
#include "host/text.h"

namespace standin {

inline void KeyedOpen(host::Status& s, host::PStrArg, int16_t, int16_t, int16_t& h) {
  s = host::kStatusNotOpen;
  h = -1;
}
inline void KeyedRead(host::Status& s, int16_t, void*, int16_t) { s = host::kStatusNotOpen; }
inline void KeyedAdd(host::Status& s, int16_t, const void*) { s = host::kStatusNotOpen; }
inline void KeyedModify(host::Status& s, int16_t, const void*) { s = host::kStatusNotOpen; }
inline void KeyedDelete(host::Status& s, int16_t) { s = host::kStatusNotOpen; }
inline void KeyedClose(host::Status& s, int16_t) { s = host::kStatusOk; }
inline void RecOpen(host::Status& s, host::PStrArg, int16_t& h) {
  s = host::kStatusNotOpen;
  h = -1;
}
inline void RecRead(host::Status& s, int16_t, int32_t, void*) { s = host::kStatusNotOpen; }
inline void RecWrite(host::Status& s, int16_t, int32_t, const void*) { s = host::kStatusNotOpen; }
inline void RecClose(host::Status& s, int16_t) { s = host::kStatusOk; }

}  // namespace standin
