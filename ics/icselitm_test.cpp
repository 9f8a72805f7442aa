// Tests of ICSELITM: the item list by ID over the typed pattern's key range.
#include "ics/icselitm.h"

#include <gtest/gtest.h>

#include "ics/ictestdata.h"

using namespace host;

namespace {

// Runs the item ID list on four items, with keys fed by ScriptRun, to pin down where a pattern's
// range begins and ends, what the screen shows and which result each way out gives. SetUp adds the
// items to file 2; the tests then start from a record made by Typed.
class SelectItemTest : public ICDataTest {
 protected:
  void SetUp() override {
    ICDataTest::SetUp();
    Open(2, 2);
    for (auto [id, description] : {std::pair{"DRILL-18V", "Cordless drill"},
                                   std::pair{"HAMMER-16", "Claw hammer 16 oz"},
                                   std::pair{"HAMMER-20", "Claw hammer 20 oz"},
                                   std::pair{"SAW", "SMITH hand saw"}}) {
      ICMasterRecord r;
      ClearRecord(r);
      r.ItemID = id;
      r.ItemDescription = description;
      AddICMaster(r, 1);
    }
  }
  // Clears the whole record and sets just the item ID, the field from which SelectItemByID takes
  // the range.
  ICMasterRecord Typed(const char* pattern) {
    ICMasterRecord r;
    ClearRecord(r);
    r.ItemID = pattern;
    return r;
  }
};

TEST_F(SelectItemTest, PatternPicksWithinItsRange) {
  const struct {
    const char* pattern;
    const char* keys;
    const char* picked;
  } cases[] = {
      {"HAM*", "Enter", "HAMMER-16"},
      {"HAM*", "Down Enter", "HAMMER-20"},
      {"HAM*", "Down Down Down Enter", "HAMMER-20"},  // the range ends at HAMMER-20
      {"*", "End Enter", "SAW"},
      {"SAW", "Enter", "SAW"},                        // without "*": that ID alone
  };
  // "HAM*" covers just the two hammers: Enter takes HAMMER-16, and of three Downs the second and
  // third have nowhere to go. With "*", End reaches SAW, the last of the four IDs.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.keys);
    ScriptRun run(c.keys);
    ICMasterRecord r = Typed(c.pattern);
    uint8_t result = 9;
    SelectItemByID(result, r);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(r.ItemID.str(), c.picked);
  }
}

TEST_F(SelectItemTest, ShowsTheHeaderAndTheItemsOfTheRange) {
  ScriptRun run("snap Esc");
  ICMasterRecord r = Typed("HAM*");
  uint8_t result = 9;
  SelectItemByID(result, r);
  EXPECT_EQ(result, 3);
  std::string snap = run.Snap(1);
  EXPECT_NE(snap.find("Item ID               Description                              Delete"),
            std::string::npos)
      << snap;
  EXPECT_NE(snap.find("HAMMER-20"), std::string::npos) << snap;
  // DRILL-18V sorts before the range and SAW after it, so these two checks cover both bounds.
  EXPECT_EQ(snap.find("DRILL-18V"), std::string::npos) << snap;
  EXPECT_EQ(snap.find("SAW"), std::string::npos) << snap;
}

TEST_F(SelectItemTest, EmptyRangeGives34WithoutAKey) {
  ScriptRun run("");
  // No stored ID begins with ZZ, so there is no row to pick.
  ICMasterRecord r = Typed("ZZ*");
  uint8_t result = 9;
  SelectItemByID(result, r);
  EXPECT_EQ(result, 34);
}

}  // namespace
