// ICSELSO: the sales-order pick list.
#pragma once

#include <cstdint>

#include "ics/icsohdr.h"

// Lists the sales orders over key 1 of file 60 from the pattern in record.SONumber (a
// pattern is matched against the stored key form). result: 0 picked, the record holds the
// order with its number trimmed; 3 Escape; 34 none in the range.
void SelectSalesOrder(uint8_t& result, SOHeaderRecord& record);
