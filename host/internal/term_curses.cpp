// The ncurses terminal: mirrors the virtual screen to a real terminal and reads its keys.
#include "host/internal/term_curses.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/cp437.h"
#include "host/internal/keyscript.h"
#include "host/internal/term_times.h"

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

// How a cell is shown: attributes and colours (-1 none).
struct Look {
  bool bold = false;
  bool reverse = false;
  short fg = -1, bg = -1;
  bool operator==(const Look&) const = default;
};

// The terminal's strings for drawing, from its description.
struct Strings {
  const char* cup = nullptr;   // cursor to row, column
  const char* sgr0 = nullptr;  // attributes off
  const char* bold = nullptr;
  const char* rev = nullptr;
  const char* setaf = nullptr;  // foreground colour
  const char* setab = nullptr;  // background colour
  const char* civis = nullptr;  // cursor hidden, shown
  const char* cnorm = nullptr;
  const char* clear = nullptr;
  const char* bel = nullptr;
  const char* smacs = nullptr;  // line-drawing set on, off
  const char* rmacs = nullptr;
  std::string lineChars;  // of the line-drawing set: the four corners, "-" and "|"
};

class CursesTerminal : public Terminal {
 public:
  CursesTerminal(FILE* record) : record_(record) {}
  ~CursesTerminal() override { Close(); }

  bool Start();
  Key ReadKey(VirtualScreen& screen) override;
  void Beep() override {
    if (open_) Put(IsStringOf(tty_.bel) ? tty_.bel : "\a");  // sent with the next update
  }
  void Close() override;

 private:
  void Present(const VirtualScreen& screen);
  bool BigEnough() const { return LINES >= kScreenRows && COLS >= kScreenCols; }
  void ShowTooSmall();
  Look LookOf(uint8_t attr) const;
  // Appends to out_ what changes the terminal's look from look_ to that of attr.
  void PutAttr(uint8_t attr);
  // Appends to out_ the move of the cursor to row r, column c (from 0).
  void PutMove(int r, int c);
  void PutChar(uint8_t ch);
  // Appends the terminal string s, its padding done as the terminal's description asks.
  void Put(const char* s);
  // The bytes of the terminal string s with its padding.
  static std::string Padded(const char* s);
  // Writes out_ to the terminal in one write, however long.
  void Flush();
  void Record(const Key& key);
  RawKey Read(int timeoutMs);
  // Waits up to timeoutMs (-1 for ever) for input and adds what is there to in_, in one read.
  // False when none came; a resize that ends the wait is left in resized_.
  bool Fill(int timeoutMs);
  // The key at the start of in_, taken from it; kind ERR when there is none. When mayWait
  // and in_ holds only the start of one, nothing is taken and incomplete is set.
  RawKey Take(bool mayWait, bool& incomplete);
  Key Translate(const RawKey& raw);
  Key AfterEscape();

  static bool IsStringOf(const char* s) {
    return s != nullptr && s != reinterpret_cast<const char*>(-1);
  }

