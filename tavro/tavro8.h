// TAVRO8: the batch totals screen and storing the batch.
#pragma once

#include "host/screenblock.h"

// F7: shows the batch's totals, takes the register shortage and asks whether the batch is
// complete. Yes stores the batch (StoreBatch) and, when it is stored, sets BackToBatch; No
// returns to the calling screen (its block is shown again) unless StayInBatch is set.
void BatchTotals(host::ScreenBlock& caller);

// Inside one transaction: the batch header added (CTInProcess and the ledger's pending count
// raised) or rewritten, every temporary ticket posted (PostBatch), and the ledger and
// inventory status records written. True when stored. When a counter of the status records
// (CTHeaderCount, CTInProcess, GLPendingCount) would pass 32767, nothing is stored: the
// transaction is abandoned, the program's buffers are as they were, message 166 names the
// counter, and the result is false.
bool StoreBatch();
