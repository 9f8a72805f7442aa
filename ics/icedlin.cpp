// ICEDLIN: the prompt for the number of a line to go to.
#include "ics/icedlin.h"

#include "host/messages.h"
#include "host/windows.h"

using namespace host;

void GetLineNumber(int16_t maxLine, int16_t& lineNumber) {
  ScreenSave();
  ScreenMode(3);
  WinOpen(30, 12, 49, 12);
  WinGoto(1, 1);
  WinWrite("Line Number");
  CursorStyle(242);
  for (;;) {
    // The entry goes into a copy, so a rejected number never reaches lineNumber: with maxLine 5
    // and lineNumber 2, typing 6 fails and the next pass shows 2.
    int32_t n = lineNumber;
    WinGoto(13, 1);
    WinWriteNum(n, 4);
    WinGoto(13, 1);
    int16_t key = 0;
    InputNumber(4, n, key);
    // Tested before the range check, so Escape leaves whatever number was typed.
    if (key == 3) {
      lineNumber = 0;
      break;
    }
    if (n <= 0 || n > maxLine) {
      MsgShow(121, 3, MsgParams{}, "ICEDLIN");
      continue;
    }
    lineNumber = static_cast<int16_t>(n);
    if (key == 0) break;
  }
  WinClose();
  ScreenRestore();
}
