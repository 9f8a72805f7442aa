// Tests of ICSELIT2: the item list by description, whose key ignores case.
#include "ics/icselit2.h"

#include <gtest/gtest.h>

#include "ics/ictestdata.h"

using namespace host;

namespace {

// Checks the description list with scripted keys against four items that SetUp adds for each test.
// A test puts a pattern in a cleared record, calls SelectItemByDesc under a ScriptRun and looks at
// result and, after a pick, at the item ID.
class SelectItemByDescTest : public ICDataTest {
 protected:
  void SetUp() override {
    ICDataTest::SetUp();
    Open(2, 2);
    for (auto [id, description] : {std::pair{"HAMMER-16", "Claw hammer"},
                                   std::pair{"NAILS", "small nails"},
                                   std::pair{"SAW", "SMITH hand saw"},
                                   std::pair{"TAPE", "Tape measure"}}) {
      ICMasterRecord r;
      ClearRecord(r);
      r.ItemID = id;
      r.ItemDescription = description;
      AddICMaster(r, 1);
    }
  }
};

TEST_F(SelectItemByDescTest, TypedLettersFindNamesInAnyCase) {
  const struct {
    const char* pattern;
    const char* keys;
    const char* picked;
  } cases[] = {
      {"sm*", "Enter", "NAILS"},
      {"sm*", "Down Enter", "SAW"},
      {"SMI*", "Enter", "SAW"},
      {"smith hand saw", "Enter", "SAW"},
      {"claw*", "Down Enter", "HAMMER-16"},  // one item in the range: Down stays on it
  };
  // With case ignored "small nails" sorts before "SMITH hand saw", so "sm*" opens on NAILS and one
  // Down reaches SAW; "SMI*" leaves NAILS below the range.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.keys);
    ScriptRun run(c.keys);
    ICMasterRecord r;
    ClearRecord(r);
    r.ItemDescription = c.pattern;
    // Starts at a value no case expects, so the check shows that the call set it.
    uint8_t result = 9;
    SelectItemByDesc(result, r);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(r.ItemID.str(), c.picked);
  }
}

TEST_F(SelectItemByDescTest, EscapeGives3) {
  ScriptRun run("Esc");
  ICMasterRecord r;
  ClearRecord(r);
  r.ItemDescription = "*";
  uint8_t result = 9;
  SelectItemByDesc(result, r);
  EXPECT_EQ(result, 3);
}

}  // namespace
