// RCWARN: the receipt program's warnings.
#include "brisel/rcwarn.h"

#include <initializer_list>
#include <string>

#include "frame/icmath.h"
#include "host/keyline.h"
#include "host/windows.h"

using namespace host;

namespace {

// A text of a warning at window column and row.
struct WarningText {
  int16_t Column;
  int16_t Row;
  const char* Text;
};

// A warning: the cursor style given before it, its window, its texts and where the answer
// is read.
struct Warning {
  int16_t Style;
  int16_t Left, Top, Right, Bottom;
  // The list only refers to its texts, so a Warning is built inside the call to Ask and not kept
  // after it.
  std::initializer_list<WarningText> Texts;
  int16_t AnswerColumn, AnswerRow;
};

// Opens the window but leaves closing it to AskYesNo, so a path that returned between the two
// would leave the window open.
bool Ask(const Warning& w) {
  CursorStyle(w.Style);
  WinOpen(w.Left, w.Top, w.Right, w.Bottom);
  for (const WarningText& t : w.Texts) {
    WinGoto(t.Column, t.Row);
    WinWrite(t.Text);
  }
  return AskYesNo(w.AnswerColumn, w.AnswerRow);
}

}  // namespace

bool AskYesNo(int16_t column, int16_t row) {
  uint8_t answer = 0;
  int16_t key = kKeyEnter;
  // Another ending key moves the cursor back and asks again; Enter or Escape ends the loop.
  do {
    WinGoto(column, row);
    InputYesNo(' ', answer, key);
  } while (key != kKeyEnter && key != kKeyEscape);
  WinClose();
  // The key is tested as well as the answer, so Y typed before Escape still counts as No.
  return key == kKeyEnter && answer == 1;
}

bool ConfirmDeleteAllLines() {
  return Ask({.Style = 3, .Left = 5, .Top = 17, .Right = 70, .Bottom = 22,
              .Texts = {{2, 2, " Deleting all Line Items will Delete the Receipt."},
                        {22, 4, "Delete OK? (Y/N)"}},
              .AnswerColumn = 39, .AnswerRow = 4});
}

bool ConfirmLoseChanges() {
  return Ask({.Style = 299, .Left = 12, .Top = 17, .Right = 68, .Bottom = 22,
              .Texts = {{2, 2, "You have made changes to the current Item Receipt"},
                        {2, 3, "and have not saved them."},
                        {11, 5, "OK to lose changes? (Y/N)"}},
              .AnswerColumn = 37, .AnswerRow = 5});
}

bool ConfirmPOChange() {
  return Ask({.Style = 299, .Left = 12, .Top = 17, .Right = 68, .Bottom = 22,
              .Texts = {{2, 2, "Changing the PO Number will Delete All line items."},
                        {17, 4, "Delete OK? (Y/N)"}},
              .AnswerColumn = 34, .AnswerRow = 4});
}

bool ConfirmZero(PStrArg text, PStrArg label, const Decimal10& amount) {
  if (IsNonZeroDec(amount)) return true;
  // A named string, because the window's text is a bare pointer into it until Ask returns.
  const std::string message =
      std::string(text.view()) + " will have Zero " + std::string(label.view()) + ". ";
  // Half the window's width, from which its sides, the prompt and the answer are placed. "Item
  // will have Zero Cost. " has 26 characters, so half is 15: the window spans columns 24 to 54,
  // the 11-character prompt starts at window column 10 and the answer follows it at 21.
  const int16_t half = static_cast<int16_t>((message.size() + 4) / 2);
  return Ask({.Style = 298, .Left = static_cast<int16_t>(39 - half), .Top = 18,
              .Right = static_cast<int16_t>(39 + half), .Bottom = 23,
              .Texts = {{2, 2, message.c_str()},
                        {static_cast<int16_t>(half - 5), 4, " OK? (Y/N) "}},
              .AnswerColumn = static_cast<int16_t>(half + 6), .AnswerRow = 4});
}
