// Windows, saved screens and the host's small prompts.
#include "host/windows.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "host/internal/lineedit.h"
#include "host/screen.h"
#include "host/terminal.h"

namespace host {

namespace {

struct Window {
  int left, top, right, bottom;  // the rectangle given to WinOpen, clipped to the screen
  int fl, ft, fr, fb;            // the frame's rectangle
  Cell under[kScreenRows][kScreenCols];  // what lay under the frame's rectangle
  int col, row, margin;          // current position in window coordinates
  bool outside;                  // the frame lies around the rectangle (one or two rows)
};

struct WindowState {
  std::vector<Window> windows;
  std::vector<ScreenImage> saved;
  int16_t screenMode = 0;
  int16_t cursorStyle = 0;
  int col = 1, row = 1, margin = 1;  // position when no window is open (screen coordinates)
};

WindowState& State() {
  static WindowState state;
  return state;
}

Window* Current() {
  WindowState& st = State();
  return st.windows.empty() ? nullptr : &st.windows.back();
}

// The last screen column that text may use: the current window's last column inside its
// frame (a framed window's rectangle ends on its frame), or the screen's last.
int TextRight() {
  const Window* w = Current();
  if (!w) return kScreenCols;
  return w->outside ? w->right : w->right - 1;
}

// The screen cell of window position (col, row) of the current window.
void ToScreen(int col, int row, int& sc, int& sr) {
  const Window* w = Current();
  if (!w) {
    sc = col;
    sr = row;
    return;
  }
  sc = w->left + col - 1;
  sr = w->top + row - 1;
}

int& PosCol() { Window* w = Current(); return w ? w->col : State().col; }
int& PosRow() { Window* w = Current(); return w ? w->row : State().row; }
int& PosMargin() { Window* w = Current(); return w ? w->margin : State().margin; }

// Writes text at the current position, clipped at the window's frame, and moves on.
void WriteHere(std::string_view text, uint8_t attr) {
  int sc, sr;
  ToScreen(PosCol(), PosRow(), sc, sr);
  const Window* w = Current();
  if (w && (sr < w->top || sr > w->bottom)) {
    PosCol() += static_cast<int>(text.size());
    return;
  }
  int room = std::max(0, TextRight() - sc + 1);
  Screen().Put(sc, sr, text.substr(0, std::min<size_t>(text.size(), room)), attr);
  PosCol() += static_cast<int>(text.size());
}

uint8_t TextAttr() { return Current() ? kAttrWindow : kAttrNormal; }

// The cells a prompt may use at the current position: what is asked, cut at the window's
// frame. A prompt cut short still takes the whole text asked for, scrolling it in its cells.
int PromptWidth(int asked, int sc) { return std::max(1, std::min(asked, TextRight() - sc + 1)); }

}  // namespace

void WinReset() {
  WindowState& st = State();
  st.windows.clear();
  st.saved.clear();
  st.col = st.row = st.margin = 1;
}

void ScreenSave() { State().saved.push_back(Screen().Image()); }

void ScreenRestore() {
  WindowState& st = State();
  if (st.saved.empty()) return;
  Screen().SetImage(st.saved.back());
  st.saved.pop_back();
}

void WinOpen(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  WindowState& st = State();
  Window w{};
  w.left = std::clamp<int>(left, 1, kScreenCols);
  w.right = std::clamp<int>(right, w.left, kScreenCols);
  w.top = std::clamp<int>(top, 1, kScreenRows);
  w.bottom = std::clamp<int>(bottom, w.top, kScreenRows);
  bool outside = w.bottom - w.top < 2;
  w.outside = outside;
  if (outside) {
    w.fl = std::max(1, w.left - 1);
    w.fr = std::min(kScreenCols, w.right + 1);
    w.ft = std::max(1, w.top - 1);
    w.fb = std::min(kScreenRows, w.bottom + 1);
  } else {
    w.fl = w.left;
    w.fr = w.right;
    w.ft = w.top;
    w.fb = w.bottom;
  }
  VirtualScreen& s = Screen();
  const ScreenImage& img = s.Image();
  for (int r = w.ft; r <= w.fb; ++r)
    for (int c = w.fl; c <= w.fr; ++c) w.under[r - 1][c - 1] = img.cells[r - 1][c - 1];
  // frame
  int width = w.fr - w.fl + 1;
  for (int r = w.ft; r <= w.fb; ++r) s.Fill(w.fl, r, width, ' ', kAttrWindow);
  s.Fill(w.fl + 1, w.ft, width - 2, kBoxHorizontal, kAttrFrame);
  s.Fill(w.fl + 1, w.fb, width - 2, kBoxHorizontal, kAttrFrame);
  for (int r = w.ft + 1; r < w.fb; ++r) {
    s.Fill(w.fl, r, 1, kBoxVertical, kAttrFrame);
    s.Fill(w.fr, r, 1, kBoxVertical, kAttrFrame);
  }
  s.Fill(w.fl, w.ft, 1, kBoxTopLeft, kAttrFrame);
  s.Fill(w.fr, w.ft, 1, kBoxTopRight, kAttrFrame);
  s.Fill(w.fl, w.fb, 1, kBoxBottomLeft, kAttrFrame);
  s.Fill(w.fr, w.fb, 1, kBoxBottomRight, kAttrFrame);
  w.col = w.margin = outside ? 1 : 2;
  w.row = outside ? 1 : 2;
  st.windows.push_back(w);
}

void WinClose() {
  WindowState& st = State();
  if (st.windows.empty()) return;
  const Window& w = st.windows.back();
  ScreenImage img = Screen().Image();
  for (int r = w.ft; r <= w.fb; ++r)
    for (int c = w.fl; c <= w.fr; ++c) img.cells[r - 1][c - 1] = w.under[r - 1][c - 1];
  img.cursorVisible = false;
  Screen().SetImage(img);
  st.windows.pop_back();
}

void WinGoto(int16_t column, int16_t row) {
  PosCol() = column;
  PosRow() = row;
  PosMargin() = column;
}

void WinColumn(int16_t column) { PosCol() = column; }

void WinNewLine() {
  PosCol() = PosMargin();
  ++PosRow();
}

void WinWrite(PStrArg text) { WriteHere(text.view(), TextAttr()); }

void WinWriteNum(int32_t value, int16_t width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
  WriteHere(digits, TextAttr());
}

void WinWriteCentred(PStrArg text) {
  std::string_view t = text.view();
  const Window* w = Current();
  int inner = w ? (w->outside ? w->right - w->left + 1 : w->right - w->left - 1) : kScreenCols;
  int first = w ? (w->outside ? 1 : 2) : 1;
  int start = first + std::max(0, (inner - static_cast<int>(t.size())) / 2);
  PosCol() = start;
  WriteHere(t, TextAttr());
}

void WinCursor(int& col, int& row) { ToScreen(PosCol(), PosRow(), col, row); }

void InputNumber(int16_t width, int32_t& value, int16_t& keyCode) {
  int sc, sr;
  WinCursor(sc, sr);
  int w = PromptWidth(width, sc);
  std::string text = std::to_string(value);
  uint8_t attr = TextAttr();
  EditRule rule;
  rule.kind = EditRule::kDigits;
  rule.length = width;
  // What the user leaves must be a number of at most 9 digits (a sign kept from a negative
  // value included) or nothing; anything else keeps the cursor in the field.
  auto parse = [](const std::string& t, int32_t& out) {
    out = 0;
    if (t.empty()) return true;
    size_t digits = t.size() - (t[0] == '-' ? 1 : 0);
    if (digits < 1 || digits > 9) return false;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size();
  };
  EditResult r = LineEdit(sc, sr, w, text, rule, [&](const std::string& t) {
    int32_t ignored;
    return parse(t, ignored);
  });
  keyCode = r.keyCode;
  if (keyCode != 3 && r.changed) parse(text, value);
  std::string shown = std::to_string(value);
  // Right-aligned; a number wider than its cells shows its last digits, as while it was edited.
  if (static_cast<int>(shown.size()) < w) shown.insert(0, w - shown.size(), ' ');
  Screen().Put(sc, sr, shown.substr(shown.size() - w), attr);
}

void InputText(PStrRef text, int16_t width, int16_t& keyCode) {
  int sc, sr;
  WinCursor(sc, sr);
  const int asked = std::min<int>(width, static_cast<int>(text.max()));
  int w = PromptWidth(asked, sc);
  std::string t(text.view());
  EditRule rule;
  rule.kind = EditRule::kText;
  rule.length = asked;
  EditResult r = LineEdit(sc, sr, w, t, rule, nullptr);
  keyCode = r.keyCode;
  if (keyCode != 3 && r.changed) text.assign(t, static_cast<size_t>(asked));
  Screen().Fill(sc, sr, w, ' ', TextAttr());
  Screen().Put(sc, sr, text.view().substr(0, w), TextAttr());
}

void InputYesNo(char defaultAnswer, uint8_t& answer, int16_t& keyCode) {
  int sc, sr;
  WinCursor(sc, sr);
  char d = defaultAnswer == 'y' ? 'Y' : defaultAnswer == 'n' ? 'N' : defaultAnswer;
  std::string t(d == 'Y' || d == 'N' ? 1 : 0, d);
  EditRule rule;
  rule.kind = EditRule::kYesNo;
  EditResult r = LineEdit(sc, sr, 1, t, rule, nullptr);
  keyCode = r.keyCode;
  answer = t == "Y" ? 1 : 0;
  Screen().Put(sc, sr, t.empty() ? " " : t, TextAttr());
}

void ScreenMode(int16_t mode) { State().screenMode = mode; }
void CursorStyle(int16_t style) { State().cursorStyle = style; }

void TitleClear() {
  Screen().HideCursor();
  ReadKey();
}

void WinOp13_4(int16_t /*what*/) { Beep(); }

}  // namespace host
