#include "aps/apmisc2.h"

#include <gtest/gtest.h>

namespace {

TEST(APFilePath, UpperCasesTheName) {
  host::Str80 path;
  APFilePath("APVnDes", path);
  EXPECT_EQ(path.str(), "APVNDES");
  APFilePath("../x", path);  // a name that could leave the data set gives no path
  EXPECT_EQ(path.str(), "");
}

}  // namespace
