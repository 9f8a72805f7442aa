#include "ars/armiscf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BuildCustName, Table) {
  const std::string n38(38, 'N'), n37(37, 'N'), n45(45, 'N');
  struct Case {
    std::string name, second;
    int16_t width;
    std::string want;
  } cases[] = {
      {"SMITH", "JOHN", 40, "SMITH, JOHN"},
      {"SMITH", "", 40, "SMITH"},
      {n38, "JOHN", 40, n38},                  // no room for a second part
      {n37, "JOHN", 40, n37 + ", J"},          // room: appended, then cut to the width
      {n45, "", 40, std::string(40, 'N')},     // cut to the width
      {n45, "", 0, std::string(42, 'N')},      // width 0 works as 42
      {n45, "", 50, std::string(42, 'N')},     // width 50 works as 42
      {"SMITH", "JOHN", 8, "SMITH, J"},
      {"AB", "C", 2, "AB"},                    // width below 3: never a second part
  };
  for (const Case& c : cases) {
    host::PStr<42> result;
    BuildCustName(c.name, c.second, result, c.width);
    EXPECT_EQ(result.str(), c.want) << c.name << " / " << c.second << " / " << c.width;
  }
}

TEST(BuildCustName, ResultKeepsToItsMaximum) {
  host::PStr<40> result;  // the counter-ticket program's field
  BuildCustName(std::string(41, 'N'), "X", result, 42);
  EXPECT_EQ(result.str(), std::string(40, 'N'));
}

}  // namespace
