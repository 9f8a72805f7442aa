// APSELM2: pick a vendor from a list, by number or by name.
#pragma once

#include <cstdint>

#include "aps/apvendes.h"
#include "host/fields.h"
#include "host/lists.h"

inline constexpr int kVendColumnCount = 4;

// Header line of the vendor list.
inline constexpr const char* kVendListHeader =
    "Vendor ID  Name                            Address           Deleted";

// The vendor list columns: VendorNo, VendorName, the first VendorAddress line and
// VendorDeleted. Their record offsets are set before every list.
extern host::ListColumn VendColumns[kVendColumnCount];

// The vendor list. record is cleared to zero bytes and is the list's low record. By number
// (key 1): every vendor from number 0 to 1000000. By name (key 2, which folds case): the
// vendors whose name matches text as a pattern, "*" appended when text has none ("sm" lists
// SMITH; an empty text lists every vendor). result 0: record holds the picked vendor; 3 the
// user left with Escape; 34 no vendor in the range.
void SelectVendor(bool byNumber, const host::PStr<40>& text, APVendor& record, uint8_t& result);
