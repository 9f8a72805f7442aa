/*
 * Checks the life of the status file handle: a read opens the file on demand, a close resets the
 * handle to 0, and a failed open leaves it at 0. The handle is global, so the first test closes it
 * before it ends.
 */
#include "aps/apstatus.h"

#include <gtest/gtest.h>

#include "gls/gltestenv.h"
#include "ics/icfiledefs.h"

namespace {

TEST(APStatusFile, GivesTheDefaultAccount) {
  TestDataSet data({*ICFileDef("APStatus")});
  ASSERT_TRUE(data.ok());
  APStatus rec{};
  rec.APDiscountAccount = GLAccountOf(5300, 0, 0);
  ASSERT_EQ(PutRecordZero("APStatus", rec), 0);
  APStatus got{};
  host::Status st;
  ReadAPStatus(got, st);  // opens the file itself
  EXPECT_EQ(st, 0);
  EXPECT_NE(APStatusHandle, 0);
  EXPECT_TRUE(SameAccount(got.APDiscountAccount, GLAccountOf(5300, 0, 0)));
  CloseAPStatus(st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(APStatusHandle, 0);
}

TEST(APStatusMissing, FailedOpenLeavesTheHandleZero) {
  // An empty data set, so the open finds no file.
  TestDataSet data({});
  ASSERT_TRUE(data.ok());
  host::Status st;
  OpenAPStatus(st);
  EXPECT_EQ(st, host::kStatusNoFile);
  EXPECT_EQ(APStatusHandle, 0);
}

}  // namespace
