// ICSELSP: the salesperson pick list.
#pragma once

#include <cstdint>

#include "ics/icsalesp.h"

// Lists the salespersons over key 1 of file 4 from the pattern in record.SalespersonID.
// result: 0 picked, the record holds it; 3 Escape; 34 none in the range.
void SelectSalesperson(uint8_t& result, ICSalespRecord& record);
