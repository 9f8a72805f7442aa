// Tests of ICSELLOC and ICSELSP: the location and salesperson lists.
#include "ics/icselloc.h"

#include <gtest/gtest.h>

#include "ics/icselsp.h"
#include "ics/ictestdata.h"

using namespace host;

namespace {

// Covers two pick lists from one fixture, locations in file 6 and salespersons in file 4, both
// opened and given three records by SetUp. Two tests are tables of a pattern, the keys to play and
// the expected outcome, run through ScriptRun; the third compares the screen with the expected
// header and a location name.
class SelectLocationTest : public ICDataTest {
 protected:
  void SetUp() override {
    ICDataTest::SetUp();
    Open(6, 2);
    Open(4, 1);
    // Numbers follow the order of the IDs: A is 1, W is 2, X is 3.
    int16_t no = 1;
    for (const char* id : {"A", "W", "X"}) {
      ICLocRecord r;
      ClearRecord(r);
      r.LocationNo = no++;
      r.LocationID = id;
      r.LocationName = std::string("Location ") + id;
      r.AllocPct = 60;
      AddICLoc(r);
    }
    for (auto [id, name] : {std::pair{"JD", "Jane Doe"}, std::pair{"OLD", "Former Employee"},
                            std::pair{"RK", "Ravi Kumar"}}) {
      ICSalespRecord r;
      ClearRecord(r);
      r.SalespersonID = id;
      r.SalespersonName = name;
      AddICSalesp(r);
    }
  }
};

TEST_F(SelectLocationTest, LocationsByCode) {
  const struct {
    const char* pattern;
    const char* keys;
    const char* picked;
    int16_t no;
  } cases[] = {
      {"*", "Down Enter", "W", 2},
      {"*", "End Enter", "X", 3},
      {"X", "Enter", "X", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.keys);
    ScriptRun run(c.keys);
    ICLocRecord r;
    ClearRecord(r);
    r.LocationID = c.pattern;
    uint8_t result = 9;
    SelectLocation(result, r);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(r.LocationID.str(), c.picked);
    // The caller never sets LocationNo, so finding 2 beside "W" shows that the stored record was
    // read whole and not just its ID.
    EXPECT_EQ(r.LocationNo, c.no);
  }
}

TEST_F(SelectLocationTest, LocationListShowsItsHeader) {
  ScriptRun run("snap Esc");
  ICLocRecord r;
  ClearRecord(r);
  r.LocationID = "*";
  uint8_t result = 9;
  SelectLocation(result, r);
  EXPECT_EQ(result, 3);
  // The snap was taken before Esc, so it still shows the list although the call has returned.
  std::string snap = run.Snap(1);
  EXPECT_NE(snap.find("ID   Location Trade Name          Delete   WhHouse  Sequence  Alloc Pct"),
            std::string::npos)
      << snap;
  EXPECT_NE(snap.find("Location W"), std::string::npos) << snap;
}

TEST_F(SelectLocationTest, SalespersonsByID) {
  const struct {
    const char* pattern;
    const char* keys;
    // Differs by case, unlike in LocationsByCode, because this table also covers an empty range
    // (34) and Escape (3), where nothing is picked.
    uint8_t result;
    const char* id;
  } cases[] = {
      {"R*", "Enter", 0, "RK"},
      {"*", "Down Enter", 0, "OLD"},
      {"Q*", "", 34, "Q"},  // nothing in range; the record keeps the low key
      {"*", "Esc", 3, ""},
  };
  // In ID order the three are JD, OLD and RK, so "R*" opens on RK and one Down from the top of "*"
  // lands on OLD.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.keys);
    ScriptRun run(c.keys);
    ICSalespRecord r;
    ClearRecord(r);
    r.SalespersonID = c.pattern;
    uint8_t result = 9;
    SelectSalesperson(result, r);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(r.SalespersonID.str(), c.id);
  }
}

}  // namespace
