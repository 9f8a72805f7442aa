// The program's one transaction and its remembered inventory locks.
#include "ics/ictrans.h"

#include <gtest/gtest.h>

#include "host/testing/dataset_testing.h"
#include "host/locks.h"
#include "host/storage.h"
#include "ics/ictesting.h"

using namespace host;

namespace {

TEST(ICTrans, CommitOrAbortWithoutATransactionCallsNoHostService) {
  ICTestDataSet data;
  ASSERT_FALSE(InTransaction);
  // The host refuses a commit or abort outside a transaction; the module never asks.
  EXPECT_EQ(ICTransCommit(), kStatusOk);
  EXPECT_EQ(ICTransAbort(), kStatusOk);
  EXPECT_FALSE(TransActive());
}

TEST(ICTrans, NoNestingOneCommitEndsTwoBegins) {
  ICTestDataSet data;
  EXPECT_EQ(ICTransBegin(), kStatusOk);
  EXPECT_EQ(ICTransBegin(), kStatusOk);
  EXPECT_TRUE(InTransaction);
  EXPECT_TRUE(TransActive());
  EXPECT_EQ(ICTransCommit(), kStatusOk);
  EXPECT_FALSE(InTransaction);
  EXPECT_FALSE(TransActive());
  EXPECT_EQ(ICTransBegin(), kStatusOk);
  EXPECT_EQ(ICTransAbort(), kStatusOk);
  EXPECT_FALSE(TransActive());
}

TEST(ICTrans, AbortUndoesTheWork) {
  FileDef d;
  d.Name = "TSTREC";
  d.Kind = kFileRecord;
  d.RecordLength = 4;
  ICTestDataSet data{{}, {d}};
  Status st = kStatusOk;
  Handle h = kNoHandle;
  RecOpen(st, "TSTREC", h);
  ASSERT_EQ(ICTransBegin(), kStatusOk);
  int32_t recno = 0;
  uint8_t rec[4] = {1, 2, 3, 4};
  RecAdd(st, h, rec, recno);
  ASSERT_EQ(st, kStatusOk);
  ICTransAbort();
  RecRead(st, h, 0, rec);
  EXPECT_EQ(st, kStatusNotFound);
}

TEST(ICLocks, AskingAgainCostsNothingAndUnlockClearsBoth) {
  TestDir temp("ics-locks-");
  const std::string& dir = temp.path();
  LocksOpen(dir);
  EXPECT_TRUE(ICLockKind0());
  EXPECT_TRUE(ICLockKind0Held);
  // With the host's locks gone the host would refuse; a held flag means it is not asked.
  LocksClose();
  EXPECT_TRUE(ICLockKind0());
  EXPECT_FALSE(ICLockKind1());  // not held: the host is asked and refuses
  EXPECT_FALSE(ICLockKind1Held);
  LocksOpen(dir);
  EXPECT_TRUE(ICLockKind1());
  ICUnlockAll();
  EXPECT_FALSE(ICLockKind0Held);
  EXPECT_FALSE(ICLockKind1Held);
  LocksClose();
}

}  // namespace