  FILE* record_;
  RawKey pending_;  // a key read after an Escape that was not part of it
  // Input, read in blocks and turned into keys here by the key strings of the terminal's
  // description (keys[i] sends keyStrings[i]).
  std::string in_;
  std::vector<std::string> keyStrings_;
  std::vector<int> keys_;
  uint64_t keyStarts_[4] = {};  // the bytes some key string starts with, one bit each
  RawKey resized_;  // a resize curses reported while no key was read
  Strings tty_;
  std::string out_;  // what the next write sends
  Look look_;         // the terminal's look at the end of out_
  // What each attribute looks like and the bytes that give that look after any other; the
  // moves of the cursor to each cell, each made when first needed (empty until then). Made
  // once, so that an update of the screen asks the terminal's description for nothing.
  Look looks_[kAttrCount];
  std::string lookBytes_[kAttrCount];
  std::vector<std::string> moves_;
  bool lineSet_ = false;  // the line-drawing set is on at the end of out_
  int cursorShown_ = -1;  // the cursor's visibility as last sent (-1 not yet)
  bool open_ = false;
  bool colours_ = false;
  bool utf8_ = true;  // the locale writes UTF-8; otherwise frames use the line-drawing set
  SCREEN* screen_ = nullptr;
  bool fullRedraw_ = true;
  uint64_t shownVersion_ = ~uint64_t{0};
  TerminalTimes times_;
  // The screen as the terminal shows it; last, so that the fields each key uses lie together.
  ScreenImage shown_{};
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
  // A resize must cut short the read that waits for a key, so its signal does not restart it.
  struct sigaction winch;
  if (sigaction(SIGWINCH, nullptr, &winch) == 0 && (winch.sa_flags & SA_RESTART) != 0) {
    winch.sa_flags &= ~SA_RESTART;
    sigaction(SIGWINCH, &winch, nullptr);
  }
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
  tty_.cup = tigetstr("cup");
  tty_.sgr0 = tigetstr("sgr0");
  tty_.bold = tigetstr("bold");
  tty_.rev = tigetstr("rev");
  tty_.setaf = tigetstr("setaf");
  tty_.setab = tigetstr("setab");
  tty_.civis = tigetstr("civis");
  tty_.cnorm = tigetstr("cnorm");
  tty_.clear = tigetstr("clear");
  tty_.bel = tigetstr("bel");
  tty_.smacs = tigetstr("smacs");
  tty_.rmacs = tigetstr("rmacs");
  if (!IsStringOf(tty_.setaf) || !IsStringOf(tty_.setab)) colours_ = false;
  for (uint8_t a = 0; a < kAttrCount; ++a) {
    const Look look = looks_[a] = LookOf(a);
    std::string& bytes = lookBytes_[a] = Padded(tty_.sgr0);
    if (look.bold) bytes += Padded(tty_.bold);
    if (look.reverse) bytes += Padded(tty_.rev);
    if (look.fg >= 0) bytes += Padded(tiparm(tty_.setaf, look.fg));
    if (look.bg >= 0) bytes += Padded(tiparm(tty_.setab, look.bg));
  }
  moves_.assign(kScreenRows * kScreenCols, std::string());
  static const struct {
    const char* name;
    int key;
  } kKeyStrings[] = {
      {"kent", KEY_ENTER}, {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN},      {"kcub1", KEY_LEFT},
      {"kcuf1", KEY_RIGHT}, {"kcbt", KEY_BTAB}, {"khome", KEY_HOME},      {"kend", KEY_END},
      {"kpp", KEY_PPAGE},   {"knp", KEY_NPAGE}, {"kbs", KEY_BACKSPACE},   {"kdch1", KEY_DC},
      {"kich1", KEY_IC},    {"kf1", KEY_F(1)},  {"kf2", KEY_F(2)},        {"kf3", KEY_F(3)},
      {"kf4", KEY_F(4)},    {"kf5", KEY_F(5)},  {"kf6", KEY_F(6)},        {"kf7", KEY_F(7)},
      {"kf8", KEY_F(8)},    {"kf9", KEY_F(9)},  {"kf10", KEY_F(10)},
  };
  for (const auto& k : kKeyStrings) {
    const char* sent = tigetstr(k.name);
    if (!IsStringOf(sent) || *sent == '\0') continue;
    keyStrings_.emplace_back(sent);
    keys_.push_back(k.key);
    auto first = static_cast<unsigned char>(*sent);
    keyStarts_[first / 64] |= uint64_t{1} << (first % 64);
  }
  // The line-drawing characters, as the terminal's acsc pairs name them (vt100 letters).
  const char* acsc = tigetstr("acsc");
  tty_.lineChars = "++++-|";
  if (IsStringOf(acsc) && IsStringOf(tty_.smacs) && IsStringOf(tty_.rmacs)) {
    std::string_view pairs(acsc);
    const char vt100[] = "lkmjqx";
    for (size_t i = 0; i < 6; ++i) {
      for (size_t j = 0; j + 1 < pairs.size(); j += 2) {
        if (pairs[j] == vt100[i]) tty_.lineChars[i] = pairs[j + 1];
      }
    }
  }
  // Curses starts the terminal (screen, keypad) once; the screens are drawn here, each update
  // in one write, and curses only reads the keys. It need not look for typed-ahead keys.
  typeahead(-1);
  refresh();
  return true;
}

