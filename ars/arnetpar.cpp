// ARNETPAR: the receivables in-use lock.
#include "ars/arnetpar.h"

#include "host/locks.h"

bool ARLocked = false;

namespace {
constexpr int16_t kReceivablesLedger = 1;
}

bool LockReceivables() {
  if (!host::AppLock(0, 0, kReceivablesLedger)) return false;
  ARLocked = true;
  return true;
}

void UnlockReceivables() {
  // Makes a release without a lock, or a second release, do nothing.
  if (!ARLocked) return;
  host::AppUnlock(0, 0, kReceivablesLedger);
  ARLocked = false;
}
