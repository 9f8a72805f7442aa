#include "aps/apnetpar.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "host/testing/dataset_testing.h"
#include "host/locks.h"

namespace {

// Whether another process gets the payables lock exclusively.
bool OtherProcessGetsExclusive(const std::string& dir) {
  pid_t pid = ::fork();
  if (pid == 0) {
    host::LocksOpen(dir);
    ::_exit(host::AppLock(0, 1, 5) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(PayablesLock, TakenOnceAndReleased) {
  host::TestDir temp("glarap_lock");
  const std::string& dir = temp.path();
  host::LocksOpen(dir);

  ASSERT_TRUE(LockPayables());
  EXPECT_TRUE(APLocked);
  EXPECT_FALSE(OtherProcessGetsExclusive(dir));

  // A second call while the flag is set does not ask the host: with the host's lock
  // dropped behind its back, the lock stays free.
  host::AppUnlock(0, 0, 5);
  EXPECT_TRUE(LockPayables());
  EXPECT_TRUE(OtherProcessGetsExclusive(dir));

  UnlockPayables();
  EXPECT_FALSE(APLocked);
  EXPECT_TRUE(LockPayables());  // asks again once released
  EXPECT_FALSE(OtherProcessGetsExclusive(dir));
  UnlockPayables();

  host::LocksClose();
}

}  // namespace
