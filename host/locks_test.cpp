// Application and workstation locks between processes.
#include "host/locks.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "host/testing/dataset_testing.h"
#include "host/station.h"

namespace host {
namespace {

// Runs body in a child process and returns its exit code (the child's answer).
int InChild(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child that opens the directory afresh, as a second process would, and reports whether
// it obtains the lock.
int OtherProcessGets(const std::string& dir, int16_t kind, int16_t ledger) {
  return InChild([&] {
    LocksOpen(dir);
    return AppLock(0, kind, ledger) ? 1 : 0;
  });
}

// Whether ok() holds, on a server once it has ended the session of a process that died: it
// does so as soon as it sees the connection closed, a moment after the process is gone.
template <typename Ok>
bool AfterTheServerSees(Ok ok) {
  bool done = ok();
  for (int i = 0; !done && TestOnServer() && i < 500; ++i) {
    ::usleep(10000);
    done = ok();
  }
  return done;
}

class LocksTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    dir_ = TestDataSetName(temp_.path());
    LocksOpen(dir_);
  }
  void TearDown() override { LocksClose(); }
  TestDir temp_{"locks_test"};
  std::string dir_;
};

TEST_F(LocksTest, SharedLocksCoexistAndExcludeExclusive) {
  ASSERT_TRUE(AppLock(0, 0, 2));
  EXPECT_EQ(OtherProcessGets(dir_, 0, 2), 1);
  EXPECT_EQ(OtherProcessGets(dir_, 1, 2), 0);
  EXPECT_EQ(OtherProcessGets(dir_, 1, 1), 1);  // another ledger is not affected
}

TEST_F(LocksTest, ExclusiveExcludesBothKinds) {
  ASSERT_TRUE(AppLock(0, 1, 5));
  EXPECT_EQ(OtherProcessGets(dir_, 0, 5), 0);
  EXPECT_EQ(OtherProcessGets(dir_, 1, 5), 0);
  AppUnlock(0, 1, 5);
  EXPECT_EQ(OtherProcessGets(dir_, 1, 5), 1);
}

TEST_F(LocksTest, LockDiesWithKilledProcess) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    LocksOpen(dir_);
    char ok = AppLock(0, 1, 2) ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    for (;;) ::pause();
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  EXPECT_FALSE(AppLock(0, 0, 2));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(AfterTheServerSees([] { return AppLock(0, 0, 2); }));
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(LocksTest, RefusedUpgradeKeepsTheSharedLock) {
  ASSERT_TRUE(AppLock(0, 0, 2));
  // Another process shares the lock while this one asks for kind 1, which is refused.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    LocksOpen(dir_);
    char ok = AppLock(0, 0, 2) ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    (void)!::read(done[0], &ok, 1);
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  EXPECT_FALSE(AppLock(0, 1, 2));
  (void)!::write(done[1], &ok, 1);
  ::waitpid(pid, nullptr, 0);
  // The sharer is gone; this process's kind 0 lock still keeps kind 1 from a third one.
  EXPECT_EQ(OtherProcessGets(dir_, 1, 2), 0);
  EXPECT_EQ(OtherProcessGets(dir_, 0, 2), 1);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST_F(LocksTest, ReleasingKindOneKeepsKindZero) {
  ASSERT_TRUE(AppLock(0, 0, 2));
  ASSERT_TRUE(AppLock(0, 1, 2));  // an upgrade nobody else contests
  AppUnlock(0, 1, 2);
  EXPECT_EQ(OtherProcessGets(dir_, 0, 2), 1);
  EXPECT_EQ(OtherProcessGets(dir_, 1, 2), 0);
  AppUnlock(0, 0, 2);
  EXPECT_EQ(OtherProcessGets(dir_, 1, 2), 1);
}

TEST_F(LocksTest, LockSetsAreSeparate) {
  ASSERT_TRUE(AppLock(0, 1, 2));
  EXPECT_EQ(InChild([&] {
              LocksOpen(dir_);
              return AppLock(1, 1, 2) ? 1 : 0;
            }),
            1);
}

TEST_F(LocksTest, BadArgumentsAreRefused) {
  EXPECT_FALSE(AppLock(0, 2, 2));
  EXPECT_FALSE(AppLock(0, -1, 2));
  EXPECT_FALSE(AppLock(0, 0, 0));
  EXPECT_FALSE(AppLock(0, 0, 100));
  EXPECT_FALSE(AppLock(-1, 0, 2));
  LocksClose();
  EXPECT_FALSE(AppLock(0, 0, 2));  // no data set directory
}

TEST_F(LocksTest, SecondProcessWithSameStationIsRefused) {
  std::string error;
  ASSERT_TRUE(StationLockTake(1, error)) << error;
  StationSet(1);
  EXPECT_EQ(StationFileCheck(), 1);  // our own lock does not count against us
  EXPECT_EQ(InChild([&] {
              LocksOpen(dir_);
              std::string why;
              if (StationLockTake(1, why)) return 1;
              if (why.find("workstation 1 ") == std::string::npos) return 3;
              // Another workstation runs; workstation 1 is seen as live elsewhere.
              if (!StationLockTake(2, why)) return 4;
              StationSet(1);
              return StationFileCheck() == 0 ? 0 : 5;
            }),
            0);
}

TEST_F(LocksTest, StationFreeAfterItsProcessEnds) {
  EXPECT_EQ(InChild([&] {
              LocksOpen(dir_);
              std::string why;
              return StationLockTake(3, why) ? 0 : 1;
            }),
            0);
  EXPECT_TRUE(AfterTheServerSees([] { return !StationLockHeldElsewhere(3); }));
  std::string error;
  EXPECT_TRUE(StationLockTake(3, error)) << error;
}

// Workstations running as different users of one group share a data set: its database and
// lock files get the permissions the umask gives.
TEST_F(LocksTest, DataSetAndLockFilesTakeTheUmask) {
  if (TestOnServer()) GTEST_SKIP() << "about the files of a data set in a directory";
  const struct {
    mode_t umask;
    mode_t mode;
  } cases[] = {{022, 0644}, {002, 0664}, {007, 0660}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.umask);
    std::string set = dir_ + "/set" + std::to_string(c.umask);
    mode_t before = ::umask(c.umask);
    Status created = DataSetCreate(set);
    LocksOpen(set);
    std::string error;
    bool station = StationLockTake(3, error);
    bool locked = AppLock(0, 0, 2);
    ::umask(before);
    ASSERT_EQ(created, kStatusOk);
    ASSERT_TRUE(station) << error;
    ASSERT_TRUE(locked);
    for (const char* name : {"data.db", "data.db-wal", "data.db-shm", "station-3.lck",
                             "applock-0-2.lck"}) {
      struct stat st;
      ASSERT_EQ(::stat((set + "/" + name).c_str(), &st), 0) << name;
      EXPECT_EQ(st.st_mode & 0777, c.mode) << name;
    }
    LocksClose();
    DataSetClose();
  }
}

// A symbolic link where a lock file belongs is refused and nothing is made at its target.
TEST_F(LocksTest, ALinkInPlaceOfALockFileIsRefused) {
  if (TestOnServer()) GTEST_SKIP() << "about the lock files of a data set in a directory";
  TestDir outside("locks_outside");
  for (const char* name : {"applock-0-2.lck", "station-4.lck"})
    ASSERT_EQ(::symlink((outside / name).c_str(), (dir_ + "/" + name).c_str()), 0);
  std::string message;
  try {
    AppLock(0, 0, 2);
  } catch (const LockFileUnusable& e) {
    message = e.Message;
  }
  EXPECT_NE(message.find("applock-0-2.lck is a symbolic link"), std::string::npos) << message;
  std::string error;
  EXPECT_FALSE(StationLockTake(4, error));
  EXPECT_NE(error.find("station-4.lck is a symbolic link"), std::string::npos) << error;
  EXPECT_FALSE(StationLockHeldElsewhere(4));
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  EXPECT_TRUE(AppLock(0, 0, 1));  // other lock files are not affected
}

TEST(Station, SuffixHasAtLeastTwoDigits) {
  const struct {
    int16_t station;
    const char* suffix;
  } cases[] = {{1, "01"}, {9, "09"}, {12, "12"}, {99, "99"}, {345, "345"}, {999, "999"}};
  for (const auto& c : cases) {
    StationSet(c.station);
    EXPECT_EQ(StationNumber(), c.station);
    Str80 suffix;
    StationSuffix(suffix);
    EXPECT_EQ(suffix.str(), c.suffix);
  }
  StationSet(1);
}

}  // namespace
}  // namespace host
