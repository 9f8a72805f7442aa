// Text services of the host: numbers to and from text, searching, copying, upper-casing and
// the key range of a "*" pattern, all on PStr texts of code page 437 bytes.
//
// A service takes its texts as PStrArg (any PStr<N>, a std::string_view or a literal) and
// writes its out-texts through PStrRef (any PStr<N>). The host never writes beyond the
// maximum length of the out-text: where a caller also passes a maximum, the smaller of the
// two holds, and a longer result keeps its first characters. Positions count from 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/fields.h"

namespace host {

// A text argument: any PStr, std::string_view or C string. Holds only a view.
class PStrArg {
 public:
  template <size_t N>
  PStrArg(const PStr<N>& p) : v_(p.view()) {}  // NOLINT: implicit by design
  PStrArg(std::string_view v) : v_(v) {}        // NOLINT
  PStrArg(const char* s) : v_(s) {}             // NOLINT
  PStrArg(const std::string& s) : v_(s) {}      // NOLINT
  std::string_view view() const { return v_; }

 private:
  std::string_view v_;
};

// An out-text: a writable PStr of any maximum length.
class PStrRef {
 public:
  template <size_t N>
  PStrRef(PStr<N>& p) : len_(&p.len), ch_(p.ch), max_(N) {}  // NOLINT: implicit by design
  PStrRef(uint8_t& len, char* ch, size_t max) : len_(&len), ch_(ch), max_(max) {}

  size_t max() const { return max_; }
  size_t size() const { return *len_ < max_ ? *len_ : max_; }
  char* data() const { return ch_; }
  std::string_view view() const { return std::string_view(ch_, size()); }
  // Sets the text to the first min(max(), limit) characters of text; the bytes past it
  // become zero.
  void assign(std::string_view text, size_t limit = 255);
  // The same reference with its maximum lowered to limit (when limit is smaller).
  PStrRef limited(int limit) const;

 private:
  uint8_t* len_;
  char* ch_;
  size_t max_;
};

// ---- Numbers ----------------------------------------------------------------------------

// The number in text: blanks around are ignored, then an optional "+" or "-" and digits; a
// fraction "." followed by digits is dropped (toward zero: "3.00" is 3, "-2.9" is -2).
// Returns the number; 0 for a text that is empty, not a number, or beyond 16 (32) bits.
int16_t StrToInt(PStrArg text);
int32_t StrToLong(PStrArg text);
// The same, telling failure apart from 0: true and value set, or false and value 0.
bool StrToInt(PStrArg text, int16_t& value);
bool StrToLong(PStrArg text, int32_t& value);

// text := n in decimal ("-12", "0"), no blanks.
void LongToStr(int32_t n, PStrRef text);
void IntToStr(int16_t n, PStrRef text);

// ---- Searching and copying --------------------------------------------------------------

// Position (from 1) of the first occurrence of part in text; 0 when absent or part is empty.
int16_t StrPos(PStrArg part, PStrArg text);

// out := count characters of text from position start (from 1). A start before 1 counts from
// 1; a start past the end or a count below 1 gives an empty text; a count past the end
// stops at the end.
void StrCopy(PStrArg text, int16_t start, int16_t count, PStrRef out);

// dest := src, cut to dest's maximum length.
void StrAssign(PStrRef dest, PStrArg src);

// Upper-cases text in place: a to z, and the lower-case letters of code page 437 that have
// an upper-case letter in it (the umlauts, accented e, a-ring, ae, c-cedilla, n-tilde).
// max is the caller's maximum length of text; characters beyond it are not touched.
void StrUpper(int16_t max, PStrRef text);
void StrUpper(PStrRef text);

// The key range of a pick-list pattern. The characters of pattern before its first "*"
// (all of it when there is none), cut to the key widths, are the prefix:
//   low  := the prefix (the lowest key that begins with it: shorter texts come first);
//   high := the prefix followed by characters 0xFF up to highMax characters (the highest
//           key of that width that begins with it).
// A pattern without "*" gives the prefix itself as the high key too, an exact match; "*"
// alone gives the whole file (empty low key, highMax times 0xFF). patternMax, lowMax and
// highMax are the callers' maximum lengths (the key field width).
void StrPad(int16_t patternMax, PStrArg pattern, int16_t lowMax, PStrRef low, int16_t highMax,
            PStrRef high);

// ---- Helpers ----------------------------------------------------------------------------

// The upper-case form of one code page 437 character (as StrUpper).
char UpperCp437(char c);
// Upper-case copy of a text (as StrUpper).
std::string UpperText(std::string_view text);

}  // namespace host
