// Pick lists over a small keyed file: columns of every type, moving and scrolling, picking,
// Escape, an empty range, duplicates, and the full-screen list with a function key.
#include "host/lists.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/dataset.h"
#include "host/testing/dataset_testing.h"
#include "host/dates.h"
#include "host/decimal.h"
#include "host/storage.h"
#include "host/testing/term_testing.h"

namespace host {
namespace {

// offset width field
//   0     11   Code: PStr of 10, key 1
//  11     10   Price: Decimal10
//  21      4   Qty: key 2, duplicates
//  25      4   Date
//  29      1   Flag
//  30      2   Count
//  32      6   Account: three U16
struct Item {
  PStr<10> Code;
  Decimal10 Price;
  I32 Qty;
  DateField Date;
  uint8_t Flag;
  I16 Count;
  U16 Account[3];
};
static_assert(sizeof(Item) == 38);

const ListColumn kColumns[] = {
    {{}, 1, 5, {}}, {{}, 7, 9, {}}, {{}, 17, 4, {}}, {{}, 22, 8, {}},
    {{}, 31, 1, {}}, {{}, 33, 3, {}}, {{}, 37, 12, {}},
};

std::vector<ListColumn> Columns() {
  std::vector<ListColumn> c(std::begin(kColumns), std::end(kColumns));
  const uint16_t offsets[] = {0, 11, 21, 25, 29, 30, 32};
  const uint16_t types[] = {kListText, kListAmount, kListInt32, kListDate, kListFlag, kListInt16, kListAccount};
  for (size_t i = 0; i < c.size(); ++i) {
    c[i].Offset = offsets[i];
    c[i].Type = types[i];
  }
  return c;
}

Item Make(const std::string& code, int qty) {
  Item r{};
  r.Code.assign(code);
  r.Price = DecimalOf(qty);
  DecimalFromScaled(qty * 125, 2, r.Price);
  r.Qty = qty;
  r.Date = DateOf(2026, 1, 1 + qty % 28);
  r.Flag = qty % 2;
  r.Count = static_cast<int16_t>(-qty);
  r.Account[0] = 6100;
  r.Account[1] = static_cast<uint16_t>(qty);
  return r;
}

class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DataSetCreate(TestDataSetName(temp_ / "ds")), kStatusOk);
    FileDef def;
    def.Name = "ITEMS";
    def.RecordLength = sizeof(Item);
    def.Keys = {KeyDef{{KeySegment{0, 11, kSegPText, true}}, true},
                KeyDef{{KeySegment{21, 4, kSegInt, false}}, false}};
    ASSERT_EQ(FileDefine(def), kStatusOk);
    Status st;
    KeyedOpen(st, "ITEMS", 1, kOpenNormal, h_);
    ASSERT_EQ(st, kStatusOk);
    for (int i = 1; i <= 30; ++i) {
      char code[8];
      std::snprintf(code, sizeof code, "A%02d", i);
      Item r = Make(code, i <= 20 ? i : 20);  // qty 20 for A20 to A30: duplicates on key 2
      KeyedAdd(st, h_, &r);
      ASSERT_EQ(st, kStatusOk);
    }
    columns_ = Columns();
  }
  void TearDown() override { DataSetClose(); }

  // Runs the list from low to high code in the window (2, 6, 50, 11): 3 lines.
  uint8_t Pick(const std::string& low, const std::string& high, Item& picked, int16_t key = 1) {
    picked = Make(low, 0);
    Item hi = Make(high, 0);
    if (key == 2) {
      picked.Qty = std::stoi(low);
      hi.Qty = std::stoi(high);
    }
    uint8_t result = 99;
    ListPick("ITEMS", key, 7, "Code  Price     Qty  Date     F Cnt Account", columns_.data(), 2, 6,
             50, 11, &picked, &hi, result);
    return result;
  }

  TestDir temp_{"lists_test."};
  Handle h_ = kNoHandle;
  std::vector<ListColumn> columns_;
};

