/*
 * Takes and releases the receivables lock in a temporary lock directory, following ARLocked at
 * each step. LocksOpen must come before the first lock call.
 */
#include "ars/arnetpar.h"

#include <gtest/gtest.h>

#include "host/testing/dataset_testing.h"
#include "host/locks.h"

namespace {

TEST(ReceivablesLock, TakenAndReleased) {
  host::TestDir temp("glarap_lock");
  host::LocksOpen(temp.path());
  EXPECT_TRUE(LockReceivables());
  EXPECT_TRUE(ARLocked);
  UnlockReceivables();
  EXPECT_FALSE(ARLocked);
  UnlockReceivables();  // not held: nothing to do
  EXPECT_FALSE(ARLocked);
  host::LocksClose();
}

}  // namespace
