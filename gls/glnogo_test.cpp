// Change-conflict messages: their windows and lines, and the screen restored after them.
#include "gls/glnogo.h"

#include <gtest/gtest.h>

#include "host/testing/term_testing.h"

using namespace host;

namespace {

// The screen column (1-based) at which text begins on row `row` of snap n; 0 when it is not
// there. Snaps are UTF-8 (the frame's lines take several bytes), so columns count
// characters.
int ColumnOf(const ScriptRun& run, int n, int row, std::string_view text) {
  std::string s = run.SnapRow(n, row);
  size_t at = s.find(text);
  if (at == std::string::npos) return 0;
  int col = 1;
  for (size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++col;
  return col;
}

// The character cell (1-based column) of a row of snap n is not blank.
bool Drawn(const ScriptRun& run, int n, int row, int col) {
  std::string s = run.SnapRow(n, row);
  int c = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (++c == col) return s[i] != ' ';
  }
  return false;
}

TEST(NumberTaken, ReceiptNumberWindowSpansColumns18To62) {
  int16_t left = 0;
  int16_t right = 0;
  NumberTakenWindow(7, 6, left, right);
  EXPECT_EQ(left, 18);
  EXPECT_EQ(right, 62);
  ScriptRun run("snap Enter snap");
  NumberTakenMessage(true, "", "Receipt", "Number");
  EXPECT_TRUE(Drawn(run, 1, 4, 18));
  EXPECT_TRUE(Drawn(run, 1, 4, 62));
  EXPECT_FALSE(Drawn(run, 1, 4, 17));
  EXPECT_FALSE(Drawn(run, 1, 4, 63));
  EXPECT_EQ(ColumnOf(run, 1, 5, "While you were adding this Receipt,"), 20);
  EXPECT_EQ(ColumnOf(run, 1, 6, "someone else used this Receipt Number."), 20);
  EXPECT_EQ(ColumnOf(run, 1, 8, "You must enter another Receipt Number."), 20);
  // The screen is restored once the key is taken.
  try {
    TitleClear();
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(run.SnapRow(2, 4), std::string(80, ' '));
}

TEST(NumberTaken, SystemAssignedNumberIsShown) {
  ScriptRun run("snap Enter");
  NumberTakenMessage(false, "1234", "Receipt", "Number");
  EXPECT_EQ(ColumnOf(run, 1, 6, "the system assigned the Receipt Number"), 20);
  EXPECT_EQ(ColumnOf(run, 1, 7, "to someone else."), 20);
  EXPECT_EQ(ColumnOf(run, 1, 9, "The new system assigned Number for this"), 20);
  EXPECT_EQ(ColumnOf(run, 1, 10, "Receipt is 1234 ."), 20);
}

TEST(ItemConflict, DeletedAndChangedTexts) {
  ScriptRun run("snap Enter snap Enter");
  ItemConflictMessage(true);
  ItemConflictMessage(false);
  EXPECT_EQ(ColumnOf(run, 1, 5, "The item has been deleted for which"), 19);
  EXPECT_EQ(ColumnOf(run, 1, 6, "you are making changes."), 19);
  EXPECT_TRUE(Drawn(run, 1, 10, 17));  // bottom frame of (17, 4, 63, 10)
  EXPECT_FALSE(Drawn(run, 1, 11, 17));
  EXPECT_EQ(ColumnOf(run, 2, 5, "An entry has been made that affects"), 18);
  EXPECT_EQ(ColumnOf(run, 2, 8, "for this item."), 18);
}

TEST(RecordChanged, TextStartsAtTheCentringColumn) {
  ScriptRun run("snap Enter snap Enter");
  RecordChangedMessage("vendor", true);  // w = (39 - 6) / 2 = 16
  RecordChangedMessage(std::string(45, 'x'), false);  // w below 1: 2
  EXPECT_EQ(ColumnOf(run, 1, 5, "The vendor had been deleted"), 25);
  EXPECT_EQ(ColumnOf(run, 1, 6, "while you were making changes."), 25);
  EXPECT_EQ(ColumnOf(run, 1, 8, "You need to re-enter your changes."), 25);
  EXPECT_EQ(ColumnOf(run, 2, 5, "The xxx"), 11);
}

}  // namespace
