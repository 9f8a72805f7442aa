// The ncurses terminal: mirrors the virtual screen to a real terminal and reads its keys.
#include "host/internal/term_curses.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/cp437.h"
#include "host/internal/keyscript.h"

namespace host {

namespace {

// After an Escape, how long a digit may follow to make it a function key (Esc 1 .. Esc 9 are
// F1 .. F9, Esc 0 is F10): long enough for the two keys typed one after the other, short
// enough that a lone Escape still answers soon.
constexpr int kEscapeDigitWaitMs = 500;
// How long the bytes of one sequence the terminal sends for a key may lie apart.
constexpr int kSequenceGapMs = 25;

// What the signal handler needs to give the terminal back, made ready while curses starts:
// the terminal's modes from before and the bytes that leave curses' screen.
struct SignalRestore {
  volatile sig_atomic_t armed = 0;
  struct termios modes;
  char bytes[256];
  size_t length = 0;
};
SignalRestore g_restore;

bool IsString(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1); }

void RestoreAppend(const char* s) {
  if (!IsString(s)) return;
  size_t n = std::strlen(s);
  if (g_restore.length + n > sizeof g_restore.bytes) return;
  std::memcpy(g_restore.bytes + g_restore.length, s, n);
  g_restore.length += n;
}

// One read from curses: kind is OK for a character, KEY_CODE_YES for a key code, ERR for
// none within the timeout.
struct RawKey {
  int kind = ERR;
  wint_t ch = 0;
};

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
  RawKey Read(int timeoutMs);
  Key Translate(const RawKey& raw);
  Key AfterEscape();

