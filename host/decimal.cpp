// Decimal10 encoding: the value times 10^8 as an 80-bit two's-complement integer, stored
// little-endian in the ten bytes. All arithmetic is done on __int128 with overflow checks;
// magnitudes are kept within 2^79 - 1 so that negation never overflows.
#include "host/decimal.h"

#include <algorithm>
#include <cstdlib>

namespace host {
namespace {

using i128 = __int128;

constexpr i128 Pow10(int n) {
  i128 v = 1;
  for (int i = 0; i < n; ++i) v *= 10;
  return v;
}
constexpr i128 kScale = Pow10(kDecPlaces);
constexpr i128 kMax = (i128(1) << 79) - 1;  // largest magnitude

i128 Load(const Decimal10& d) {
  unsigned __int128 u = 0;
  for (int i = 9; i >= 0; --i) u = (u << 8) | d.b[i];
  if (d.b[9] & 0x80) u |= ~((static_cast<unsigned __int128>(1) << 80) - 1);  // sign-extend
  return static_cast<i128>(u);
}

void Store(i128 v, Decimal10& d) {
  auto u = static_cast<unsigned __int128>(v);
  for (int i = 0; i < 10; ++i) {
    d.b[i] = static_cast<uint8_t>(u & 0xFF);
    u >>= 8;
  }
}

bool Fits(i128 v) { return v <= kMax && v >= -kMax; }

// Stores v, or the largest value of its sign when it does not fit.
DecStatus StoreChecked(i128 v, Decimal10& d) {
  if (!Fits(v)) {
    Store(v < 0 ? -kMax : kMax, d);
    return kDecOverflow;
  }
  Store(v, d);
  return kDecOk;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads [sign] digits [. digits] from t, which holds nothing else. The sign may be "-", or
// also "+" when allowPlus. Digits are needed on both sides of a "." unless lenientParts,
// where one side is enough. Non-zero digits beyond maxPlaces places are refused.
struct Parsed {
  bool ok = false;
  bool tooManyPlaces = false;
  bool tooLarge = false;
  i128 scaled = 0;
  int places = 0;  // significant places written (before dropping trailing zeros)
};

Parsed ParseNumber(std::string_view t, bool allowPlus, bool lenientParts, int maxPlaces) {
  Parsed p;
  bool neg = false;
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || (allowPlus && t[i] == '+'))) {
    neg = t[i] == '-';
    ++i;
  }
  i128 whole = 0;
  size_t wholeDigits = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i, ++wholeDigits) {
    if (whole <= kMax) whole = whole * 10 + (t[i] - '0');
  }
  i128 frac = 0;
  size_t fracDigits = 0;
  int places = 0;
  bool point = false;
  if (i < t.size() && t[i] == '.') {
    point = true;
    ++i;
    for (; i < t.size() && IsDigit(t[i]); ++i, ++fracDigits) {
      int digit = t[i] - '0';
      if (static_cast<int>(fracDigits) < kDecPlaces) {
        frac = frac * 10 + digit;
      } else if (digit != 0) {
        p.tooManyPlaces = true;
      }
      if (digit != 0) places = static_cast<int>(fracDigits) + 1;
    }
  }
  if (i != t.size()) return p;
  if (wholeDigits == 0 && fracDigits == 0) return p;
  if (!lenientParts && (wholeDigits == 0 || (point && fracDigits == 0))) return p;
  if (places > maxPlaces) p.tooManyPlaces = true;
  if (p.tooManyPlaces) return p;
  size_t kept = std::min<size_t>(fracDigits, kDecPlaces);
  frac *= Pow10(kDecPlaces - static_cast<int>(kept));
  if (whole > kMax / kScale + 1) {
    p.tooLarge = true;
    return p;
  }
  i128 v = whole * kScale + frac;
  if (v > kMax) {
    p.tooLarge = true;
    return p;
  }
  p.ok = true;
  p.scaled = neg ? -v : v;
  p.places = places;
  return p;
}

std::string_view TrimBlanks(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// Text of |v| scaled with `places` places exactly (v already has no further digits).
std::string Digits(i128 mag) {
  if (mag == 0) return "0";
  std::string s;
  while (mag > 0) {
    s.push_back(static_cast<char>('0' + static_cast<int>(mag % 10)));
    mag /= 10;
  }
  std::reverse(s.begin(), s.end());
  return s;
}

// Text with exactly `places` places of a value already rounded to them.
std::string FixedText(i128 v, int places) {
  bool neg = v < 0;
  i128 mag = neg ? -v : v;
  i128 unit = Pow10(kDecPlaces - places);
  i128 units = mag / unit;
  std::string whole = Digits(units / Pow10(places));
  std::string out = neg && units != 0 ? "-" : "";
  out += whole;
  if (places > 0) {
    std::string frac = Digits(units % Pow10(places));
    out += '.';
    out.append(static_cast<size_t>(places) - frac.size(), '0');
    out += frac;
  }
  return out;
}

// v rounded to places (0..kDecPlaces) by mode 0 (half away from zero) or 1 (toward zero).
i128 RoundScaled(i128 v, int places, int mode) {
  if (places >= kDecPlaces) return v;
  i128 unit = Pow10(kDecPlaces - places);
  bool neg = v < 0;
  i128 mag = neg ? -v : v;
  i128 rest = mag % unit;
  mag -= rest;
  if (mode == 0 && rest * 2 >= unit) mag += unit;
  return neg ? -mag : mag;
}

}  // namespace