TEST_F(ListsTest, ShowsTheRangeInColumnsAndPicksTheLineUnderTheCursor) {
  ScriptRun run("snap Down Down snap Enter");
  std::string before = Screen().Text();
  Item picked;
  EXPECT_EQ(Pick("A", "A~", picked), kListPicked);
  EXPECT_EQ(picked.Code.str(), "A03");
  EXPECT_EQ(picked.Qty, 3);
  EXPECT_EQ(Screen().Text(), before);
  EXPECT_EQ(run.SnapRow(1, 6), " ┌───────────────────────────────────────────────┐" + std::string(30, ' '));
  EXPECT_EQ(run.SnapRow(1, 7), " │Code  Price     Qty  Date     F Cnt Account    │" + std::string(30, ' '));
  EXPECT_EQ(run.SnapRow(1, 8), " │A01        1.25    1 01/02/26 Y  -1 6100-1-0   │" + std::string(30, ' '));
  EXPECT_EQ(run.SnapRow(1, 9), " │A02        2.50    2 01/03/26    -2 6100-2-0   │" + std::string(30, ' '));
  EXPECT_EQ(run.SnapRow(1, 10), " │A03        3.75    3 01/04/26 Y  -3 6100-3-0   │" + std::string(30, ' '));
  EXPECT_EQ(run.SnapRow(1, 11), " └───────────────────────────────────────────────┘" + std::string(30, ' '));
}

struct MoveCase {
  const char* keys;
  const char* low;
  const char* high;
  const char* picked;
};

const MoveCase kMoves[] = {
    {"Enter", "A", "A~", "A01"},
    {"Down Down Down Down Enter", "A", "A~", "A05"},       // scrolls at the bottom line
    {"PgDn Enter", "A", "A~", "A04"},                       // a page on, the cursor keeps its row
    {"PgDn PgDn Down Enter", "A", "A~", "A08"},
    {"End Enter", "A", "A~", "A30"},
    {"End Up Up Up Up Enter", "A", "A~", "A26"},            // scrolls at the top line
    {"End PgUp Enter", "A", "A~", "A27"},
    {"End Home Enter", "A", "A~", "A01"},
    {"Up Enter", "A", "A~", "A01"},                         // nothing above the first
    {"End Down Enter", "A", "A~", "A30"},                   // nothing below the last
    {"Down Down Down Down Down Down Enter", "A1", "A1~", "A16"},  // the range A10..A19
    {"End Enter", "A1", "A1~", "A19"},
    {"End Enter", "A05", "A07", "A07"},                     // both ends inclusive
    {R"("x" F3 F5 Enter)", "A", "A~", "A01"},  // other keys, function keys too, do nothing
};

TEST_F(ListsTest, MovesScrollsAndPagesWithinTheRange) {
  for (const MoveCase& c : kMoves) {
    SCOPED_TRACE(std::string(c.keys) + " over " + c.low + ".." + c.high);
    ScriptRun run(c.keys);
    KeyLabel(5, 20, "F5:Delete");
    Item picked;
    EXPECT_EQ(Pick(c.low, c.high, picked), kListPicked);
    EXPECT_EQ(picked.Code.str(), c.picked);
  }
}

TEST_F(ListsTest, WalksThroughDuplicateKeysInTheirOrder) {
  // Key 2 (Qty): A20 to A30 all have 20.
  ScriptRun run("PgDn PgDn PgDn Down Down Enter");
  Item picked;
  EXPECT_EQ(Pick("18", "20", picked, 2), kListPicked);
  EXPECT_EQ(picked.Code.str(), "A29");  // A18 A19 A20 ... A30, three to a page
  ScriptRun back("End Up Up Up Up Up Enter");
  EXPECT_EQ(Pick("18", "20", picked, 2), kListPicked);
  EXPECT_EQ(picked.Code.str(), "A25");
}

TEST_F(ListsTest, EscapeGives3AndAnEmptyRangeGives34LeavingTheRecordAsItWas) {
  ScriptRun run("Down Esc");
  Item picked;
  EXPECT_EQ(Pick("A", "A~", picked), kListEscape);
  EXPECT_EQ(picked.Code.str(), "A");
  std::string before = Screen().Text();
  EXPECT_EQ(Pick("B", "B~", picked), kListEmpty);  // no key is read, nothing is drawn
  EXPECT_EQ(picked.Code.str(), "B");
  EXPECT_EQ(Pick("A31", "A99", picked), kListEmpty);
  EXPECT_EQ(Screen().Text(), before);
  uint8_t result = 0;
  Item hi = Make("Z", 0);
  ListPick("NOSUCH", 1, 7, "", columns_.data(), 2, 6, 50, 11, &picked, &hi, result);
  EXPECT_EQ(result, kListEmpty);
}

