// APNETPAR: the payables in-use lock.
#include "aps/apnetpar.h"

#include "host/locks.h"

bool APLocked = false;

namespace {
constexpr int16_t kPayablesLedger = 5;
}

bool LockPayables() {
  if (APLocked) return true;
  // The flag is set after the lock is obtained, so a refused attempt leaves it false and a later
  // call asks again.
  if (!host::AppLock(0, 0, kPayablesLedger)) return false;
  APLocked = true;
  return true;
}

void UnlockPayables() {
  if (!APLocked) return;
  host::AppUnlock(0, 0, kPayablesLedger);
  APLocked = false;
}
