#include "ars/arselcid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CustNamePattern, Table) {
  struct {
    std::string text, want;
  } cases[] = {
      {"SM", "SM*"},
      {"SMITH, JOHN", "SMITH*"},
      {"SMITH, J", "SMITH*"},
      {",SMITH", ",SMITH*"},  // a comma first: nothing cut
      {"SM*TH", "SM*TH"},
      {std::string(45, 'X'), std::string(39, 'X') + "*"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CustNamePattern(host::Str80::of(c.text)).str(), c.want) << c.text;
}

}  // namespace
