// Decimal amounts: the 10-byte exact decimal of every amount, price, cost and percentage.
//
// Ten zero bytes are the value zero, so a record cleared to zero bytes reads as 0 in every
// amount field. The encoding is private to host/decimal.cpp; nothing else looks inside.
#pragma once

#include <cstdint>

#include "host/fields.h"

namespace host {

struct Decimal10 {
  uint8_t b[10];
};
static_assert(sizeof(Decimal10) == 10 && alignof(Decimal10) == 1);

}  // namespace host
