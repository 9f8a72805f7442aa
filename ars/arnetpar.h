// ARNETPAR: the receivables in-use lock, held while the counter-ticket program runs.
#pragma once

// True while this program holds the receivables lock.
extern bool ARLocked;

// Takes the shared lock of the receivables ledger (ledger 1). True when obtained (ARLocked
// is then set), false otherwise. It does not look at ARLocked first: called once per run.
bool LockReceivables();

// Releases the lock when ARLocked, and clears ARLocked.
void UnlockReceivables();
