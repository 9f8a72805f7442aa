#include "ars/arnetpar.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/locks.h"

namespace {

TEST(ReceivablesLock, TakenAndReleased) {
  char tmpl[] = "/tmp/glarap_lockXXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  host::LocksOpen(dir);
  EXPECT_TRUE(LockReceivables());
  EXPECT_TRUE(ARLocked);
  UnlockReceivables();
  EXPECT_FALSE(ARLocked);
  UnlockReceivables();  // not held: nothing to do
  EXPECT_FALSE(ARLocked);
  host::LocksClose();
  std::filesystem::remove_all(dir);
}

}  // namespace
