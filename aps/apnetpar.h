// APNETPAR: the payables in-use lock, held while the receipt program runs.
#pragma once

// True while this program holds the payables lock.
extern bool APLocked;

// True at once when APLocked is set; otherwise takes the shared lock of the payables ledger
// (ledger 5): true and APLocked set when obtained, false otherwise.
bool LockPayables();

// Releases the lock when APLocked, and clears APLocked.
void UnlockPayables();
