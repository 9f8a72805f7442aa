// ICTRANS: the program's one inventory transaction and its two inventory application locks.
//
// Updates that must not be split (the start-up stamp, storing a batch or a receipt) run
// between ICTransBegin and ICTransCommit. There is no nesting: a second begin while one is
// open does nothing, and one commit ends it. The module remembers which inventory locks
// (ledger 2, lock set 0) it holds, so asking again costs nothing.
#pragma once

#include <cstdint>

#include "host/status.h"

inline constexpr int16_t kInventoryLedger = 2;

// True while a transaction begun here is open.
extern bool InTransaction;
// True while this program holds the inventory lock of kind 1 / kind 0.
extern bool ICLockKind1Held;
extern bool ICLockKind0Held;

// Begins a host transaction when none is open (nothing otherwise). Returns the host's status
// of TransBegin (0 when one was open already); the transaction counts as open only on 0.
host::Status ICTransBegin();

// Commits the open transaction and marks it closed; without one, calls nothing. Returns the
// host's status (0 without a transaction). A failed commit has rolled the work back.
host::Status ICTransCommit();

// Abandons the open transaction and marks it closed; without one, calls nothing.
host::Status ICTransAbort();

// Takes the inventory lock of kind 1 (exclusive) unless it is held already. True when held.
bool ICLockKind1();
// Takes the inventory lock of kind 0 (shared) unless it is held already. True when held.
bool ICLockKind0();
// Releases the inventory locks this program holds and clears both flags.
void ICUnlockAll();
