// The ncurses terminal: mirrors the virtual screen to a real terminal and reads its keys.
#include "host/internal/term_curses.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/cp437.h"
#include "host/internal/keyscript.h"

namespace host {

namespace {

class CursesTerminal : public Terminal {
 public:
  CursesTerminal(FILE* record) : record_(record) {}
  ~CursesTerminal() override { Close(); }

  bool Start();
  Key ReadKey(VirtualScreen& screen) override;
  void Beep() override {
    if (open_) beep();
  }
  void Close() override;

 private:
  void Present(const VirtualScreen& screen);
  bool BigEnough() const { return LINES >= kScreenRows && COLS >= kScreenCols; }
  void ShowTooSmall();
  attr_t AttrOf(uint8_t attr, short& pair) const;
  void Record(const Key& key);

  FILE* record_;
  bool open_ = false;
  bool colours_ = false;
  bool utf8_ = true;
  SCREEN* screen_ = nullptr;  // the locale writes UTF-8; otherwise frames use the line-drawing set
  bool fullRedraw_ = true;
  ScreenImage shown_{};
  uint64_t shownVersion_ = ~uint64_t{0};
};

// The terminal in curses mode, if any. Curses mode is left however the process ends through
// exit(), so the user's terminal is never left raw.
CursesTerminal* g_open = nullptr;

void EndCursesAtExit() {
  if (g_open) g_open->Close();
}

bool CursesTerminal::Start() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // newterm, unlike initscr, reports an unknown terminal type instead of ending the process.
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) return false;
  open_ = true;
  g_open = this;
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(EndCursesAtExit);
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  if (has_colors()) {
    start_color();
    colours_ = true;
    // Pair numbers are the attribute numbers.
    init_pair(kAttrLabel, COLOR_CYAN, COLOR_BLACK);
    init_pair(kAttrField, COLOR_WHITE, COLOR_BLACK);
    init_pair(kAttrFieldEdit, COLOR_BLACK, COLOR_CYAN);
    init_pair(kAttrTitle, COLOR_BLACK, COLOR_WHITE);
    init_pair(kAttrKeyLine, COLOR_BLACK, COLOR_WHITE);
    init_pair(kAttrFrame, COLOR_YELLOW, COLOR_BLUE);
    init_pair(kAttrWindow, COLOR_WHITE, COLOR_BLUE);
    init_pair(kAttrMessage, COLOR_WHITE, COLOR_BLUE);
    init_pair(kAttrError, COLOR_WHITE, COLOR_RED);
    init_pair(kAttrListHeader, COLOR_YELLOW, COLOR_BLUE);
    init_pair(kAttrListCursor, COLOR_BLACK, COLOR_CYAN);
  }
  return true;
}

void CursesTerminal::Close() {
  if (open_) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    g_open = nullptr;
  }
  open_ = false;
  if (record_) {
    std::fputc('\n', record_);
    std::fclose(record_);
    record_ = nullptr;
  }
}

attr_t CursesTerminal::AttrOf(uint8_t attr, short& pair) const {
  pair = 0;
  if (colours_) {
    if (attr != kAttrNormal && attr < kAttrCount) pair = attr;
    return attr == kAttrLabel ? A_BOLD : A_NORMAL;
  }
  switch (attr) {
    case kAttrFieldEdit:
    case kAttrTitle:
    case kAttrKeyLine:
    case kAttrListCursor:
    case kAttrError: return A_REVERSE;
    case kAttrLabel:
    case kAttrListHeader: return A_BOLD;
    default: return A_NORMAL;
  }
}

void CursesTerminal::ShowTooSmall() {
  erase();
  std::string text = "The terminal must be at least 80 columns by 25 rows (it is " +
                     std::to_string(COLS) + " by " + std::to_string(LINES) + ").";
  std::string text2 = "Make the window larger to go on.";
  mvaddnstr(0, 0, text.c_str(), COLS);
  if (LINES > 1) mvaddnstr(1, 0, text2.c_str(), COLS);
  refresh();
}