DecStatus DecArith(int16_t op, const Decimal10& a, const Decimal10& b, Decimal10& result) {
  i128 x = Load(a);
  i128 y = Load(b);
  i128 r = 0;
  switch (op) {
    case 0:
      r = x + y;  // magnitudes below 2^79: no __int128 overflow
      break;
    case 1:
      r = x - y;
      break;
    case 2: {
      // The true product x*y/kScale fits only when x*y is below 2^79 * 10^8 < 2^107, so an
      // overflow of the 128-bit product already means the result does not fit.
      if (__builtin_mul_overflow(x, y, &r)) {
        Store((x < 0) != (y < 0) ? -kMax : kMax, result);
        return kDecOverflow;
      }
      r /= kScale;  // toward zero
      break;
    }
    case 3:
      if (y == 0) {
        Store(0, result);
        return kDecDivideByZero;
      }
      r = x * kScale / y;  // |x| * 10^8 < 2^106: fits; quotient toward zero
      break;
    default:
      Store(0, result);
      return kDecBadArgument;
  }
  return StoreChecked(r, result);
}

bool DecCompare(int16_t relation, const Decimal10& a, const Decimal10& b) {
  i128 x = Load(a);
  i128 y = Load(b);
  switch (relation) {
    case 0: return x > y;
    case 1: return x < y;
    case 2: return x != y;
    case 3: return x == y;
    default: return false;
  }
}

DecStatus DecFromStr(PStrArg text, Decimal10& value) {
  Parsed p = ParseNumber(TrimBlanks(text.view()), true, true, kDecPlaces);
  if (!p.ok) {
    Store(0, value);
    return p.tooLarge ? kDecOverflow : kDecBadText;
  }
  Store(p.scaled, value);
  return kDecOk;
}

DecStatus DecFromLong(int32_t n, Decimal10& value) {
  Store(i128(n) * kScale, value);
  return kDecOk;
}

DecStatus DecRound(int16_t places, Decimal10& value, int16_t mode) {
  if ((mode != 0 && mode != 1) || places < 0) return kDecBadArgument;
  i128 r = RoundScaled(Load(value), places, mode);
  return StoreChecked(r, value);
}

DecStatus DecUnary(int16_t op, const Decimal10& in, Decimal10& out) {
  i128 v = Load(in);
  switch (op) {
    // Only a stored value of -2^79 (beyond the range; no service makes one) can overflow.
    case 0: return StoreChecked(-v, out);
    case 1: return StoreChecked(v < 0 ? -v : v, out);
    default: out = in; return kDecBadArgument;
  }
}

DecStatus DecToStr(const Decimal10& value, PStrRef text) {
  std::string s = DecimalToText(value);
  if (s.size() > text.max()) {
    text.assign("");
    return kDecBadArgument;
  }
  text.assign(s);
  return kDecOk;
}

DecStatus DecToInt(const Decimal10& value, int16_t& n) {
  i128 whole = Load(value) / kScale;
  if (whole > INT16_MAX || whole < INT16_MIN) {
    n = whole < 0 ? INT16_MIN : INT16_MAX;
    return kDecOverflow;
  }
  n = static_cast<int16_t>(whole);
  return kDecOk;
}

Decimal10 DecimalOf(int64_t n) {
  Decimal10 d;
  StoreChecked(i128(n) * kScale, d);  // |n| * 10^8 < 2^90: no __int128 overflow
  return d;
}

std::string DecimalToText(const Decimal10& value) {
  i128 v = Load(value);
  int places = kDecPlaces;
  while (places > 2 && v % Pow10(kDecPlaces - places + 1) == 0) --places;
  return FixedText(v, places);
}

bool DecimalFromText(std::string_view text, Decimal10& value, std::string* error) {
  Parsed p = ParseNumber(text, false, false, kDecPlaces);
  if (p.ok) {
    Store(p.scaled, value);
    return true;
  }
  if (error) {
    std::string t(text);
    if (p.tooManyPlaces) {
      *error = "more than " + std::to_string(kDecPlaces) + " decimal places: \"" + t + "\"";
    } else if (p.tooLarge) {
      *error = "out of range (at most " + std::string(kDecMaxText) + "): \"" + t + "\"";
    } else {
      *error = "not a decimal number: \"" + t + "\"";
    }
  }
  return false;
}

bool DecimalFromScaled(int64_t units, int places, Decimal10& value) {
  if (places < 0 || places > kDecPlaces) return false;
  i128 v = i128(units) * Pow10(kDecPlaces - places);
  if (!Fits(v)) return false;
  Store(v, value);
  return true;
}

bool DecimalToScaled(const Decimal10& value, int places, int64_t& units) {
  if (places < 0 || places > kDecPlaces) return false;
  i128 v = Load(value);
  i128 unit = Pow10(kDecPlaces - places);
  if (v % unit != 0) return false;
  i128 u = v / unit;
  if (u > INT64_MAX || u < INT64_MIN) return false;
  units = static_cast<int64_t>(u);
  return true;
}

std::string FormatAmount(const Decimal10& value, int places, int width) {
  places = std::clamp(places, 0, kDecPlaces);
  i128 v = RoundScaled(Load(value), places, 0);
  std::string s = FixedText(v, places);
  if (width <= 0) return s;
  size_t w = static_cast<size_t>(width);
  if (s.size() > w) return std::string(w, '*');
  return std::string(w - s.size(), ' ') + s;
}

bool ParseAmount(std::string_view typed, int places, Decimal10& value) {
  std::string_view t = TrimBlanks(typed);
  if (t.empty()) {
    Store(0, value);
    return true;
  }
  Parsed p = ParseNumber(t, true, true, std::clamp(places, 0, kDecPlaces));
  if (!p.ok) return false;
  Store(p.scaled, value);
  return true;
}

}  // namespace host
