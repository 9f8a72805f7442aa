// ARMISCF: the display name of a customer (or vendor) from its two name parts.
#pragma once

#include <cstdint>

#include "host/text.h"

// result := name, then ", " and second when second is not empty and the name leaves room
// for it; the whole cut to width characters (and to result's maximum). A width below 1 or
// above 42 is taken as 42. "SMITH" and "JOHN" with width 40 give "SMITH, JOHN"; a name
// longer than width - 3 gets no second part.
void BuildCustName(host::PStrArg name, host::PStrArg second, host::PStrRef result,
                   int16_t width);