void CursesTerminal::Present(const VirtualScreen& screen) {
  const ScreenImage& img = screen.Image();
  if (!fullRedraw_ && screen.Version() == shownVersion_) return;
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      const Cell& cell = img.cells[r][c];
      if (!fullRedraw_ && cell == shown_.cells[r][c]) continue;
      short pair = 0;
      attr_t a = AttrOf(cell.attr, pair);
      uint8_t ch = cell.ch < 32 || cell.ch == 127 ? uint8_t(' ') : cell.ch;
      cchar_t cc;
      if (!utf8_ && ch >= 128) {
        // Without UTF-8 the frames come from the terminal's line-drawing set; other characters
        // beyond ASCII show as "?".
        const cchar_t* line = nullptr;
        switch (ch) {
          case kBoxTopLeft: line = WACS_ULCORNER; break;
          case kBoxTopRight: line = WACS_URCORNER; break;
          case kBoxBottomLeft: line = WACS_LLCORNER; break;
          case kBoxBottomRight: line = WACS_LRCORNER; break;
          case kBoxHorizontal: line = WACS_HLINE; break;
          case kBoxVertical: line = WACS_VLINE; break;
          default: break;
        }
        if (line) {
          wchar_t wch[CCHARW_MAX + 1] = {};
          attr_t lineAttr = 0;
          short linePair = 0;
          getcchar(line, wch, &lineAttr, &linePair, nullptr);
          setcchar(&cc, wch, lineAttr | a, pair, nullptr);
        } else {
          wchar_t q[2] = {L'?', 0};
          setcchar(&cc, q, a, pair, nullptr);
        }
      } else {
        wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode(ch)), 0};
        setcchar(&cc, wc, a, pair, nullptr);
      }
      mvadd_wch(r, c, &cc);
    }
  }
  if (img.cursorVisible) {
    curs_set(1);
    move(img.cursorRow - 1, img.cursorCol - 1);
  } else {
    curs_set(0);
    move(kScreenRows - 1, kScreenCols - 1);
  }
  if (fullRedraw_) clearok(stdscr, TRUE);
  refresh();
  shown_ = img;
  shownVersion_ = screen.Version();
  fullRedraw_ = false;
}

void CursesTerminal::Record(const Key& key) {
  if (!record_) return;
  std::string token = KeyScriptToken(key);
  std::fputs(token.c_str(), record_);
  std::fputc(key.id == KeyId::Char ? ' ' : '\n', record_);
  std::fflush(record_);
}

Key CursesTerminal::ReadKey(VirtualScreen& screen) {
  if (!open_ && !Start()) {
    std::fputs("no terminal to draw on: standard input and output must be a terminal of a known "
               "type (TERM), or use --keys FILE to run without one\n", stderr);
    std::_Exit(2);
  }
  for (;;) {
    if (!BigEnough()) {
      ShowTooSmall();
      fullRedraw_ = true;
    } else {
      Present(screen);
    }
    wint_t ch = 0;
    int kind = get_wch(&ch);
    if (kind == ERR) continue;
    if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
      fullRedraw_ = true;
      continue;
    }
    if (!BigEnough()) continue;  // keys typed while the message is up are dropped
    Key key;
    if (kind == KEY_CODE_YES) {
      switch (ch) {
        case KEY_ENTER: key = NamedKey(KeyId::Enter); break;
        case KEY_UP: key = NamedKey(KeyId::Up); break;
        case KEY_DOWN: key = NamedKey(KeyId::Down); break;
        case KEY_LEFT: key = NamedKey(KeyId::Left); break;
        case KEY_RIGHT: key = NamedKey(KeyId::Right); break;
        case KEY_BTAB: key = NamedKey(KeyId::BackTab); break;
        case KEY_HOME: key = NamedKey(KeyId::Home); break;
        case KEY_END: key = NamedKey(KeyId::End); break;
        case KEY_PPAGE: key = NamedKey(KeyId::PgUp); break;
        case KEY_NPAGE: key = NamedKey(KeyId::PgDn); break;
        case KEY_BACKSPACE: key = NamedKey(KeyId::Backspace); break;
        case KEY_DC: key = NamedKey(KeyId::Delete); break;
        case KEY_IC: key = NamedKey(KeyId::Insert); break;
        default:
          if (ch >= static_cast<wint_t>(KEY_F(1)) && ch <= static_cast<wint_t>(KEY_F(10)))
            key = NamedKey(static_cast<KeyId>(static_cast<int>(KeyId::F1) + (ch - KEY_F(1))));
          break;
      }
    } else {
      switch (ch) {
        case '\r':
        case '\n': key = NamedKey(KeyId::Enter); break;
        case 27: key = NamedKey(KeyId::Esc); break;
        case '\t': key = NamedKey(KeyId::Tab); break;
        case 8:
        case 127: key = NamedKey(KeyId::Backspace); break;
        default: {
          int c = UnicodeToCp437(static_cast<char32_t>(ch));
          if (c >= 32 && c != 127) key = CharKey(static_cast<uint8_t>(c));
          break;
        }
      }
    }
    if (key.id == KeyId::None) continue;
    Record(key);
    return key;
  }
}

}  // namespace

std::unique_ptr<Terminal> CursesTerminalOpen(const std::string& recordPath, std::string& error) {
  FILE* record = nullptr;
  if (!recordPath.empty()) {
    record = std::fopen(recordPath.c_str(), "w");
    if (!record) {
      error = "cannot write the record file " + recordPath;
      return nullptr;
    }
    std::fputs("# keys recorded from a terminal\n", record);
  }
  return std::make_unique<CursesTerminal>(record);
}

}  // namespace host
