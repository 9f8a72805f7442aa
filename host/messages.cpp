// Messages: the built-in message file and the windows of MsgShow and MsgText.
#include "host/messages.h"

#include <map>
#include <string>
#include <vector>

#include "host/screen.h"
#include "host/terminal.h"
#include "host/windows.h"

// The message file, built in (see CMakeLists.txt): the bytes between these two symbols.
asm(".section .rodata\n"
    ".global ics_messages_begin\n"
    "ics_messages_begin:\n"
    ".incbin \"" ICS_MESSAGES_FILE "\"\n"
    ".global ics_messages_end\n"
    "ics_messages_end:\n"
    ".byte 0\n"
    ".previous\n");
// Declared as arrays of unknown size because only the addresses matter: the end symbol minus the
// begin symbol is the file's length, and the zero byte after the end symbol is not part of it.
extern "C" const char ics_messages_begin[];
extern "C" const char ics_messages_end[];

namespace host {

namespace {

constexpr int kMaxInner = 74;  // widest text line of a message window

// Parses the built-in bytes on the first call and keeps the map for the rest of the run. When a
// number occurs twice, the later line wins.
const std::map<int, std::string>& Texts() {
  static const std::map<int, std::string> texts = [] {
    std::map<int, std::string> m;
    std::string_view all(ics_messages_begin, static_cast<size_t>(ics_messages_end - ics_messages_begin));
    while (!all.empty()) {
      size_t nl = all.find('\n');
      // For a last line without a newline nl is npos, so substr takes all that remains.
      std::string_view line = all.substr(0, nl);
      all.remove_prefix(nl == std::string_view::npos ? all.size() : nl + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.empty() || line[0] == '#') continue;
      size_t i = 0;
      int number = 0;
      while (i < line.size() && line[i] >= '0' && line[i] <= '9') number = number * 10 + (line[i++] - '0');
      // "12 Saved" gives 12 the text "Saved" and a bare "12" gives it an empty text; "12x" and
      // lines without a leading number are skipped.
      if (i == 0 || (i < line.size() && line[i] != ' ')) continue;
      m[number] = std::string(i < line.size() ? line.substr(i + 1) : std::string_view());
    }
    return m;
  }();
  return texts;
}

// Breaks text into lines of at most width characters, at blanks where it can.
std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (static_cast<int>(rest.size()) > width) {
    // The search includes index width itself, so a word ending exactly at the limit stays: at
    // width 10, "abcde fghi jkl" is cut at 10 into "abcde fghi" and "jkl".
    size_t cut = rest.rfind(' ', width);
    // A cut at 0 would add an empty line; cutting at width splits the long word instead.
    if (cut == std::string::npos || cut == 0) cut = width;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(cut);
    while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  }
  // Added even when empty, so the result has at least one line and MsgShow may call back() on it.
  lines.push_back(rest);
  return lines;
}

// Shows lines in a framed window above the function-key line, waits for a key, puts the screen
// back as it was.
void ShowBox(const std::vector<std::string>& lines, uint8_t attr) {
  int inner = 0;
  for (const auto& l : lines) inner = std::max(inner, static_cast<int>(l.size()));
  // The 4 extra columns are a frame column and a blank on each side, which is why the text starts
  // at column 3.
  int width = inner + 4;
  int left = (kScreenCols - width) / 2 + 1;
  int bottom = 23;
  // One line of text gives top 21: frame rows 21 and 23 with the text on 22.
  int top = bottom - static_cast<int>(lines.size()) - 1;
  ScreenImage before = Screen().Image();
  WinOpen(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width - 1),
          static_cast<int16_t>(bottom));
  for (size_t i = 0; i < lines.size(); ++i) {
    WinGoto(3, static_cast<int16_t>(i + 2));
    WinWrite(lines[i]);
  }
  for (int r = top; r <= bottom; ++r) Screen().Paint(left, r, width, attr);
  Screen().HideCursor();
  ReadKey();
  WinClose();
  Screen().SetImage(before);
}

}  // namespace

// Slots count from 1; a number outside 1 to kMsgSlots is ignored.
void MsgParamText(MsgParams& params, PStrArg text, int16_t slot) {
  if (slot >= 1 && slot <= kMsgSlots) params.Slot[slot - 1].assign(text.view());
}

void MsgParamNumber(MsgParams& params, int32_t value, int16_t slot) {
  MsgParamText(params, std::to_string(value), slot);
}

bool MessageText(int16_t number, const MsgParams& params, std::string& text) {
  text.clear();
  auto it = Texts().find(number);
  if (it == Texts().end()) return false;
  const std::string& raw = it->second;
  for (size_t i = 0; i < raw.size(); ++i) {
    // A % without a valid slot digit after it is copied as it stands. Inserted values are not
    // scanned again, so a "%1" inside a parameter stays literal.
    if (raw[i] == '%' && i + 1 < raw.size() && raw[i + 1] >= '1' && raw[i + 1] <= '0' + kMsgSlots) {
      text += params.Slot[raw[i + 1] - '1'].view();
      ++i;
    } else {
      text += raw[i];
    }
  }
  return true;
}

void MsgShow(int16_t number, int16_t kind, const MsgParams& params, PStrArg where) {
  std::string text;
  if (!MessageText(number, params, text)) text = "(message not in the message file)";
  std::string tag = std::to_string(number);
  if (!where.view().empty()) tag.append(1, ' ').append(where.view());
  std::vector<std::string> lines;
  // With a tag of 6 characters, a text of up to 65 shares its line: 65 + 3 + 6 = 74.
  if (static_cast<int>(text.size() + 3 + tag.size()) <= kMaxInner) {
    lines.push_back(text + "   " + tag);
  } else {
    lines = Wrap(text, kMaxInner);
    std::string& last = lines.back();
    if (static_cast<int>(last.size() + 3 + tag.size()) <= kMaxInner) {
      last += "   " + tag;
    } else {
      // The tag gets a line of its own, pushed to the right edge: 6 characters follow 68 blanks. A
      // tag longer than the line is cut.
      lines.push_back(std::string(kMaxInner - std::min<int>(kMaxInner, static_cast<int>(tag.size())), ' ') +
                      tag.substr(0, kMaxInner));
    }
  }
  ShowBox(lines, kind == 3 ? kAttrError : kAttrMessage);
}

void MsgText(PStrArg text) {
  std::vector<std::string> lines = Wrap(std::string(text.view()), kMaxInner);
  ShowBox(lines, kAttrMessage);
}

}  // namespace host
