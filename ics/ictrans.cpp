// ICTRANS: transactions and inventory locks.
#include "ics/ictrans.h"

#include "host/locks.h"
#include "host/storage.h"

using namespace host;

// Three flags remember what the program holds, and the functions consult them before calling the
// host, so repeated requests stop here. They are plain globals with no synchronisation of their
// own.
bool InTransaction = false;
bool ICLockKind1Held = false;
bool ICLockKind0Held = false;

Status ICTransBegin() {
  if (InTransaction) return kStatusOk;
  Status st = kStatusOk;
  TransBegin(st);
  // After a failed begin the flag stays false, so a later commit or abort does nothing.
  if (st == kStatusOk) InTransaction = true;
  return st;
}

Status ICTransCommit() {
  if (!InTransaction) return kStatusOk;
  Status st = kStatusOk;
  TransCommit(st);
  // Cleared whatever the commit returned, so an abort after a failed commit makes no host call.
  InTransaction = false;
  return st;
}

Status ICTransAbort() {
  if (!InTransaction) return kStatusOk;
  Status st = kStatusOk;
  TransAbort(st);
  InTransaction = false;
  return st;
}

bool ICLockKind1() {
  // A refused lock leaves the flag false, so the next call asks the host again.
  if (!ICLockKind1Held) ICLockKind1Held = AppLock(0, 1, kInventoryLedger);
  return ICLockKind1Held;
}

bool ICLockKind0() {
  if (!ICLockKind0Held) ICLockKind0Held = AppLock(0, 0, kInventoryLedger);
  return ICLockKind0Held;
}

void ICUnlockAll() {
  if (ICLockKind1Held) AppUnlock(0, 1, kInventoryLedger);
  if (ICLockKind0Held) AppUnlock(0, 0, kInventoryLedger);
  ICLockKind1Held = false;
  ICLockKind0Held = false;
}