TEST_F(ListsTest, TheFullScreenListEndsOnALabelledFunctionKeyWithTheRecordUnderTheCursor) {
  ScriptRun run("Down Down F4 snap F5");
  KeyLineBegin();
  KeyLabel(5, 20, "F5:Delete");
  Item low = Make("A", 0), high = Make("A~", 0);
  uint8_t result = 0;
  ListPickEx(h_, sizeof(Item), 7, " Code", columns_.data(), &low, &high, result);
  EXPECT_EQ(result, 20);
  EXPECT_EQ(low.Code.str(), "A03");
  EXPECT_EQ(run.SnapRow(1, 1).rfind("┌─", 0), 0u);
  EXPECT_EQ(run.SnapRow(1, 2).rfind("│ Code  ", 0), 0u);
  EXPECT_EQ(run.SnapRow(1, 3).rfind("│A01 ", 0), 0u);
  EXPECT_EQ(run.SnapRow(1, 5).rfind("│A03 ", 0), 0u);
  EXPECT_EQ(run.SnapRow(1, 23).rfind("│A21 ", 0), 0u);  // 21 lines from row 3
  EXPECT_EQ(run.SnapRow(1, 24).rfind("└─", 0), 0u);
  EXPECT_EQ(run.SnapRow(1, 25), " F5:Delete" + std::string(70, ' '));
}

struct ActionCase {
  const char* keys;
  const char* low;
  const char* high;
  char action;       // 'd' deletes the record under the cursor, 'k' keeps the file as it
                     // is, both going on; 'e' ends the list
  uint8_t result;
  const char* code;  // the caller's record at the end
};

const ActionCase kActions[] = {
    {"F5 Enter", "A", "A~", 'd', kListPicked, "A02"},          // the record after it
    {"Down Down F5 Up Enter", "A", "A~", 'd', kListPicked, "A02"},
    {"End F5 Enter", "A", "A~", 'd', kListPicked, "A29"},      // the last one left
    {"End F5 Up Enter", "A", "A~", 'd', kListPicked, "A28"},   // the page filled from before
    {"PgDn F5 F5 Enter", "A", "A~", 'd', kListPicked, "A12"},  // the page A10..A30: its top
    {"Down F5 Enter", "A", "A~", 'k', kListPicked, "A02"},    // the cursor stays
    {"Down F5 Esc", "A", "A~", 'd', kListEscape, "A"},         // the record as it came
    {"F5 F5", "A05", "A06", 'd', kListEmpty, "A05"},           // nothing left in the range
    {"Down F5", "A", "A~", 'e', 20, "A02"},                    // the key's code, its record
};

// A labelled function key with an action acts while the list stays drawn, then the list goes
// on over the file as the action left it, or ends when the action says so.
TEST_F(ListsTest, AFunctionKeysActionRunsOverTheListWhichThenFollowsTheFile) {
  for (const ActionCase& c : kActions) {
    SCOPED_TRACE(std::string(c.keys) + " over " + c.low + ".." + c.high);
    ScriptRun run(c.keys);
    KeyLineBegin();
    KeyLabel(5, 20, "F5:Delete");
    Handle other = kNoHandle;
    Status st;
    KeyedOpen(st, "ITEMS", 1, kOpenNormal, other);
    ASSERT_EQ(st, kStatusOk);
    Item low = Make(c.low, 0), high = Make(c.high, 0);
    uint8_t result = 99;
    int acted = 0;
    std::vector<Item> deleted;
    ListPickEx(h_, sizeof(Item), 7, " Code", columns_.data(), &low, &high, result,
               [&](int16_t code) {
                 EXPECT_EQ(code, 20);
                 EXPECT_EQ(RowNow(2).rfind("│ Code  ", 0), 0u);  // the list is on the screen
                 ++acted;
                 if (c.action == 'd') {
                   Item r = low;
                   Status s;
                   KeyedRead(s, other, &r, kReadEqual);
                   if (s == kStatusOk) KeyedDelete(s, other);
                   EXPECT_EQ(s, kStatusOk);
                   deleted.push_back(r);
                 }
                 return c.action != 'e';
               });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(low.Code.str(), c.code);
    EXPECT_GT(acted, 0);
    for (Item& r : deleted) KeyedAdd(st, other, &r);  // the file as it was, for the next case
    KeyedClose(st, other);
  }
}

TEST(ListLineTest, ColumnsOutsideTheRecordAndBadTextLengthsNeverReadPastIt) {
  uint8_t record[6] = {200, 'a', 'b', 'c', 'd', 'e'};  // a length byte beyond the record
  ListColumn columns[2] = {{{}, 1, 10, {}}, {{}, 12, 4, {}}};
  columns[0].Offset = 0;
  columns[0].Type = kListText;
  columns[1].Offset = 4;  // a 32-bit number would need bytes 4 to 7
  columns[1].Type = kListInt32;
  EXPECT_EQ(ListLineText(columns, 2, record, sizeof record, 16), "abcde           ");
}

}  // namespace
}  // namespace host