  FILE* record_;
  RawKey pending_;  // a key read after an Escape that was not part of it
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
  g_restore.armed = 0;
  bool modesSaved = tcgetattr(STDIN_FILENO, &g_restore.modes) == 0;
  // newterm, unlike initscr, reports an unknown terminal type instead of ending the process.
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) return false;
  open_ = true;
  g_restore.length = 0;
  // As endwin: the cursor to the last line, attributes off, cursor shown, keypad and screen
  // left.
  const char* cup = tigetstr("cup");
  if (IsString(cup)) RestoreAppend(tiparm(cup, LINES - 1, 0));
  for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"})
    RestoreAppend(tigetstr(capability));
  g_restore.armed = modesSaved ? 1 : 0;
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
  set_escdelay(kSequenceGapMs);
  const char* noColour = std::getenv("NO_COLOR");
  if (has_colors() && (noColour == nullptr || *noColour == '\0')) {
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
  g_restore.armed = 0;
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

RawKey CursesTerminal::Read(int timeoutMs) {
  RawKey raw;
  if (pending_.kind != ERR) {
    std::swap(raw, pending_);
    return raw;
  }
  timeout(timeoutMs);
  raw.kind = get_wch(&raw.ch);
  timeout(-1);
  return raw;
}

// The key of a read, KeyId::None for one this terminal does not name.
Key CursesTerminal::Translate(const RawKey& raw) {
  wint_t ch = raw.ch;
  if (raw.kind == KEY_CODE_YES) {
    switch (ch) {
      case KEY_ENTER: return NamedKey(KeyId::Enter);
      case KEY_UP: return NamedKey(KeyId::Up);
      case KEY_DOWN: return NamedKey(KeyId::Down);
      case KEY_LEFT: return NamedKey(KeyId::Left);
      case KEY_RIGHT: return NamedKey(KeyId::Right);
      case KEY_BTAB: return NamedKey(KeyId::BackTab);
      case KEY_HOME: return NamedKey(KeyId::Home);
      case KEY_END: return NamedKey(KeyId::End);
      case KEY_PPAGE: return NamedKey(KeyId::PgUp);
      case KEY_NPAGE: return NamedKey(KeyId::PgDn);
      case KEY_BACKSPACE: return NamedKey(KeyId::Backspace);
      case KEY_DC: return NamedKey(KeyId::Delete);
      case KEY_IC: return NamedKey(KeyId::Insert);
      default:
        if (ch >= static_cast<wint_t>(KEY_F(1)) && ch <= static_cast<wint_t>(KEY_F(10)))
          return NamedKey(static_cast<KeyId>(static_cast<int>(KeyId::F1) + (ch - KEY_F(1))));
        return Key{};
    }
  }
  switch (ch) {
    case '\r':
    case '\n': return NamedKey(KeyId::Enter);
    case 27: return AfterEscape();
    case '\t': return NamedKey(KeyId::Tab);
    case 8:
    case 127: return NamedKey(KeyId::Backspace);
    default: {
      int c = UnicodeToCp437(static_cast<char32_t>(ch));
      if (c >= 32 && c != 127) return CharKey(static_cast<uint8_t>(c));
      return Key{};
    }
  }
}

// An Escape that curses did not make part of a key it knows. Followed by a digit it is a
// function key. Followed at once by "[" or "O" it begins a sequence the terminal sends for a
// key its description does not name (F7 on a vt100): the whole sequence is dropped, so such a
// key does nothing. Otherwise it is Escape, and a key typed after it is read next.
Key CursesTerminal::AfterEscape() {
  RawKey next = Read(0);
  bool together = next.kind != ERR;  // sent with the Escape, not typed after it
  if (!together) next = Read(kEscapeDigitWaitMs);
  if (next.kind == OK && next.ch >= '0' && next.ch <= '9') {
    int n = next.ch == '0' ? 10 : static_cast<int>(next.ch - '0');
    return NamedKey(static_cast<KeyId>(static_cast<int>(KeyId::F1) + n - 1));
  }
  if (together && next.kind == OK && (next.ch == '[' || next.ch == 'O')) {
    bool csi = next.ch == '[';
    for (;;) {
      RawKey b = Read(kSequenceGapMs);
      if (b.kind != OK) break;
      // A CSI sequence ends with a byte from "@" to "~"; an SS3 one after a single byte.
      if (!csi || (b.ch >= 0x40 && b.ch <= 0x7E)) break;
    }
    return Key{};
  }
  pending_ = next;
  return NamedKey(KeyId::Esc);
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
    RawKey raw = Read(-1);
    if (raw.kind == ERR) continue;
    if (raw.kind == KEY_CODE_YES && raw.ch == KEY_RESIZE) {
      fullRedraw_ = true;
      continue;
    }
    if (!BigEnough()) continue;  // keys typed while the message is up are dropped
    Key key = Translate(raw);
    if (key.id == KeyId::None) continue;
    Record(key);
    return key;
  }
}

}  // namespace

bool CursesTerminalUsable(std::string& error) {
  const char* term = std::getenv("TERM");
  std::string name = term == nullptr ? "" : term;
  const std::string instead = ", or use --keys FILE to run without one";
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "no terminal to draw on: standard input and output must be a terminal" + instead;
    return false;
  }
  int result = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &result) != OK) {
    error = name.empty() ? "TERM is not set: set it to the type of this terminal" + instead
                         : "the terminal type " + name +
                               " (TERM) is not known here: set TERM to the type of this terminal" +
                               instead;
    return false;
  }
  bool addressing = IsString(tigetstr("cup"));
  del_curterm(cur_term);
  if (!addressing) {
    error = "the terminal type " + name +
            " (TERM) cannot place the cursor, which the screens need: use a terminal that can "
            "(such as xterm or vt100)" + instead;
    return false;
  }
  return true;
}

std::unique_ptr<Terminal> CursesTerminalOpen(const std::string& recordPath, std::string& error) {
  if (!CursesTerminalUsable(error)) return nullptr;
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

void CursesTerminalSignalRestore() {
  if (!g_restore.armed) return;
  g_restore.armed = 0;
  for (size_t done = 0; done < g_restore.length;) {
    ssize_t n = ::write(STDOUT_FILENO, g_restore.bytes + done, g_restore.length - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  tcsetattr(STDIN_FILENO, TCSADRAIN, &g_restore.modes);
}

}  // namespace host
