/*
 * Converts, searches, copies and upper-cases length-prefixed texts, and turns a "*" pattern into a
 * low and a high key. Out-texts are written through PStrRef::assign, which cuts them and clears
 * leftover bytes; StrUpper instead changes characters in place. Both number widths share
 * ParseWhole, so they accept the same spellings and differ only in range.
 */
#include "host/text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace host {

void PStrRef::assign(std::string_view text, size_t limit) {
  size_t cap = std::min(max_, limit);
  size_t n = std::min(text.size(), cap);
  std::memmove(ch_, text.data(), n);  // text may be a view of this same PStr
  // Clearing comes after the move because zeroing first could wipe a source that shares these
  // bytes. Through a reference made by limited(), only the lowered maximum is cleared; bytes
  // beyond it keep their old values.
  std::memset(ch_ + n, 0, max_ - n);
  *len_ = static_cast<uint8_t>(n);
}

PStrRef PStrRef::limited(int limit) const {
  // A negative limit is caught before the cast, which would turn it into a huge size and lower
  // nothing.
  size_t m = limit < 0 ? 0 : std::min(max_, static_cast<size_t>(limit));
  return PStrRef(*len_, ch_, m);
}

namespace {

std::string_view TrimBlanks(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// Reads [+|-]digits[.digits] (blanks around); the fraction is dropped.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
  std::string_view t = TrimBlanks(text);
  bool neg = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    neg = t.front() == '-';
    t.remove_prefix(1);
  }
  size_t point = t.find('.');
  std::string_view whole = t.substr(0, point);
  if (point != std::string_view::npos) {
    std::string_view frac = t.substr(point + 1);
    // The fraction is dropped, yet it must still be digits: "3.0x" fails, while "3." passes
    // because all_of holds for an empty range.
    if (!std::all_of(frac.begin(), frac.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    if (whole.empty() && frac.empty()) return false;
  } else if (whole.empty()) {
    return false;
  }
  int64_t v = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // One past the maximum is let through so that "-32768" survives until the sign is applied; the
    // later range check refuses a positive 32768. Stopping inside the loop also keeps v from
    // overflowing on long digit strings.
    if (v > int64_t(std::numeric_limits<T>::max()) + 1) return false;
  }
  if (neg) v = -v;
  if (v > std::numeric_limits<T>::max() || v < std::numeric_limits<T>::min()) return false;
  value = static_cast<T>(v);
  return true;
}

}  // namespace

bool StrToInt(PStrArg text, int16_t& value) {
  // ParseWhole writes only on success, so the 0 for a failure is set first.
  value = 0;
  return ParseWhole(text.view(), value);
}

bool StrToLong(PStrArg text, int32_t& value) {
  value = 0;
  return ParseWhole(text.view(), value);
}

int16_t StrToInt(PStrArg text) {
  int16_t v = 0;
  return StrToInt(text, v) ? v : 0;
}

int32_t StrToLong(PStrArg text) {
  int32_t v = 0;
  return StrToLong(text, v) ? v : 0;
}

void LongToStr(int32_t n, PStrRef text) { text.assign(std::to_string(n)); }

void IntToStr(int16_t n, PStrRef text) { text.assign(std::to_string(n)); }

int16_t StrPos(PStrArg part, PStrArg text) {
  std::string_view p = part.view();
  std::string_view t = text.view();
  // find would report an empty part at offset 0, which would become position 1.
  if (p.empty()) return 0;
  size_t at = t.find(p);
  return at == std::string_view::npos ? 0 : static_cast<int16_t>(at + 1);
}

void StrCopy(PStrArg text, int16_t start, int16_t count, PStrRef out) {
  std::string_view t = text.view();
  size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
  if (count < 1 || from >= t.size()) {
    out.assign("");
    return;
  }
  out.assign(t.substr(from, static_cast<size_t>(count)));
}

void StrAssign(PStrRef dest, PStrArg src) { dest.assign(src.view()); }

char UpperCp437(char c) {
  // char may be signed; without the cast 0x81 could be negative and match no case label.
  auto u = static_cast<uint8_t>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
  switch (u) {
    case 0x81: return static_cast<char>(0x9A);  // u umlaut
    case 0x82: return static_cast<char>(0x90);  // e acute
    case 0x84: return static_cast<char>(0x8E);  // a umlaut
    case 0x86: return static_cast<char>(0x8F);  // a ring
    case 0x87: return static_cast<char>(0x80);  // c cedilla
    case 0x91: return static_cast<char>(0x92);  // ae
    case 0x94: return static_cast<char>(0x99);  // o umlaut
    case 0xA4: return static_cast<char>(0xA5);  // n tilde
    default: return c;
  }
}

std::string UpperText(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = UpperCp437(c);
  return s;
}

void StrUpper(int16_t max, PStrRef text) {
  size_t n = std::min(text.size(), max < 0 ? size_t{0} : static_cast<size_t>(max));
  for (size_t i = 0; i < n; ++i) text.data()[i] = UpperCp437(text.data()[i]);
}

void StrUpper(PStrRef text) { StrUpper(255, text); }

void StrPad(int16_t patternMax, PStrArg pattern, int16_t lowMax, PStrRef low, int16_t highMax,
            PStrRef high) {
  std::string_view p = pattern.view();
  if (patternMax >= 0 && p.size() > static_cast<size_t>(patternMax)) {
    p = p.substr(0, static_cast<size_t>(patternMax));
  }
  size_t star = p.find('*');
  bool wild = star != std::string_view::npos;
  std::string prefix(p.substr(0, star));
  PStrRef lo = low.limited(lowMax);
  PStrRef hi = high.limited(highMax);
  // Cut to the high key's width first, or the subtraction in the fill could wrap below zero. With
  // "SM*" and a width of 8, top becomes "SM" and six 0xFF.
  std::string top = prefix.substr(0, std::min(prefix.size(), hi.max()));
  if (wild) top.append(hi.max() - top.size(), static_cast<char>(0xFF));
  // Both keys are complete in local strings before either field is written, so pattern may share
  // storage with low or high.
  lo.assign(prefix);
  hi.assign(top);
}

}  // namespace host
