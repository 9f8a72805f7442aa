// The 80x25 virtual screen: the one picture that all drawing of the host goes into.
//
// Forms, windows, lists, messages and the function-key line draw only here. A terminal
// (ncurses, or the headless one that writes snapshots) copies this model out in one place,
// right before it waits for a key. Each cell holds one code page 437 character and an
// attribute; the cursor has a position and is either shown or hidden.
//
// Columns and rows count from 1, as they do in every screen record of the system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;

// What a cell is drawn as. The terminal maps each one to colours where it has them.
enum Attr : uint8_t {
  kAttrNormal = 0,
  kAttrLabel,       // a form's caption
  kAttrField,       // a field's value
  kAttrFieldEdit,   // the field being edited
  kAttrTitle,       // the title line
  kAttrKeyLine,     // the function-key line
  kAttrFrame,       // a window's frame
  kAttrWindow,      // text inside a window
  kAttrMessage,     // a message window
  kAttrError,       // an error message window
  kAttrListHeader,  // the header line of a pick list
  kAttrListCursor,  // the line under the cursor of a pick list
  kAttrCount
};

struct Cell {
  uint8_t ch;    // code page 437
  uint8_t attr;  // Attr
  bool operator==(const Cell&) const = default;
};

// A copy of the whole screen: cells, cursor position and whether the cursor is shown.
struct ScreenImage {
  Cell cells[kScreenRows][kScreenCols];
  int cursorCol;  // 1..80
  int cursorRow;  // 1..25
  bool cursorVisible;
};

// The screen model. Writes outside the 80x25 area are clipped, never an error.
class VirtualScreen {
 public:
  VirtualScreen();

  // Clears every cell to a blank of kAttrNormal and hides the cursor.
  void Clear();
  // Blanks rows from..to (inclusive) with the given attribute.
  void ClearRows(int from, int to, uint8_t attr = kAttrNormal);
  // Writes cp437 text from (col, row) to the right; clipped at column 80.
  void Put(int col, int row, std::string_view text, uint8_t attr);
  // Writes count copies of ch from (col, row).
  void Fill(int col, int row, int count, uint8_t ch, uint8_t attr);
  // Sets the attribute of count cells from (col, row), keeping their characters.
  void Paint(int col, int row, int count, uint8_t attr);
  Cell At(int col, int row) const;

  void SetCursor(int col, int row, bool visible);
  void HideCursor() { image_.cursorVisible = false; }

  const ScreenImage& Image() const { return image_; }
  void SetImage(const ScreenImage& image) { image_ = image; ++version_; }
  // Grows by one with every change, so a terminal can skip copying an unchanged screen.
  uint64_t Version() const { return version_; }

  // The characters of one row (1..25) as UTF-8, exactly 80 characters, trailing blanks kept.
  std::string RowText(int row) const;
  // The 25 rows as UTF-8 lines, each ended by '\n'.
  std::string Text() const;

 private:
  ScreenImage image_;
  uint64_t version_ = 0;
};

// The one screen of the process.
VirtualScreen& Screen();

// The UTF-8 form of a cell character as the screen shows it (control characters as blanks).
std::string_view CellUtf8(uint8_t ch);

// Box-drawing characters of the window frames (code page 437).
constexpr uint8_t kBoxTopLeft = 0xDA;
constexpr uint8_t kBoxTopRight = 0xBF;
constexpr uint8_t kBoxBottomLeft = 0xC0;
constexpr uint8_t kBoxBottomRight = 0xD9;
constexpr uint8_t kBoxHorizontal = 0xC4;
constexpr uint8_t kBoxVertical = 0xB3;

}  // namespace host
