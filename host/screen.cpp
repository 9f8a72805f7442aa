// The virtual screen model and the code page 437 character table.
#include "host/screen.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace host {

namespace {

// Unicode code points of code page 437 characters 128..255.
constexpr uint16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

uint32_t ToUnicode(uint8_t ch) {
  if (ch < 32 || ch == 127) return 0x20;
  return ch < 128 ? ch : kHigh[ch - 128];
}

struct Utf8Table {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<uint8_t, 256> len{};
  Utf8Table() {
    for (int c = 0; c < 256; ++c) {
      uint32_t cp = ToUnicode(static_cast<uint8_t>(c));
      char* b = bytes[c].data();
      if (cp < 0x80) {
        b[0] = static_cast<char>(cp);
        len[c] = 1;
      } else if (cp < 0x800) {
        b[0] = static_cast<char>(0xC0 | (cp >> 6));
        b[1] = static_cast<char>(0x80 | (cp & 0x3F));
        len[c] = 2;
      } else {
        b[0] = static_cast<char>(0xE0 | (cp >> 12));
        b[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        b[2] = static_cast<char>(0x80 | (cp & 0x3F));
        len[c] = 3;
      }
    }
  }
};

const Utf8Table& Table() {
  static const Utf8Table table;
  return table;
}

bool Inside(int col, int row) {
  return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
}

}  // namespace

std::string_view Cp437ToUtf8(uint8_t ch) {
  const Utf8Table& t = Table();
  return std::string_view(t.bytes[ch].data(), t.len[ch]);
}

uint32_t Cp437ToUnicode(uint8_t ch) { return ToUnicode(ch); }

uint8_t Cp437FromUnicode(uint32_t codePoint) {
  if (codePoint >= 32 && codePoint < 127) return static_cast<uint8_t>(codePoint);
  for (int i = 0; i < 128; ++i)
    if (kHigh[i] == codePoint) return static_cast<uint8_t>(128 + i);
  return 0;
}

VirtualScreen::VirtualScreen() { Clear(); }

void VirtualScreen::Clear() {
  ClearRows(1, kScreenRows);
  image_.cursorCol = 1;
  image_.cursorRow = 1;
  image_.cursorVisible = false;
}

void VirtualScreen::ClearRows(int from, int to, uint8_t attr) {
  from = std::max(from, 1);
  to = std::min(to, kScreenRows);
  for (int r = from; r <= to; ++r)
    for (int c = 0; c < kScreenCols; ++c) image_.cells[r - 1][c] = Cell{' ', attr};
  ++version_;
}

void VirtualScreen::Put(int col, int row, std::string_view text, uint8_t attr) {
  if (row < 1 || row > kScreenRows) return;
  for (size_t i = 0; i < text.size(); ++i) {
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
  if (!Inside(col, row)) return Cell{' ', kAttrNormal};
  return image_.cells[row - 1][col - 1];
}

void VirtualScreen::SetCursor(int col, int row, bool visible) {
  image_.cursorCol = std::clamp(col, 1, kScreenCols);
  image_.cursorRow = std::clamp(row, 1, kScreenRows);
  image_.cursorVisible = visible;
  ++version_;
}

std::string VirtualScreen::RowText(int row) const {
  std::string out;
  if (row < 1 || row > kScreenRows) return std::string(kScreenCols, ' ');
  out.reserve(kScreenCols * 3);
  for (int c = 0; c < kScreenCols; ++c) out += Cp437ToUtf8(image_.cells[row - 1][c].ch);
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
