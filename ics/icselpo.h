// ICSELPO: the pick lists of purchase orders and of draft purchase orders.
#pragma once

#include <cstdint>

#include "ics/icpo.h"

// Lists the purchase orders (file 40 ICPOHDR), or with drafts the draft orders (file 36
// ICDPOHDR), over key 1 from the pattern in record.PONumber (matched against the stored key
// form; with fullScreen the whole file). Without fullScreen the list is a window (columns 2 to
// 78, rows 4 to 21); with it, a full-screen list with its own function-key line: F5 (code 20)
// and, for orders, F6 (code 5) end it with the order under the cursor. result: 0 picked, the
// record holds the order; 3 Escape; 34 none in the range; a function key's code. Afterwards
// record.PONumber is trimmed.
void SelectPO(bool drafts, bool fullScreen, POHeaderRecord& record, uint8_t& result);
