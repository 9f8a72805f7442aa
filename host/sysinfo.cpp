// The system-information block and file paths.
#include "host/sysinfo.h"

#include <charconv>

namespace host {
namespace {
// Keeps one set of run settings for the process and checks two kinds of text, account numbers and
// file names. SysInfoSet stores the settings and SysInfoGet copies them into a caller's block, so
// a block filled before the first set carries zeros and an empty mode. The parser and the path
// builder use none of this state.
PStr<8> gRunMode{};
int32_t gSystemDate = 0;
uint16_t gGLAccount[3] = {0, 0, 0};

bool IsNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}
}  // namespace

void SysInfoSet(std::string_view runMode, int32_t systemDate, const uint16_t glAccount[3]) {
  gRunMode.assign(runMode);
  gSystemDate = systemDate;
  for (int i = 0; i < 3; ++i) gGLAccount[i] = glAccount[i];
}

void SysInfoGet(SysInfo& info) {
  ClearRecord(info);
  info.RunMode.assign(gRunMode);
  info.SystemDate = gSystemDate;
  for (int i = 0; i < 3; ++i) info.SysGLAccount[i] = gGLAccount[i];
}

bool GLAccountParse(std::string_view text, uint16_t parts[3]) {
  uint16_t out[3] = {0, 0, 0};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    size_t end = text.find('-', pos);
    // Without a further dash the count is npos, so substr takes the rest of the text.
    std::string_view part = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    unsigned value = 0;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first non-digit, so "12x" converts to 12 and only the end-pointer
    // test refuses it.
    if (part.empty() || ec != std::errc() || p != part.data() + part.size() || value > 9999)
      return false;
    out[i] = static_cast<uint16_t>(value);
    if (end == std::string_view::npos) {
      for (int k = 0; k < 3; ++k) parts[k] = out[k];
      return true;
    }
    // After a trailing dash, as in "1-", pos equals the text's size; substr allows that and yields
    // an empty part, which is refused.
    pos = end + 1;
  }
  return false;  // a fourth part
}

Status FileNameBuild(PStrArg name, PStrArg path1, PStrArg path2, PStrRef path) {
  std::string built;
  Status st = FileNameBuild(name, path1, path2, built);
  // Compared before assigning, because assign would cut the text to a different file's name.
  if (st == kStatusOk && built.size() > path.max()) st = kStatusBadName;
  path.assign(st == kStatusOk ? std::string_view(built) : std::string_view());
  return st;
}

Status FileNameBuild(PStrArg name, PStrArg path1, PStrArg path2, std::string& path) {
  std::string built;
  built.append(path1.view()).append(path2.view()).append(name.view());
  bool ok = !built.empty() && built.size() <= kMaxPathLength && built.front() != '.' &&
            built.find("..") == std::string::npos;
  for (char c : built) ok = ok && IsNameByte(c);
  path = ok ? built : std::string();
  return ok ? kStatusOk : kStatusBadName;
}

}  // namespace host
