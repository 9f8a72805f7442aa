// Private to the inventory list modules (ICSELITM, ICSELIT2, ICSELLOC, ICSELSO, ICSELSP):
// the steps every list takes. A list turns what the user typed into the key field into a
// key range (the low key into the caller's record, the high key into a work record), and
// shows the records of that range in the host's pick list over its file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"
#include "host/lists.h"
#include "host/text.h"

// field := the low key of the pattern field held, high := its high key (StrPad over the
// field's width).
template <size_t N>
void KeyRangeFromPattern(host::PStr<N>& field, host::PStr<N>& high) {
  host::PStr<N> typed = field;
  host::StrPad(static_cast<int16_t>(N), typed, static_cast<int16_t>(N), field,
               static_cast<int16_t>(N), high);
}

// The pick list over key keyNo of catalogue file fileNo in the window of every inventory
// list (columns 2 to 78, rows 6 to 21). result and the records as ListPick leaves them.
void ICListPick(int16_t fileNo, int16_t keyNo, const host::ListColumn* columns,
                int16_t columnCount, host::PStrArg header, void* low, const void* high,
                uint8_t& result);
