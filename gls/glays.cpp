// GLAYS: the question asked before a batch or receipt is given up or stored.
#include "gls/glays.h"

#include "host/windows.h"

using namespace host;

void AreYouSure(uint8_t& answer) {
  ScreenSave();
  ScreenMode(1);
  WinOpen(27, 22, 49, 22);
  WinGoto(1, 1);
  WinWrite("Are You Sure? (Y/N) ");
  uint8_t yes = 0;
  int16_t key = 0;
  for (;;) {
    WinGoto(22, 1);
    CursorStyle(28);
    InputYesNo(' ', yes, key);
    if (key == 0 || key == 3) break;
    WinOp13_4(1);
  }
  answer = (key == 0 && yes == 1) ? 3 : 0;
  WinClose();
  ScreenRestore();
}