void CursesTerminal::Close() {
  g_restore.armed = 0;
  if (open_) {
    // Curses does not know the cursor was hidden or the attributes changed.
    Put(tty_.sgr0);
    Put(tty_.cnorm);
    Flush();
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    g_open = nullptr;
  }
  open_ = false;
  times_.Write();
  if (record_) {
    std::fputc('\n', record_);
    std::fclose(record_);
    record_ = nullptr;
  }
}

Look CursesTerminal::LookOf(uint8_t attr) const {
  Look look;
  if (colours_) {
    // Foreground and background of each attribute, by attribute number.
    static const short kColours[kAttrCount][2] = {
        {-1, -1},                       // normal
        {COLOR_CYAN, COLOR_BLACK},      // label
        {COLOR_WHITE, COLOR_BLACK},     // field
        {COLOR_BLACK, COLOR_CYAN},      // field being edited
        {COLOR_BLACK, COLOR_WHITE},     // title
        {COLOR_BLACK, COLOR_WHITE},     // key line
        {COLOR_YELLOW, COLOR_BLUE},     // frame
        {COLOR_WHITE, COLOR_BLUE},      // window
        {COLOR_WHITE, COLOR_BLUE},      // message
        {COLOR_WHITE, COLOR_RED},       // error
        {COLOR_YELLOW, COLOR_BLUE},     // list header
        {COLOR_BLACK, COLOR_CYAN},      // list cursor
    };
    if (attr < kAttrCount) {
      look.fg = kColours[attr][0];
      look.bg = kColours[attr][1];
    }
    look.bold = attr == kAttrLabel;
    return look;
  }
  switch (attr) {
    case kAttrFieldEdit:
    case kAttrTitle:
    case kAttrKeyLine:
    case kAttrListCursor:
    case kAttrError: look.reverse = true; break;
    case kAttrLabel:
    case kAttrListHeader: look.bold = true; break;
    default: break;
  }
  return look;
}

void CursesTerminal::PutAttr(uint8_t attr) {
  if (attr >= kAttrCount) attr = kAttrNormal;  // drawn as normal text
  if (looks_[attr] == look_) return;
  out_ += lookBytes_[attr];
  lineSet_ = false;  // sgr0 may leave the line-drawing set
  look_ = looks_[attr];
}

void CursesTerminal::PutMove(int r, int c) {
  if (r < 0 || r >= kScreenRows || c < 0 || c >= kScreenCols) {
    Put(tiparm(tty_.cup, r, c));
    return;
  }
  std::string& move = moves_[static_cast<size_t>(r * kScreenCols + c)];
  if (move.empty()) move = Padded(tiparm(tty_.cup, r, c));
  out_ += move;
}

void CursesTerminal::PutChar(uint8_t ch) {
  if (ch < 32 || ch == 127) ch = ' ';
  int line = -1;
  if (!utf8_ && ch >= 128) {
    // Without UTF-8 the frames come from the terminal's line-drawing set; other characters
    // beyond ASCII show as "?".
    switch (ch) {
      case kBoxTopLeft: line = 0; break;
      case kBoxTopRight: line = 1; break;
      case kBoxBottomLeft: line = 2; break;
      case kBoxBottomRight: line = 3; break;
      case kBoxHorizontal: line = 4; break;
      case kBoxVertical: line = 5; break;
      default: ch = '?'; break;
    }
  }
  bool lineSet = line >= 0 && IsStringOf(tty_.smacs);
  if (lineSet != lineSet_) {
    Put(lineSet ? tty_.smacs : tty_.rmacs);
    lineSet_ = lineSet;
  }
  if (line >= 0) {
    out_ += tty_.lineChars[static_cast<size_t>(line)];
  } else if (utf8_) {
    Utf8Append(Cp437ToUnicode(ch), out_);
  } else {
    out_ += static_cast<char>(ch);
  }
}

