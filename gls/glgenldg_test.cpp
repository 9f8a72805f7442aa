/*
 * Checks the shared handles through a partly failed open, a close and a read after closing, using
 * a temporary data set, and checks that clearing a summary key leaves the other bytes alone.
 */
#include "gls/glgenldg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gls/glfiles.h"
#include "gls/gltestenv.h"

namespace {

TEST(GLFiles, OpenStopsAtTheFirstFailureAndCloseClosesAll) {
  std::vector<host::FileDef> defs = GLFileDefs();
  // GLSUM is second in the list, so both GLBAL keys open before the failure.
  defs.erase(defs.begin() + 1);  // no GLSUM
  TestDataSet data(defs);
  ASSERT_TRUE(data.ok());
  host::Status st;
  OpenGLFiles(st, 1);
  EXPECT_EQ(st, host::kStatusNoFile);

  GLAccount acc{};
  acc.AccountNo = GLAccountOf(6100, 0, 0);
  acc.AccountName = "Freight In";
  AddGLAccount(st, acc);  // the keys opened before the failure stay open
  ASSERT_EQ(st, 0);
  GLAccount byName{};
  // Key 2 folds case, so the capitals find "Freight In".
  byName.AccountName = "FREIGHT IN";
  ReadGLAccountByName(st, 0, byName);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(SameAccount(byName.AccountNo, acc.AccountNo));

  CloseGLFiles(st);
  EXPECT_EQ(st, 0);
  ReadGLAccount(st, 0, acc);
  EXPECT_EQ(st, host::kStatusNotOpen);
}

TEST(GLFiles, ClearGLSumKeyClearsOnlyTheKey) {
  GLSummary s;
  // A non-zero fill makes any cleared byte show.
  std::memset(&s, 0x5A, sizeof s);
  ClearGLSumKey(s);
  EXPECT_EQ(s.SumKey[0], 0);
  EXPECT_EQ(s.SumKey[21], 0);
  EXPECT_EQ(s.Ledger22[0], 0x5A);
}

}  // namespace
