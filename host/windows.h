// Windows, saved screens and the small prompts (number, text, yes/no) of the host.
//
// ScreenSave pushes a copy of the whole screen (cells, cursor, function-key line) and
// ScreenRestore pops it back. WinOpen opens a framed window over the screen and makes it the
// current window; WinClose puts back what lay under it and makes the window below current.
//
// Window coordinates count from 1. A window of three or more rows has its frame on the given
// rectangle, so column 1 and row 1 are the frame and text starts at column 2, row 2 (where the
// cursor is put). A window of one or two rows has its frame around the rectangle, and column
// 1, row 1 is its first inner cell. With no window open, window coordinates are screen
// coordinates.
//
// The prompts read at the current window position with the editing rules of a form field
// (host/forms.h) and return the key code of host/keyline.h that ended them. Text and prompts
// stay inside the window's frame: a prompt that would reach it is edited in the cells left
// before it, scrolling sideways, and still takes as many characters as it was asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/fields.h"
#include "host/text.h"

namespace host {

void ScreenSave();
// Forgets every open window and saved screen (the start of a run; tests).
void WinReset();
// Pops the last saved screen; without one, does nothing.
void ScreenRestore();

// Opens a framed window (screen columns and rows, clipped to the screen) and clears it.
void WinOpen(int16_t left, int16_t top, int16_t right, int16_t bottom);
// Closes the current window; without one, does nothing.
void WinClose();
// Moves to (column, row) of the current window; the column is also the margin WinNewLine
// returns to.
void WinGoto(int16_t column, int16_t row);
// Moves to column of the current row.
void WinColumn(int16_t column);
// Moves to the margin column of the next row.
void WinNewLine();
// Writes text at the current position and moves past it; clipped at the window's frame.
void WinWrite(PStrArg text);
// Writes value right-aligned in width positions (wider values are written whole).
void WinWriteNum(int32_t value, int16_t width);
// Writes text centred on the current row of the window.
void WinWriteCentred(PStrArg text);

// Reads a whole number of up to width digits at the current position, showing value first
// (right-aligned). On any key but Escape, value becomes the number typed (or stays, when
// nothing was typed; an emptied field is 0); on Escape value is unchanged. A text that is not
// a number of at most 9 digits keeps the cursor in the field.
void InputNumber(int16_t width, int32_t& value, int16_t& keyCode);
// Edits a text of up to width characters in place at the current position (width is cut to
// the text's maximum). On any key but Escape the text is written back as the user left it.
void InputText(PStrRef text, int16_t width, int16_t& keyCode);
// Reads a Y or N (either case) in one position at the current position. defaultAnswer is
// 'Y', 'N' or ' ' (empty). answer is 1 for Y and 0 for N or an empty answer.
void InputYesNo(char defaultAnswer, uint8_t& answer, int16_t& keyCode);

// Host display settings that the programs pass before their dialogs: recorded, no visible
// effect.
void ScreenMode(int16_t mode);
void CursorStyle(int16_t style);
// Waits for one key, any key, and consumes it (the host's pause after a notice).
void TitleClear();
// Signals the user (a bell); the programs call it with 1 on a key the prompt does not take.
void WinOp13_4(int16_t what);

// The current position in screen coordinates (tests and the lists use it).
void WinCursor(int& col, int& row);

}  // namespace host
