// TAVRO8: the batch totals screen and storing the batch.
#pragma once

#include "host/screenblock.h"

// F7: shows the batch's totals, takes the register shortage and asks whether the batch is
// complete. Yes sets BackToBatch and stores the batch (StoreBatch); No returns to the
// calling screen (its block is shown again) unless StayInBatch is set.
void BatchTotals(host::ScreenBlock& caller);

// Inside one transaction: the batch header added (CTInProcess and the ledger's pending count
// raised) or rewritten, every temporary ticket posted (PostBatch), and the ledger and
// inventory status records written.
void StoreBatch();
