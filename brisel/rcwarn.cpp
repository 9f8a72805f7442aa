// RCWARN: the receipt program's warnings.
#include "brisel/rcwarn.h"

#include <string>

#include "frame/icmath.h"
#include "host/keyline.h"
#include "host/windows.h"

using namespace host;

namespace {

void WriteAt(int16_t column, int16_t row, PStrArg text) {
  WinGoto(column, row);
  WinWrite(text);
}

}  // namespace

bool AskYesNo(int16_t column, int16_t row) {
  uint8_t answer = 0;
  int16_t key = kKeyEnter;
  do {
    WinGoto(column, row);
    InputYesNo(' ', answer, key);
  } while (key != kKeyEnter && key != kKeyEscape);
  WinClose();
  return key == kKeyEnter && answer == 1;
}

bool ConfirmDeleteAllLines() {
  CursorStyle(3);
  WinOpen(5, 17, 70, 22);
  WriteAt(2, 2, " Deleting all Line Items will Delete the Receipt.");
  WriteAt(22, 4, "Delete OK? (Y/N)");
  return AskYesNo(39, 4);
}

bool ConfirmLoseChanges() {
  CursorStyle(299);
  WinOpen(12, 17, 68, 22);
  WriteAt(2, 2, "You have made changes to the current Item Receipt");
  WriteAt(2, 3, "and have not saved them.");
  WriteAt(11, 5, "OK to lose changes? (Y/N)");
  return AskYesNo(37, 5);
}

bool ConfirmPOChange() {
  CursorStyle(299);
  WinOpen(12, 17, 68, 22);
  WriteAt(2, 2, "Changing the PO Number will Delete All line items.");
  WriteAt(17, 4, "Delete OK? (Y/N)");
  return AskYesNo(34, 4);
}

bool ConfirmZero(PStrArg text, PStrArg label, const Decimal10& amount) {
  if (IsNonZeroDec(amount)) return true;
  std::string message =
      std::string(text.view()) + " will have Zero " + std::string(label.view()) + ". ";
  const int16_t half = static_cast<int16_t>((message.size() + 4) / 2);
  CursorStyle(298);
  WinOpen(static_cast<int16_t>(39 - half), 18, static_cast<int16_t>(39 + half), 23);
  WriteAt(2, 2, message);
  WriteAt(static_cast<int16_t>(half - 5), 4, " OK? (Y/N) ");
  return AskYesNo(static_cast<int16_t>(half + 6), 4);
}
