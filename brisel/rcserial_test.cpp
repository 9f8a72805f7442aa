// Serial numbers of receipt lines keyed headless into the brisel executable: the serial field
// in its two forms and the window of thirty slots a block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brisel/rclines_testing.h"

namespace {

using namespace brtest;

TEST_F(ReceiptLinesRun, ThirtyFivePiecesFillOneBlockAndFiveSlotsOfTheNext) {
  Create();
  // The window is asked for (Y on the serial field) and every piece numbered with Enter.
  std::string keys = kReceiptOfVendor100 + ItemLine("DRILL-18V", "35") + "Enter\n";
  for (int i = 1; i <= 35; ++i) {
    keys += "\"S" + std::to_string(i) + "\" Enter";
    keys += i == 30 || i == 35 ? " snap\n" : "\n";
  }
  keys += "Enter Enter Enter\n" + kStoreAndLeave;  // OK? Y; unit cost, extension
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  // After slot 30 the second block, empty; after its fifth slot the closing question.
  EXPECT_NE(RowOf(Snap(1), 7).find("Received   35"), std::string::npos) << Snap(1);
  EXPECT_NE(RowOf(Snap(1), 8).find("Entered    30"), std::string::npos) << Snap(1);
  EXPECT_NE(RowOf(Snap(1), 9).find("Remaining   5"), std::string::npos) << Snap(1);
  EXPECT_EQ(RowOf(Snap(1), 11).find("S1"), std::string::npos) << Snap(1);
  EXPECT_NE(RowOf(Snap(2), 15).find("S35"), std::string::npos) << Snap(2);
  EXPECT_NE(RowOf(Snap(2), 9).find("Remaining   0"), std::string::npos) << Snap(2);
  std::vector<json> lines = StoredLines();
  ASSERT_EQ(lines.size(), 35u) << Dump("ICRCPTHD");
  for (int i = 0; i < 35; ++i) {
    EXPECT_EQ(lines[i]["SerialNo"], "S" + std::to_string(i + 1));
    EXPECT_EQ(lines[i]["QtyReceived"], 1);
    EXPECT_EQ(lines[i]["Extension"], "70.00");
  }
  EXPECT_EQ(Check(), 0) << checked_;
}

// The rightmost column of slots ends one cell short of the window's right frame: a serial
// number of the full 20 characters edited there scrolls in its cells, the frame stays drawn
// while it is edited and after, and all 20 characters are stored.
TEST_F(ReceiptLinesRun, ASlotOfTheRightmostColumnKeepsTheFrameAndTheWholeNumber) {
  Create();
  const std::string full = "ABCDEFGHIJKLMNOPQRST";
  std::string keys = kReceiptOfVendor100 + ItemLine("DRILL-18V", "21") + "Enter\n";
  for (int i = 1; i <= 20; ++i) keys += "\"S" + std::to_string(i) + "\" Enter\n";
  keys += "\"" + full + "\" snap Enter snap\n";   // slot 21: first of the third column
  keys += "Enter Enter Enter\n" + kStoreAndLeave;  // OK? Y; unit cost, extension
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  // Slot 21 is on screen row 11 from column 59, the window's right frame in column 78: while
  // it is edited the slot shows the last 19 characters, then the first 19.
  const std::string left = " │    S1                        S11                       ";
  EXPECT_EQ(RowOf(Snap(1), 11), left + full.substr(1) + "│") << Snap(1);
  EXPECT_EQ(RowOf(Snap(2), 11), left + full.substr(0, 19) + "│") << Snap(2);
  std::vector<json> lines = StoredLines();
  ASSERT_EQ(lines.size(), 21u) << Dump("ICRCPTHD");
  EXPECT_EQ(lines[20]["SerialNo"], full);
  EXPECT_EQ(Check(), 0) << checked_;
}

TEST_F(ReceiptLinesRun, OnePieceTakesItsNumberInTheLineSeveralAskForTheWindow) {
  Create();
  std::string keys = kReceiptOfVendor100 + ItemLine("DRILL-18V", "1") + "snap\n" +
                     "\"SN-1\" Enter snap Up Up \"-3\" Enter snap\n" +
                     "Enter snap Esc \"Y\" Enter\n" +  // the window, left without storing
                     "Enter Enter\n" + kStoreAndLeave;
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  EXPECT_EQ(RowOf(Snap(1), 9), "      Serial No unknown                          Unit Cost"
                               "                 70.00")
      << Snap(1);
  EXPECT_EQ(RowOf(Snap(2), 9).substr(0, 36), "      Serial No SN-1                ") << Snap(2);
  EXPECT_EQ(RowOf(Snap(3), 9).substr(0, 36), "      Show Serial Numbers? (Y/N) Y  ") << Snap(3);
  EXPECT_NE(RowOf(Snap(4), 7).find("Returned    3"), std::string::npos) << Snap(4);
  // A return of three pieces whose numbers were not typed.
  std::vector<json> lines = StoredLines();
  ASSERT_EQ(lines.size(), 3u) << Dump("ICRCPTHD");
  for (const json& line : lines) {
    EXPECT_EQ(line["QtyReceived"], -1);
    EXPECT_EQ(line["SerialNo"], "unknown");
    EXPECT_EQ(line["Extension"], "-70.00");
  }
  EXPECT_EQ(Check(), 0) << checked_;
}

}  // namespace
