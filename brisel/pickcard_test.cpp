// Tests of the scrolling list of numbered items.
#include "brisel/pickcard.h"

#include <gtest/gtest.h>

#include <string>

#include "host/testing/term_testing.h"
#include "host/windows.h"

namespace {

// Runs PickCard on scripted keys over 30 items in a window of five rows, and checks both the
// values returned and the rows drawn. This function makes the item texts that the second test
// looks for on the screen.
std::string Item(int16_t n) { return "item " + std::to_string(n); }

TEST(PickCard, KeysMoveTheCursorOverTheItems) {
  struct Case {
    const char* keys;
    int16_t position;
  } cases[] = {
      {"Enter", 1},
      {"Down Down Enter", 3},
      {"Up Enter", 1},  // nothing above the first
      {"PgDn PgDn Up Enter", 10},
      {"End Enter", 30},
      {"End Down Enter", 30},  // nothing below the last
      {"End PgUp Enter", 25},
      {"End Home Enter", 1},
  };
  // Pages move by the five rows shown: PgDn PgDn Up goes from 1 to 6, 11 and 10, and End PgUp from
  // 30 to 25.
  for (const Case& c : cases) {
    host::ScriptRun run(c.keys);
    host::WinOpen(10, 5, 40, 12);
    host::WinGoto(2, 2);
    // Starting from -1 shows that PickCard itself set the 0 expected below.
    int16_t position = -1;
    int16_t result = -1;
    PickCard(5, 20, 30, Item, position, result);
    host::WinClose();
    EXPECT_EQ(result, 0) << c.keys;
    EXPECT_EQ(position, c.position) << c.keys;
  }
}

TEST(PickCard, ShowsAWindowOfItemsAndEndsOnAnyOtherKey) {
  host::ScriptRun run("snap End snap Esc");
  host::WinOpen(10, 5, 40, 12);
  host::WinGoto(2, 2);
  int16_t position = -1;
  int16_t result = -1;
  PickCard(5, 20, 30, Item, position, result);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(position, 0);
  auto shows = [&](int snap, int row, const std::string& text) {
    return run.SnapRow(snap, row).find(text) != std::string::npos;
  };
  // The window opens at row 5 and the list at its row 2, so item 1 is on screen row 6.
  EXPECT_TRUE(shows(1, 6, "item 1              ")) << run.Snap(1);
  EXPECT_TRUE(shows(1, 10, "item 5"));
  EXPECT_FALSE(shows(1, 11, "item"));  // five rows only
  EXPECT_TRUE(shows(2, 6, "item 26"));
  EXPECT_TRUE(shows(2, 10, "item 30"));
}

}  // namespace
