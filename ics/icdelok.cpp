// ICDELOK: the question asked before a record is deleted.
#include "ics/icdelok.h"

#include "host/windows.h"

using namespace host;

bool DeleteOK() {
  ScreenSave();
  ScreenMode(3);
  WinOpen(29, 22, 47, 22);
  WinGoto(1, 1);
  WinWrite("Delete OK? (Y/N)");
  CursorStyle(3);
  uint8_t answer = 0;
  int16_t key = 0;
  do {
    WinGoto(18, 1);
    InputYesNo(' ', answer, key);
  } while (key != 0 && key != 3);
  WinClose();
  ScreenRestore();
  return key == 0 && answer == 1;
}
