// The virtual screen model and the code page 437 character table.
#include "host/screen.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/cp437.h"

namespace host {

namespace {

// Keeps one grid of character cells with a cursor and turns it into UTF-8 on request. Drawing
// calls clip positions counted from 1, write to image_ at index less 1, and raise version_ once
// past their row check, even if no cell ends up different. Reading runs from Text through RowText
// to CellUtf8, which looks characters up in a table made at first use.
bool Inside(int col, int row) {
  return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
}

// The UTF-8 form of each cell character, made once. Control characters read as blanks.
struct Utf8Table {
  std::array<std::string, 256> text;
  Utf8Table() {
    for (int c = 0; c < 256; ++c) {
      // Bytes from 128 up follow the code page too: 0xC4 becomes a horizontal line of three UTF-8
      // bytes.
      char32_t cp = c < 32 || c == 127 ? U' ' : Cp437ToUnicode(static_cast<uint8_t>(c));
      Utf8Append(cp, text[c]);
    }
  }
};

const Utf8Table& Table() {
  // Kept until the process ends, so the views CellUtf8 returns stay valid.
  static const Utf8Table table;
  return table;
}

}  // namespace

std::string_view CellUtf8(uint8_t ch) { return Table().text[ch]; }

VirtualScreen::VirtualScreen() { Clear(); }

void VirtualScreen::Clear() {
  ClearRows(1, kScreenRows);
  image_.cursorCol = 1;
  image_.cursorRow = 1;
  image_.cursorVisible = false;
}

void VirtualScreen::ClearRows(int from, int to, uint8_t attr) {
  // Rows 0..30 become 1..25; rows 26..30 leave an empty range and blank nothing.
  from = std::max(from, 1);
  to = std::min(to, kScreenRows);
  for (int r = from; r <= to; ++r)
    for (int c = 0; c < kScreenCols; ++c) image_.cells[r - 1][c] = Cell{' ', attr};
  ++version_;
}

void VirtualScreen::Put(int col, int row, std::string_view text, uint8_t attr) {
  if (row < 1 || row > kScreenRows) return;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each byte takes one cell. "ABCD" at column -1 loses A and B, and C lands in column 1.
    int c = col + static_cast<int>(i);
    if (c > kScreenCols) break;
    if (c < 1) continue;
    uint8_t ch = static_cast<uint8_t>(text[i]);
    image_.cells[row - 1][c - 1] = Cell{ch == 0 ? uint8_t(' ') : ch, attr};
  }
  ++version_;
}

void VirtualScreen::Fill(int col, int row, int count, uint8_t ch, uint8_t attr) {
  if (row < 1 || row > kScreenRows) return;
  for (int i = 0; i < count; ++i) {
    int c = col + i;
    if (c > kScreenCols) break;
    if (c >= 1) image_.cells[row - 1][c - 1] = Cell{ch, attr};
  }
  ++version_;
}

void VirtualScreen::Paint(int col, int row, int count, uint8_t attr) {
  if (row < 1 || row > kScreenRows) return;
  for (int i = 0; i < count; ++i) {
    int c = col + i;
    if (c > kScreenCols) break;
    if (c >= 1) image_.cells[row - 1][c - 1].attr = attr;
  }
  ++version_;
}

Cell VirtualScreen::At(int col, int row) const {
  // Reading outside the grid gives a normal blank instead of touching memory beyond the array.
  if (!Inside(col, row)) return Cell{' ', kAttrNormal};
  return image_.cells[row - 1][col - 1];
}

void VirtualScreen::SetCursor(int col, int row, bool visible) {
  // The cursor is pulled to the nearest edge, not ignored: (0, 30) becomes column 1, row 25.
  image_.cursorCol = std::clamp(col, 1, kScreenCols);
  image_.cursorRow = std::clamp(row, 1, kScreenRows);
  image_.cursorVisible = visible;
  ++version_;
}

std::string VirtualScreen::RowText(int row) const {
  std::string out;
  if (row < 1 || row > kScreenRows) return std::string(kScreenCols, ' ');
  // A code page 437 character needs at most three UTF-8 bytes, so 240 bytes hold any row.
  out.reserve(kScreenCols * 3);
  for (int c = 0; c < kScreenCols; ++c) out += CellUtf8(image_.cells[row - 1][c].ch);
  return out;
}

std::string VirtualScreen::Text() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    out += RowText(r);
    out += '\n';
  }
  return out;
}

VirtualScreen& Screen() {
  static VirtualScreen screen;
  return screen;
}

}  // namespace host
