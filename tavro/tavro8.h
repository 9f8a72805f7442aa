// TAVRO8: the batch totals screen and storing the batch.
#pragma once

#include "host/screenblock.h"

// F7: shows the batch's totals, takes the register shortage and asks whether the batch is
// complete. Yes stores the batch (StoreBatch); when it is stored, sets BackToBatch and clears
// StayInBatch: the batch screen follows. No returns to the calling screen (its block is shown
// again) unless StayInBatch is set.
void BatchTotals(host::ScreenBlock& caller);

// Inside one transaction: every temporary ticket posted (PostBatch); the batch header
// rewritten, or added (CTInProcess and the ledger's pending count raised), while the batch
// holds tickets, and deleted (CTInProcess lowered) or never added when it holds none; the
// ledger and inventory status records written. True when stored. When a counter of the status
// records (CTHeaderCount, CTInProcess, GLPendingCount) would pass 32767, nothing is stored: the
// transaction is abandoned, the program's buffers are as they were, message 166 names the
// counter, and the result is false.
bool StoreBatch();
