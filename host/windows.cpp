// Windows and prompts (stand-ins until the window module lands).
#include "host/windows.h"

namespace host {

void ScreenSave() {}
void ScreenRestore() {}
void WinOpen(int16_t, int16_t, int16_t, int16_t) {}
void WinClose() {}
void WinGoto(int16_t, int16_t) {}
void WinColumn(int16_t) {}
void WinNewLine() {}
void WinWrite(PStrArg) {}
void WinWriteNum(int32_t, int16_t) {}
void WinWriteCentred(PStrArg) {}
void InputNumber(int16_t, int32_t&, int16_t& keyCode) { keyCode = 3; }
void InputText(PStrRef, int16_t, int16_t& keyCode) { keyCode = 3; }
void InputYesNo(char, uint8_t& answer, int16_t& keyCode) { answer = 0; keyCode = 3; }
void ScreenMode(int16_t) {}
void CursorStyle(int16_t) {}
void TitleClear() {}
void WinOp13_4(int16_t) {}
void WinCursor(int& col, int& row) { col = 1; row = 1; }

}  // namespace host
