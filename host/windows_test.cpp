// Windows over a form and their restore; positions, margins, clipping; prompts; the
// function-key line; messages with parameters, numbers missing from the file, one key each.
#include "host/windows.h"

#include <gtest/gtest.h>

#include "host/forms.h"
#include "host/keyline.h"
#include "host/messages.h"
#include "host/testing/term_testing.h"

namespace host {
namespace {

// A form with two labels and one field, drawn on rows 3 and 4.
struct SmallForm {
  char nameText[5] = "Name";
  char cityText[5] = "City";
  LabelEntry labels[2] = {{2, 3, 1, 1, 4, 58, nameText}, {2, 4, 1, 1, 4, 58, cityText}};
  FieldEntry fields[1] = {{10, 3, 1, 20, 1, 0, kFmtText, 0, {}}};
  PStr<20> name = PStr<20>::of("Smith");
  PStr<20> prev = name;
  ValueEntry values[1] = {{&name, &prev}};
  ScreenBlock block{1, 0, labels, 0, 0, fields, values};
  ~SmallForm() { FormForget(block); }
};

TEST(WindowsTest, AWindowOverAFormPutsBackWhatLayUnderItWhenItCloses) {
  ScriptRun run("snap");
  SmallForm f;
  uint16_t status;
  ScreenBegin(status, f.block);
  KeyLineBegin();
  KeyLabel(7, 6, "F7:Batch");
  std::string before = Screen().Text();
  WinOpen(5, 2, 30, 6);
  WinWrite("inside");
  WinNewLine();
  WinWrite("second");
  EXPECT_EQ(RowNow(2), "    ┌────────────────────────┐");
  EXPECT_EQ(RowNow(3), " Nam│inside                  │");
  EXPECT_EQ(RowNow(4), " Cit│second                  │");
  EXPECT_EQ(RowNow(6), "    └────────────────────────┘");
  // A second window over the first; closing it shows the first again.
  std::string withOne = Screen().Text();
  WinOpen(20, 4, 40, 4);
  WinWrite("top window that is longer than its width");
  EXPECT_EQ(RowNow(3), " Nam│inside       ┌─────────────────────┐");
  EXPECT_EQ(RowNow(4), " Cit│second       │top window that is lo│");
  EXPECT_EQ(RowNow(5), "    │             └─────────────────────┘");
  WinClose();
  EXPECT_EQ(Screen().Text(), withOne);
  WinClose();
  EXPECT_EQ(Screen().Text(), before);
  WinClose();  // none open: nothing happens
  EXPECT_EQ(Screen().Text(), before);
}

TEST(WindowsTest, OneLineWindowsHaveTheirFrameAroundAndTextClippedAtTheEdge) {
  ScriptRun run("");
  WinOpen(10, 5, 19, 5);
  WinWrite("0123456789ABC");
  EXPECT_EQ(RowNow(4), "        ┌──────────┐");
  EXPECT_EQ(RowNow(5), "        │0123456789│");
  EXPECT_EQ(RowNow(6), "        └──────────┘");
  WinGoto(4, 1);
  WinWriteNum(42, 4);
  EXPECT_EQ(RowNow(5), "        │012  42789│");
  WinGoto(1, 1);
  WinWriteCentred("mid");
  EXPECT_EQ(RowNow(5), "        │012mid2789│");
  WinClose();
}

TEST(WindowsTest, SavedScreensNestAndRestoreInOrder) {
  ScriptRun run("");
  Screen().Put(1, 1, "first", kAttrNormal);
  ScreenSave();
  Screen().Put(1, 1, "second", kAttrNormal);
  ScreenSave();
  Screen().Put(1, 1, "third", kAttrNormal);
  ScreenRestore();
  EXPECT_EQ(RowNow(1), "second");
  ScreenRestore();
  EXPECT_EQ(RowNow(1), "first");
  ScreenRestore();  // none saved: nothing happens
  EXPECT_EQ(RowNow(1), "first");
}

TEST(WindowsTest, PromptsReadNumbersTextsAndAnswersAtThePosition) {
  ScriptRun run(R"("123" Enter  "abc" Tab  "x" "n" Enter  "9" Esc  Down)");
  WinOpen(1, 10, 40, 14);
  WinGoto(2, 2);
  int32_t n = 5;
  int16_t key = -1;
  InputNumber(4, n, key);
  EXPECT_EQ(n, 123);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(RowNow(11), "│ 123                                  │");
  PStr<10> text = PStr<10>::of("old");
  WinGoto(2, 3);
  InputText(text, 20, key);  // the width is cut to the text's maximum
  EXPECT_EQ(text.str(), "abc");
  EXPECT_EQ(key, 2);
  uint8_t answer = 7;
  WinGoto(2, 4);
  InputYesNo('Y', answer, key);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(key, 0);
  n = 5;
  WinGoto(2, 2);
  InputNumber(4, n, key);
  EXPECT_EQ(n, 5);  // Escape keeps the number
  EXPECT_EQ(key, 3);
  InputYesNo('Y', answer, key);
  EXPECT_EQ(answer, 1);  // the default stands when nothing is typed
  EXPECT_EQ(key, 2);
  WinClose();
}

// A framed window's rectangle ends on its frame: text stops before it, and a prompt that
// would reach it is edited in the cells left, scrolling, without losing a character.
TEST(WindowsTest, TextAndPromptsStopAtTheFrameAndPromptsKeepTheWholeText) {
  ScriptRun run(R"("ABCDEFGH" snap Enter  "123456" snap Enter)");
  WinOpen(1, 1, 10, 4);
  WinGoto(5, 2);
  WinWrite("wxyz12");
  EXPECT_EQ(RowNow(2), "│   wxyz1│");
  PStr<20> text;
  int16_t key = -1;
  WinGoto(5, 3);
  InputText(text, 8, key);
  EXPECT_EQ(run.SnapRow(1, 3), "│   DEFGH│" + std::string(70, ' '));
  EXPECT_EQ(text.str(), "ABCDEFGH");
  EXPECT_EQ(RowNow(3), "│   ABCDE│");
  int32_t n = 0;
  WinGoto(6, 2);
  InputNumber(6, n, key);
  EXPECT_EQ(run.SnapRow(2, 2), "│   w3456│" + std::string(70, ' '));
  EXPECT_EQ(n, 123456);
  EXPECT_EQ(RowNow(2), "│   w3456│");
  EXPECT_EQ(RowNow(4), "└────────┘");
  WinClose();
}

TEST(WindowsTest, InputNumberKeepsTheCursorOnATextThatIsNotANumber) {
  // A negative number edited down to its sign is refused (the field stays), then Escape.
  ScriptRun run("Right Backspace Enter Esc");
  int32_t n = -5;
  int16_t key = -1;
  InputNumber(4, n, key);
  EXPECT_EQ(key, 3);
  EXPECT_EQ(n, -5);
}

TEST(WindowsTest, TitleClearWaitsForOneKeyAndTheNextReaderGetsTheNext) {
  ScriptRun run(R"("q" "7" Enter)");
  TitleClear();
  int32_t n = 0;
  int16_t key;
  InputNumber(3, n, key);
  EXPECT_EQ(n, 7);
}

TEST(KeyLineTest, LabelsInFunctionKeyOrderAndTheirCodes) {
  ScriptRun run("");
  KeyLineBegin();
  KeyLabel(7, 6, "F7:Batch");
  KeyLabel(4, 23, "F4:Del Ticket");
  KeyLabel(5, 20, "F5:Del Line");
  EXPECT_EQ(RowNow(25), " F4:Del Ticket  F5:Del Line  F7:Batch");
  int16_t code = -1;
  EXPECT_TRUE(KeyCodeOf(NamedKey(KeyId::F4), false, code));
  EXPECT_EQ(code, 23);
  EXPECT_FALSE(KeyCodeOf(NamedKey(KeyId::F6), false, code));  // no label: ignored
  EXPECT_TRUE(KeyCodeOf(NamedKey(KeyId::F2), false, code));
  EXPECT_EQ(code, 26);
  EXPECT_TRUE(KeyCodeOf(NamedKey(KeyId::Up), true, code));
  EXPECT_EQ(code, 15);
  EXPECT_TRUE(KeyCodeOf(NamedKey(KeyId::BackTab), false, code));
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(KeyCodeOf(CharKey('a'), false, code));
  KeyOp13_D(2);
  EXPECT_EQ(RowNow(25), "");
  EXPECT_FALSE(KeyCodeOf(NamedKey(KeyId::F4), false, code));
}

TEST(MessagesTest, TextsTakeTheirParametersBySlot) {
  MsgParams p{};
  MsgParamNumber(p, 105, 1);
  MsgParamText(p, "open batch header", 2);
  MsgParamText(p, "ignored", 5);
  std::string text;
  ASSERT_TRUE(MessageText(0, p, text));
  EXPECT_EQ(text, "File error 105 in open batch header");
  ASSERT_TRUE(MessageText(0, MsgParams{}, text));
  EXPECT_EQ(text, "File error  in ");
  EXPECT_FALSE(MessageText(9999, p, text));
}

TEST(MessagesTest, MsgShowShowsNumberAndWhereTextWaitsForOneKeyAndRestoresTheScreen) {
  ScriptRun run(R"(snap "x" snap "y" "5" Enter)");
  Screen().Put(1, 22, std::string(80, '.'), kAttrNormal);
  std::string before = Screen().Text();
  MsgParams p{};
  MsgParamNumber(p, 105, 1);
  MsgParamText(p, "add PO hdr", 2);
  MsgShow(0, 3, p, "add PO hdr");
  EXPECT_EQ(Screen().Text(), before);
  MsgShow(9999, 3, MsgParams{}, "TAVRO1");  // not in the file: number and where-text still shown
  int32_t n = 0;
  int16_t key;
  InputNumber(2, n, key);  // "x" and "y" went to the messages, "5" comes here
  EXPECT_EQ(n, 5);
  EXPECT_NE(run.SnapRow(1, 22).find("File error 105 in add PO hdr   0 add PO hdr"), std::string::npos)
      << run.SnapRow(1, 22);
  EXPECT_NE(run.SnapRow(2, 22).find("9999 TAVRO1"), std::string::npos) << run.SnapRow(2, 22);
}

TEST(MessagesTest, LongTextsWrapAndMsgTextShowsTheCallersText) {
  ScriptRun run(R"(snap Enter snap Enter)");
  MsgParams p{};
  MsgParamText(p, std::string(70, 'w'), 2);
  MsgShow(0, 3, p, "ICEDLIN");
  MsgText(" Insufficient Memory ");
  EXPECT_NE(run.SnapRow(1, 20).find("│ File error  in "), std::string::npos) << run.Snap(1);
  EXPECT_NE(run.SnapRow(1, 21).find("│ " + std::string(70, 'w') + " "), std::string::npos) << run.Snap(1);
  EXPECT_NE(run.SnapRow(1, 22).find("0 ICEDLIN │"), std::string::npos) << run.Snap(1);
  EXPECT_NE(run.SnapRow(2, 22).find("│  Insufficient Memory  │"), std::string::npos) << run.Snap(2);
}

}  // namespace
}  // namespace host