// Where tputs puts what it makes (it takes no argument to say so).
std::string* g_putTo = nullptr;

int PutTo(int c) {
  g_putTo->push_back(static_cast<char>(c));
  return c;
}

void CursesTerminal::Put(const char* s) { out_ += Padded(s); }

std::string CursesTerminal::Padded(const char* s) {
  std::string bytes;
  if (!IsStringOf(s)) return bytes;
  g_putTo = &bytes;
  tputs(s, 1, PutTo);
  return bytes;
}

void CursesTerminal::Flush() {
  if (out_.empty()) return;
  times_.Pass(TerminalTimes::kWriteStart);
  for (size_t done = 0; done < out_.size();) {
    ssize_t n = ::write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
    times_.Made(TerminalTimes::kWriteCall);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  out_.clear();
  times_.Pass(TerminalTimes::kWriteEnd);
}

void CursesTerminal::ShowTooSmall() {
  Put(tty_.sgr0);
  Flush();
  look_ = Look();
  lineSet_ = false;
  clearok(stdscr, TRUE);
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
  if (!fullRedraw_ && screen.Version() == shownVersion_) {
    Flush();  // a beep, if any
    return;
  }
  if (fullRedraw_) {
    PutAttr(kAttrNormal);
    Put(tty_.sgr0);
    Put(tty_.clear);
  }
  for (int r = 0; r < kScreenRows; ++r) {
    // Only the rows that changed are looked at, and copied as shown.
    if (!fullRedraw_ && std::memcmp(img.cells[r], shown_.cells[r], sizeof img.cells[r]) == 0)
      continue;
    int at = -1;  // the column the terminal's cursor is at on this row, -1 not known
    for (int c = 0; c < kScreenCols; ++c) {
      const Cell& cell = img.cells[r][c];
      if (!fullRedraw_ && cell == shown_.cells[r][c]) continue;
      if (at != c) PutMove(r, c);
      PutAttr(cell.attr);
      PutChar(cell.ch);
      at = c + 1;
    }
    std::memcpy(shown_.cells[r], img.cells[r], sizeof img.cells[r]);
  }
  if (lineSet_) Put(tty_.rmacs);
  lineSet_ = false;
  PutAttr(kAttrNormal);
  int shown = img.cursorVisible ? 1 : 0;
  if (shown != cursorShown_) Put(shown ? tty_.cnorm : tty_.civis);
  cursorShown_ = shown;
  if (shown) {
    PutMove(img.cursorRow - 1, img.cursorCol - 1);
  } else {
    PutMove(kScreenRows - 1, kScreenCols - 1);
  }
  Flush();
  shown_.cursorCol = img.cursorCol;
  shown_.cursorRow = img.cursorRow;
  shown_.cursorVisible = img.cursorVisible;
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

// The next key: from the input read already, or from input read now, waiting up to timeoutMs
// (-1 for ever). A wait cut short by a resize gives curses' KEY_RESIZE.
RawKey CursesTerminal::Read(int timeoutMs) {
  RawKey raw;
  if (pending_.kind != ERR) {
    std::swap(raw, pending_);
    return raw;
  }
  bool incomplete = false;
  raw = Take(true, incomplete);
  if (raw.kind != ERR) return raw;
  // The rest of a key's sequence follows at once; a new key may take up to timeoutMs.
  while (Fill(incomplete ? kSequenceGapMs : timeoutMs)) {
    raw = Take(true, incomplete);
    if (raw.kind != ERR) return raw;
  }
  if (resized_.kind != ERR) {
    std::swap(raw, resized_);
    return raw;
  }
  return Take(false, incomplete);  // the start of a sequence whose rest did not come
}

// The terminal is gone: its line hung up while hangups are ignored (as under nohup), so every
// read gives nothing at once. The process ends as the hangup itself would have ended it,
// rather than go on waiting for keys that cannot come.
[[noreturn]] void TerminalLost() {
  sigset_t hup;
  sigemptyset(&hup);
  sigaddset(&hup, SIGHUP);
  ::signal(SIGHUP, SIG_DFL);
  ::sigprocmask(SIG_UNBLOCK, &hup, nullptr);
  ::raise(SIGHUP);
  std::_Exit(3);  // the launcher's status for a process a signal ended
}

bool CursesTerminal::Fill(int timeoutMs) {
  // Waiting for ever, the read is the wait (the terminal is raw: it returns what has come, at
  // least one byte); with a time limit, poll waits and the read follows. A signal, which does
  // not restart either, is a resize: curses tells of it as a key (or of a key it read itself).
  char block[256];
  ssize_t n = -1;
  bool interrupted = false;
  if (timeoutMs < 0) {
    times_.Waiting(true);
    n = ::read(STDIN_FILENO, block, sizeof block);
    interrupted = n < 0 && errno == EINTR;
    if (n == 0 || (n < 0 && !interrupted && errno != EAGAIN)) TerminalLost();
    times_.Pass(TerminalTimes::kWoke);
    times_.Made(TerminalTimes::kReadCall);
    times_.Pass(TerminalTimes::kRead);
  } else {
    struct pollfd in = {STDIN_FILENO, POLLIN, 0};
    if (timeoutMs != 0) times_.Waiting(false);
    int ready = ::poll(&in, 1, timeoutMs);
    times_.Made(TerminalTimes::kPollCall);
    interrupted = ready < 0 && errno == EINTR;
    if (ready > 0) {
      n = ::read(STDIN_FILENO, block, sizeof block);
      times_.Made(TerminalTimes::kReadCall);
    }
  }
  if (interrupted) {
    timeout(0);
    resized_.kind = get_wch(&resized_.ch);
    timeout(-1);
    return false;
  }
  if (n <= 0) return false;
  in_.append(block, static_cast<size_t>(n));
  return true;
}

RawKey CursesTerminal::Take(bool mayWait, bool& incomplete) {
  RawKey raw;
  incomplete = false;
  if (in_.empty()) return raw;
  // The longest key string the input starts with.
  size_t taken = 0;
  auto first = static_cast<unsigned char>(in_[0]);
  bool keyStart = (keyStarts_[first / 64] >> (first % 64)) & 1;
  for (size_t i = 0; keyStart && i < keyStrings_.size(); ++i) {
    const std::string& k = keyStrings_[i];
    if (in_.compare(0, k.size(), k) == 0) {
      if (k.size() > taken) {
        taken = k.size();
        raw.kind = KEY_CODE_YES;
        raw.ch = static_cast<wint_t>(keys_[i]);
      }
    } else if (in_.size() < k.size() && k.compare(0, in_.size(), in_) == 0) {
      incomplete = true;
    }
  }
  if (taken == 0) {
    // A character: one byte, or in a UTF-8 locale the bytes of one character.
    auto lead = static_cast<unsigned char>(in_[0]);
    size_t length = !utf8_ || lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (in_.size() < length) incomplete = true;
    if (incomplete && mayWait) return RawKey{};
    raw.kind = OK;
    raw.ch = lead;
    taken = 1;
    if (length > 1 && in_.size() >= length) {
      size_t pos = 0;
      char32_t c = Utf8Next(in_, pos);
      if (pos == length) {
        raw.ch = static_cast<wint_t>(c);
        taken = length;
      }
    }
  }
  incomplete = false;
  in_.erase(0, taken);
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
  times_.Pass(TerminalTimes::kCalled);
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
      refresh();  // curses takes the new size in; the screen is drawn again whole
      fullRedraw_ = true;
      continue;
    }
    if (!BigEnough()) continue;  // keys typed while the message is up are dropped
    Key key = Translate(raw);
    if (key.id == KeyId::None) continue;
    Record(key);
    times_.Pass(TerminalTimes::kReturned);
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
