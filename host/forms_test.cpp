// Form engine: every format typed, refused and shown, masks, moves, and the previous value
// shown again after FieldPut.
#include "host/forms.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/dates.h"
#include "host/decimal.h"
#include "host/status.h"
#include "host/sysinfo.h"
#include "host/testing/term_testing.h"

namespace host {
namespace {

// A small form with one field of every editable format, in rows 3 to 14.
struct Values {
  PStr<10> text;
  Decimal10 amount;
  DateField date;
  Decimal10 price;
  uint8_t yesNo;
  uint8_t account[6];
  PStr<1> choice;
  I32 number;
  I16 line;
  I32 qty;
  uint8_t ok;
  I16 shown;
};

constexpr const char* kChoices = "I=Invoice,R=Received on Account,V=Void";

struct TestForm {
  LabelEntry labels[12];
  FieldEntry fields[12];
  ValueEntry values[12];
  ScreenBlock block{};
  Values cur{};
  Values prev{};

  TestForm() {
    static const char* names[12] = {"Text", "Amount", "Date", "Price", "Yes/No", "Account",
                                    "Type", "Number", "Line", "Qty", "OK? (Y/N)", "Shown"};
    static const uint8_t formats[12] = {1, 2, 3, 5, 6, 8, 10, 12, 13, 17, 18, 0};
    static const uint8_t widths[12] = {10, 10, 8, 9, 1, 14, 20, 6, 3, 6, 1, 4};
    void* curPtr[12] = {&cur.text, &cur.amount, &cur.date, &cur.price, &cur.yesNo, cur.account,
                        &cur.choice, &cur.number, &cur.line, &cur.qty, &cur.ok, &cur.shown};
    void* prevPtr[12] = {&prev.text, &prev.amount, &prev.date, &prev.price, &prev.yesNo,
                         prev.account, &prev.choice, &prev.number, &prev.line, &prev.qty,
                         &prev.ok, &prev.shown};
    for (int i = 0; i < 12; ++i) {
      labels[i] = LabelEntry{2, static_cast<uint8_t>(3 + i), 1, 1,
                             static_cast<uint8_t>(std::strlen(names[i])), 58, names[i]};
      fields[i] = FieldEntry{14, static_cast<uint8_t>(3 + i), 1, widths[i], static_cast<uint16_t>(370 + i),
                             0, formats[i], 0, {}};
      values[i] = ValueEntry{curPtr[i], prevPtr[i]};
    }
    fields[1].Param.Places = 2;
    fields[3].Param.Places = 3;
    fields[6].Param.ChoiceText = kChoices;
    fields[7].Param.Limit32 = 500000;
    fields[8].Param.Limit16 = 500;
    fields[11].Flags = kFieldDisplayOnly;
    block.LabelCountLess1 = 11;
    block.LabelTable = labels;
    block.FieldCountLess1 = 11;
    block.FieldTable = fields;
    block.ValueTable = values;
  }
  ~TestForm() { FormForget(block); }
};

// The field's text on the current screen (columns 14 to 14 + width - 1 of its row).
std::string Shown(const TestForm& f, int field) {
  const FieldEntry& e = f.fields[field];
  std::string row = Screen().RowText(e.Row);
  return row.substr(e.Column - 1, e.Width);
}

TEST(FormsTest, ScreenBeginDrawsLabelsAndFieldsAndRefusesABlockWithoutLabelTexts) {
  ScriptRun run("");
  TestForm f;
  f.cur.text.assign("abc");
  f.cur.amount = DecimalOf(-3);
  f.cur.date = DateOf(2026, 12, 22);
  f.cur.yesNo = 1;
  f.cur.choice.assign("R");
  f.cur.number = 4711;
  f.cur.shown = 12;
  uint16_t status = 99;
  ScreenBegin(status, f.block);
  ASSERT_EQ(status, kStatusOk);
  EXPECT_EQ(RowNow(3), " Text        abc");
  EXPECT_EQ(RowNow(4), " Amount           -3.00");
  EXPECT_EQ(RowNow(5), " Date        12/22/26");
  EXPECT_EQ(RowNow(7), " Yes/No      Y");
  EXPECT_EQ(RowNow(8), " Account");
  EXPECT_EQ(RowNow(9), " Type        R Received on Accoun");
  EXPECT_EQ(RowNow(10), " Number        4711");
  EXPECT_EQ(RowNow(14), " Shown         12");

  TestForm g;
  g.labels[4].Text = nullptr;
  Screen().Clear();
  ScreenBegin(status, g.block);
  EXPECT_EQ(status, kStatusBadArgument);
  EXPECT_EQ(RowNow(3), "");
}

// The whole screen of the form with its title and function-key line, as a snapshot shows it.
const char* const kGoldenForm[25] = {
    " TEST                                 demo                       Date: 12/22/26",
    "",
    " Text        abc",
    " Amount      1234567.89",
    " Date        12/22/26",
    " Price          -0.500",
    " Yes/No      Y",
    " Account     6100-20-3",
    " Type        V Void",
    " Number           0",
    " Line          3",
    " Qty            -12",
    " OK? (Y/N)   N",
    " Shown         -7",
    "", "", "", "", "", "", "", "", "", "",
    " F5:Del Line  F7:Batch",
};

TEST(FormsTest, GoldenScreenOfAFormWithTitleAndFunctionKeyLine) {
  ScriptRun run("snap");
  TestForm f;
  f.cur.text.assign("abc");
  DecimalFromScaled(123456789, 2, f.cur.amount);
  f.cur.date = DateOf(2026, 12, 22);
  DecimalFromScaled(-5, 1, f.cur.price);
  f.cur.yesNo = 1;
  uint8_t acct[6] = {0xD4, 0x17, 20, 0, 3, 0};  // 6100-20-3
  std::memcpy(f.cur.account, acct, 6);
  f.cur.choice.assign("V");
  f.cur.line = 3;
  f.cur.qty = -12;
  f.cur.shown = -7;
  const uint16_t noAccount[3] = {0, 0, 0};
  SysInfoSet("", DateOf(2026, 12, 22), noAccount);
  TitleContextSet("test", "demo");
  TitleShow(1, "Date");
  KeyLabel(5, 20, "F5:Del Line");
  KeyLabel(7, 6, "F7:Batch");
  uint16_t status;
  ScreenBegin(status, f.block);
  ASSERT_EQ(status, kStatusOk);
  int16_t key;
  EXPECT_THROW(FieldEdit(f.block, 0, key), ScriptEnded);
  std::string golden;
  for (const char* line : kGoldenForm) {
    std::string l = line;
    l.resize(80, ' ');
    golden += l + "\n";
  }
  EXPECT_EQ(run.Snap(1), golden);
}

TEST(FormsTest, ATitleTextOfAnyLengthLeavesTheDateAtTheRightEnd) {
  const uint16_t noAccount[3] = {0, 0, 0};
  SysInfoSet("", DateOf(2026, 12, 22), noAccount);
  TitleContextSet("tavro", "/data/demo");
  for (size_t n = 0; n <= 80; ++n) {
    std::string text(n, 'x');
    TitleShow(1, text);
    std::string row = Screen().RowText(1);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_TRUE(row.ends_with("12/22/26")) << n;
    if (n > 60) continue;
    EXPECT_TRUE(row.starts_with(" TAVRO")) << n << ": " << row;
    EXPECT_TRUE(row.ends_with(n == 0 ? "12/22/26" : text + ": 12/22/26")) << n << ": " << row;
    if (n <= 40) {
      EXPECT_NE(row.find("/data/demo"), std::string::npos) << n << ": " << row;
    }
  }
}

struct TypingCase {
  int field;
  const char* keys;   // key script for one FieldEdit
  int16_t key;        // key code that ended it
  const char* shown;  // the field's text afterwards
};

// Each case starts from an empty form; the field shows the value written into the variable.
const TypingCase kTyping[] = {
    {0, R"("hello" Enter)", 0, "hello     "},
    {0, R"("hello world!" Enter)", 0, "hello worl"},          // cut at the width
    {0, R"("abc" Left Left "X" Enter)", 0, "aXbc      "},     // at the cursor after Left
    {0, R"("abc" Backspace "d" Tab)", 2, "abd       "},
    {0, R"("abc" Left Left Delete Enter)", 0, "ac        "},
    {0, R"("abc" Left Left Insert "XY" Enter)", 0, "aXY       "},  // overwrite
    {1, R"("12.5" Enter)", 0, "     12.50"},
    {1, R"("-3" Enter)", 0, "     -3.00"},
    {1, R"("1.239" Enter)", 0, "      1.23"},   // a third place is refused
    {1, R"("1a-2" Enter)", 0, "     12.00"},    // letters and a later sign are refused
    {2, R"("12/25/26" Enter)", 0, "12/25/26"},
    {2, R"("122526" Up)", 1, "12/25/26"},
    {2, R"("1/2/2027" Enter)", 0, "01/02/27"},
    {2, R"("12/17/2026" Enter)", 0, "12/17/26"},  // ten characters in a field of 8
    {2, R"("12/17/20266" Enter)", 0, "12/17/26"},  // an eleventh is refused
    {3, R"(".125" Enter)", 0, "    0.125"},
    {4, R"("y" Enter)", 0, "Y"},
    {4, R"("x" "n" Enter)", 0, "N"},
    {5, R"("6100" Enter)", 0, "6100-0-0      "},
    {5, R"("6100-20-3" Enter)", 0, "6100-20-3     "},
    {6, R"("r" Enter)", 0, "R Received on Accoun"},
    {6, R"("z" "v" Enter)", 0, "V Void              "},
    {7, R"("4711" Enter)", 0, "  4711"},
    {7, R"("12x34" PgDn)", 13, "  1234"},
    {8, R"("42" Enter)", 0, " 42"},
    {9, R"("-17" Enter)", 0, "   -17"},
    {9, R"("1-7" Enter)", 0, "    17"},
    {10, R"("Y" Enter)", 0, "Y"},
    {0, R"(Home)", 11, "          "},
    {0, R"(End)", 12, "          "},
    {0, R"(PgUp)", 14, "          "},
    {0, R"(F2)", 26, "          "},
};

TEST(FormsTest, EachFormatTakesWhatFitsAndRefusesTheRest) {
  for (const TypingCase& c : kTyping) {
    SCOPED_TRACE(std::string("field ") + std::to_string(c.field) + ": " + c.keys);
    ScriptRun run(c.keys);
    TestForm f;
    uint16_t status;
    ScreenBegin(status, f.block);
    int16_t key = -1;
    FieldEdit(f.block, static_cast<int16_t>(c.field), key);
    EXPECT_EQ(key, c.key);
    std::string shown = Shown(f, c.field);
    EXPECT_EQ(shown.substr(0, std::strlen(c.shown)), c.shown);
  }
}

// Values that do not parse or lie above the limit keep the cursor in the field: the edit goes
// on, and Escape then leaves the variable as it was.
const TypingCase kRefused[] = {
    {2, R"("13/45/26" Enter snap Esc)", 3, "12/22/26"},
    {2, R"("1225" Enter snap Esc)", 3, "12/22/26"},
    {5, R"("12345" Enter snap Esc)", 3, "1-2-3"},
    {5, R"("1-2-3-4" Enter snap Esc)", 3, "1-2-3"},
    {7, R"("500001" Enter snap Esc)", 3, "     7"},
    {8, R"("501" Enter snap Esc)", 3, "  7"},
    {9, R"("-" Enter snap Esc)", 3, "     7"},
};

TEST(FormsTest, RefusedValuesKeepTheCursorInTheFieldAndEscapeKeepsTheVariable) {
  for (const TypingCase& c : kRefused) {
    SCOPED_TRACE(std::string("field ") + std::to_string(c.field) + ": " + c.keys);
    ScriptRun run(c.keys);
    TestForm f;
    f.cur.date = DateOf(2026, 12, 22);
    uint8_t acct[6] = {1, 0, 2, 0, 3, 0};
    std::memcpy(f.cur.account, acct, 6);
    f.cur.number = 7;
    f.cur.line = 7;
    f.cur.qty = 7;
    Values before = f.cur;
    uint16_t status;
    ScreenBegin(status, f.block);
    int16_t key = -1;
    FieldEdit(f.block, static_cast<int16_t>(c.field), key);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(std::memcmp(&before, &f.cur, sizeof before), 0);
    EXPECT_EQ(Shown(f, c.field).substr(0, std::strlen(c.shown)), c.shown);
    // Still editing at the snap: the typed text is on view, the cursor in the field.
    EXPECT_NE(run.Output().find("--- snap 1"), std::string::npos);
  }
}

// A text longer than its field scrolls inside the field's cells while it is typed.
TEST(FormsTest, ADateTypedInFullScrollsInsideItsField) {
  ScriptRun run(R"("12/17/2026" snap Left Left Left Left Left Left Left Left Left Left snap Enter)");
  TestForm f;
  uint16_t status;
  ScreenBegin(status, f.block);
  int16_t key = -1;
  FieldEdit(f.block, 2, key);
  auto trimmed = [](std::string row) { return row.erase(row.find_last_not_of(' ') + 1); };
  EXPECT_EQ(trimmed(run.SnapRow(1, 5)), " Date        /17/2026");
  EXPECT_EQ(trimmed(run.SnapRow(2, 5)), " Date        12/17/20");
  EXPECT_EQ(f.cur.date, DateOf(2026, 12, 17));
  EXPECT_EQ(RowNow(5), " Date        12/17/26");
}

TEST(FormsTest, EnterOnAnUntouchedFieldKeepsItsValueAndTheFirstCharacterReplacesIt) {
  ScriptRun run(R"(Enter "9" Enter)");
  TestForm f;
  f.cur.number = 123;
  f.cur.amount = DecimalOf(5);
  uint16_t status;
  ScreenBegin(status, f.block);
  int16_t key;
  FieldEdit(f.block, 7, key);
  EXPECT_EQ(f.cur.number, 123);
  FieldEdit(f.block, 1, key);
  EXPECT_TRUE(f.cur.amount == DecimalOf(9));
}

TEST(FormsTest, ARejectedFieldShowsItsPreviousValueAfterFieldPut) {
  ScriptRun run(R"("99" Enter snap)");
  TestForm f;
  f.cur.number = 12;
  f.prev.number = 12;
  uint16_t status;
  ScreenBegin(status, f.block);
  int16_t key;
  FieldEdit(f.block, 7, key);
  ASSERT_EQ(f.cur.number, 99);
  EXPECT_EQ(Shown(f, 7), "    99");
  // The program rejects the value: it copies the previous value back and shows the field.
  f.cur.number = f.prev.number;
  FieldPut(f.block, 0);
  EXPECT_EQ(Shown(f, 7), "    12");
  f.cur.text.assign("zz");
  FieldPut(f.block, 0);
  EXPECT_EQ(Shown(f, 0), "zz        ");
}

TEST(FormsTest, FieldNextSkipsDisplayOnlyAndMaskedFieldsAndWraps) {
  ScriptRun run("");
  TestForm f;
  uint16_t status;
  ScreenBegin(status, f.block);
  int16_t n = 9;
  FieldNext(f.block, n, 0);
  EXPECT_EQ(n, 10);
  FieldNext(f.block, n, 2);  // 11 is display-only: wraps to 0
  EXPECT_EQ(n, 0);
  FieldNext(f.block, n, 1);
  EXPECT_EQ(n, 10);
  // Skip fields 1 and 8; hide labels 0 and 9.
  uint8_t skipped[2] = {0x40, 0x80};
  uint8_t hidden[2] = {0x80, 0x40};
  FieldMask(f.block, skipped, hidden);
  n = 0;
  FieldNext(f.block, n, 0);
  EXPECT_EQ(n, 2);
  n = 7;
  FieldNext(f.block, n, 2);
  EXPECT_EQ(n, 9);
  FieldNext(f.block, n, 1);
  EXPECT_EQ(n, 7);
  FieldNext(f.block, n, 11);
  EXPECT_EQ(n, 0);
  FieldNext(f.block, n, 12);
  EXPECT_EQ(n, 10);
  FieldNext(f.block, n, 13);  // not a move key
  EXPECT_EQ(n, 10);
  EXPECT_EQ(RowNow(3), "");
  EXPECT_EQ(RowNow(12), std::string(18, ' ') + "0");
  EXPECT_EQ(RowNow(4), " Amount            0.00");
  // A skipped field is not edited: FieldEdit answers 2 at once without reading a key.
  int16_t key = -1;
  FieldEdit(f.block, 1, key);
  EXPECT_EQ(key, 2);
  // Clearing the masks draws the labels again.
  FieldMask(f.block, nullptr, nullptr);
  EXPECT_EQ(RowNow(3), " Text");
}

TEST(FormsTest, ABlockOfSeveralScreensShowsTheScreenOfTheFieldBeingEdited) {
  ScriptRun run(R"("7" Enter snap)");
  TestForm f;
  f.labels[11].Row = 24 + 5;  // label "Shown" on screen 2, row 5
  f.fields[9].Row = 24 + 5;   // field Qty on screen 2, row 5
  uint16_t status;
  ScreenBegin(status, f.block);
  EXPECT_EQ(RowNow(12), " Qty");  // label 9 stays on screen 1
  int16_t key;
  FieldEdit(f.block, 9, key);
  EXPECT_EQ(f.cur.qty, 7);
  EXPECT_EQ(RowNow(5), " Shown            7");
  EXPECT_EQ(RowNow(3), "");
}

TEST(FormsTest, FunctionKeysGiveTheirLabelledCodesAndUnlabelledOnesAreIgnored) {
  ScriptRun run(R"("ab" F9 snap F5 F7)");
  TestForm f;
  KeyLineBegin();
  KeyLabel(5, 20, "F5:Del Line");
  KeyLabel(7, 6, "F7:Batch");
  uint16_t status;
  ScreenBegin(status, f.block);
  int16_t key;
  FieldEdit(f.block, 0, key);
  EXPECT_EQ(key, 20);
  EXPECT_EQ(f.cur.text.str(), "ab");  // the typed value is written for a function key
  KeyDisable(2);
  EXPECT_THROW(FieldEdit(f.block, 0, key), ScriptEnded);  // F7 is ignored now
  EXPECT_EQ(run.SnapRow(1, 25), " F5:Del Line  F7:Batch" + std::string(58, ' '));
  EXPECT_EQ(run.SnapRow(0, 25), std::string(80, ' '));  // disabled keys are not drawn
}

}  // namespace
}  // namespace host
