#include "gls/glselacc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ListNamePattern, Table) {
  const std::string s45(45, 'A');
  struct {
    std::string text, want;
  } cases[] = {
      {"CASH", "CASH*"},
      {"CA*", "CA*"},
      {"", "*"},
      {s45, std::string(39, 'A') + "*"},  // cut to 40 with "*" as the 40th
      {std::string(40, 'B'), std::string(39, 'B') + "*"},
      {std::string(39, 'C'), std::string(39, 'C') + "*"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListNamePattern(c.text).str(), c.want) << c.text;
}

}  // namespace
