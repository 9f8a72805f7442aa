// Claims on a stored receipt by workstations on connections of their own to one data set on
// a server: another process's claim, once committed, keeps this one out until that process
// gives the receipt back. Run only when the tests use a server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "brisel/rcclaim.h"
#include "brisel/rcfiles_testing.h"
#include "host/dataset.h"
#include "host/locks.h"
#include "host/testing/dataset_testing.h"
#include "host/testing/term_testing.h"

namespace {

class ReceiptClaimsOnAServer : public ReceiptFilesTest {
 protected:
  void SetUp() override {
    if (!host::TestOnServer()) GTEST_SKIP() << "shows what only a data set on a server shows";
    ReceiptFilesTest::SetUp();
  }

  // CheckReceiptFree inside a transaction, as the program runs it; shown: what it showed.
  bool Free(int32_t receiptNo, std::string& shown) {
    host::ScriptRun run("snap Enter");
    EXPECT_EQ(ICTransBegin(), host::kStatusOk);
    bool free = CheckReceiptFree(receiptNo, Perm);
    shown = run.Snap(1);
    if (InTransaction) ICTransCommit();
    return free;
  }
};

TEST_F(ReceiptClaimsOnAServer, AnotherConnectionsClaimKeepsThisWorkstationOut) {
  const std::string dir = data_->dir();
  int claimed[2], done[2];
  ASSERT_EQ(::pipe(claimed), 0);
  ASSERT_EQ(::pipe(done), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    // Workstation 1, a process with its own connection and its own workstation lock.
    host::DataSetClose();
    char answer = 'n';
    std::string why;
    if (host::DataSetOpen(dir) == host::kStatusOk) {
      host::LocksOpen(dir);
      if (host::StationLockTake(1, why)) {
        host::StationSet(1);
        InitIC(4);
        host::Status status = host::kStatusOk;
        InitTRC(true, status, Perm, Screen);
        if (status == host::kStatusOk) {
          AddClaimRecord(Screen);
          host::ScriptRun run("snap Enter");
          // The check and the claim in one transaction, as the program makes them.
          if (ICTransBegin() == host::kStatusOk && CheckReceiptFree(1, Perm)) {
            ClaimReceipt(Screen, 1);
            if (ICTransCommit() == host::kStatusOk) answer = 'y';
          }
        }
      }
    }
    (void)!::write(claimed[1], &answer, 1);
    char end = 0;
    (void)!::read(done[0], &end, 1);
    answer = 'n';
    if (ICTransBegin() == host::kStatusOk) {
      ReleaseReceipt(Screen);
      if (ICTransCommit() == host::kStatusOk) answer = 'y';
    }
    (void)!::write(claimed[1], &answer, 1);
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(claimed[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');

  Start(true, 2);
  std::string shown;
  EXPECT_FALSE(Free(1, shown));
  EXPECT_NE(shown.find("Receipt is being changed at workstation 1"), std::string::npos) << shown;

  // Workstation 1 gives it back; now this one may have it.
  (void)!::write(done[1], "x", 1);
  ASSERT_EQ(::read(claimed[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');
  ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(Free(1, shown)) << shown;
  for (int fd : {claimed[0], claimed[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
