/*
 * Checks account equality, order and the "no account" value, and that three separate parts read as
 * the same account.
 */
#include "gls/glmisc.h"

#include <gtest/gtest.h>

namespace {

TEST(GLMisc, Comparisons) {
  GLAccountNo a = GLAccountOf(6100, 0, 0), b = GLAccountOf(6100, 0, 1), none{};
  EXPECT_TRUE(SameAccount(a, GLAccountOf(6100, 0, 0)));
  EXPECT_TRUE(OtherAccount(a, b));
  EXPECT_FALSE(SameAccount(a, b));
  EXPECT_TRUE(NoAccount(none));
  EXPECT_FALSE(HasAccount(none));
  // One non-zero part, even the last, makes it an account.
  EXPECT_TRUE(HasAccount(GLAccountOf(0, 0, 1)));
  EXPECT_LT(CompareAccount(a, b), 0);
  // The first part decides, however large the later ones are.
  EXPECT_GT(CompareAccount(GLAccountOf(2, 0, 0), GLAccountOf(1, 9999, 9999)), 0);
}

TEST(GLMisc, SysInfoPartsReadAsAnAccount) {
  host::U16 parts[3];
  parts[0] = 1000;
  parts[1] = 2;
  parts[2] = 3;
  EXPECT_TRUE(SameAccount(GLAccountOfSys(parts), GLAccountOf(1000, 2, 3)));
}

}  // namespace
