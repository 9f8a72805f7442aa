// Decimal amounts: the 10-byte exact decimal of every amount, price, cost and percentage.
//
// Ten zero bytes are the value zero, so a record cleared to zero bytes reads as 0 in every
// amount field. The encoding is private to host/decimal.cpp; nothing else looks inside.
//
// What the encoding promises:
//   - Values are exact decimals with kDecPlaces (8) places: 0.01 is held exactly, and sums,
//     differences and products of amounts are equal exactly when their values are equal.
//   - The range is +-kDecMaxText (a little over 6 * 10^15), beyond every amount of the system.
//   - Equal values have equal bytes, so two Decimal10 may be compared byte by byte.
//
// The host services keep the system's argument orders; out-arguments may be the same
// variable as an in-argument. Every service returns a DecStatus (callers may ignore it):
//   kDecOk           done
//   kDecOverflow     the true result does not fit; the result is the largest value of the
//                    result's sign (never a wrapped amount)
//   kDecDivideByZero a / 0; the result is 0 and the program goes on
//   kDecBadText      a text that is not a decimal, or has digits beyond kDecPlaces that are
//                    not zeros; the result is 0
//   kDecBadArgument  an op, relation, mode or number of places outside the documented ones;
//                    the result is described at the service
//
// Results that have more than kDecPlaces places (products and quotients) are cut toward
// zero at the last place. Every rounding of the system is to fewer places than that, and a
// value cut at place 8 rounds to 7 or fewer places exactly as the true value would, so
// `DecRound` after `DecArith` gives the correctly rounded result in both modes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/fields.h"
#include "host/text.h"

namespace host {

struct Decimal10 {
  uint8_t b[10];
};
static_assert(sizeof(Decimal10) == 10 && alignof(Decimal10) == 1);

// Byte equality is value equality (the encoding is canonical).
inline bool operator==(const Decimal10& x, const Decimal10& y) {
  return std::memcmp(x.b, y.b, sizeof x.b) == 0;
}

using DecStatus = uint16_t;
enum : DecStatus {
  kDecOk = 0,
  kDecOverflow = 1,
  kDecDivideByZero = 2,
  kDecBadText = 3,
  kDecBadArgument = 4,
};

// Number of decimal places every Decimal10 holds.
inline constexpr int kDecPlaces = 8;
// The largest magnitude, as text.
inline constexpr std::string_view kDecMaxText = "6044629098073145.87353087";

// ---- Host services (system names and argument orders) ---------------------------------

// op 0: result := a + b; 1: a - b; 2: a * b; 3: a / b. Returns kDecOk, kDecOverflow (result
// is the largest value of the true result's sign), kDecDivideByZero (result 0) or
// kDecBadArgument (op outside 0 to 3; result 0).
DecStatus DecArith(int16_t op, const Decimal10& a, const Decimal10& b, Decimal10& result);

// True when a stands in the relation to b: 0 a > b, 1 a < b, 2 a != b, 3 a == b. Any other
// relation gives false.
bool DecCompare(int16_t relation, const Decimal10& a, const Decimal10& b);

// value := the decimal of text. Accepted: blanks around, an optional sign "+" or "-",
// digits with at most one ".", digits on at least one side of it ("12", "-3", ".01",
// "0.01", "5.", "-.5"); more than kDecPlaces places only when the extra digits are zeros.
// Returns kDecOk; kDecBadText for an empty, blank or malformed text (value 0); kDecOverflow
// when the number is beyond the range (value 0).
DecStatus DecFromStr(PStrArg text, Decimal10& value);

// value := n. Always kDecOk.
DecStatus DecFromLong(int32_t n, Decimal10& value);

// Rounds value in place to `places` decimal places (0 to kDecPlaces; more leaves it as it
// is). Mode 0: to the nearest value with that many places, an exact half away from zero
// (2.675 -> 2.68, -2.675 -> -2.68). Mode 1: the further digits are dropped, toward zero,
// never increasing the magnitude (2.678 -> 2.67, -2.678 -> -2.67). Returns kDecOk;
// kDecBadArgument for another mode or negative places (value unchanged); kDecOverflow when
// rounding up passes the range (value is the largest value of its sign).
DecStatus DecRound(int16_t places, Decimal10& value, int16_t mode);

// op 0: out := -in; op 1: out := |in|. Another op gives kDecBadArgument and out := in.
// kDecOverflow (out the largest value) for stored bytes beyond the range whose negation
// does not fit.
DecStatus DecUnary(int16_t op, const Decimal10& in, Decimal10& out);

// text := the value as DecimalToText writes it. When the text does not fit the PStr, text
// is made empty and kDecBadArgument is returned.
DecStatus DecToStr(const Decimal10& value, PStrRef text);

// n := the whole part of value (the fraction is dropped, toward zero). Returns kDecOk, or
// kDecOverflow when it does not fit 16 bits (n := -32768 or 32767 by the sign).
DecStatus DecToInt(const Decimal10& value, int16_t& n);

// ---- Helpers for the host, the data-set tool and the screens ----------------------------

// n as a decimal (DecFromLong for 64 bits); beyond the range, the largest value of n's sign.
Decimal10 DecimalOf(int64_t n);

// Text of the data-set tool and of DecToStr: "-" for a negative value, the whole part
// without leading zeros ("0" when it is zero), then "." and at least two places, more only
// as far as they are not zero: "12.50", "-3.00", "0.01", "1.125", "0.00000001".
std::string DecimalToText(const Decimal10& value);

// Strict reading of a stored or seeded amount: an optional "-", digits, optionally "." and
// digits ("12.50", "-3", "0.125"); no blanks, no "+", no empty parts, no non-zero digit
// beyond kDecPlaces places. Returns true and sets value; on failure returns false, leaves
// value unchanged and, when error is given, says what is wrong ("not a decimal number:
// ...", "more than 8 decimal places: ...", "out of range ...").
bool DecimalFromText(std::string_view text, Decimal10& value, std::string* error = nullptr);

// value := units / 10^places (places 0 to kDecPlaces): (1250, 2) is 12.50. False, value
// unchanged, when places is outside that or the value is beyond the range.
bool DecimalFromScaled(int64_t units, int places, Decimal10& value);
// units := value * 10^places, exactly. False (units unchanged) when value has non-zero digits
// beyond `places`, when places is outside 0 to kDecPlaces, or when it does not fit 64 bits.
bool DecimalToScaled(const Decimal10& value, int places, int64_t& units);

// A screen amount: the value rounded to `places` places (mode 0), with exactly that many
// places, a leading "-" when negative, right-aligned in `width` characters with blanks. A
// value that needs more than width characters gives width "*". width 0 means no padding.
std::string FormatAmount(const Decimal10& value, int places, int width = 0);

// What a user typed into an amount field of `places` decimal places: blanks around are
// ignored; an empty or blank text is 0; otherwise an optional leading "-" or "+", digits and
// at most one ".", with no non-zero digit beyond `places` places ("1.230" is 1.23 with 2
// places, "1.234" is refused). Returns true and sets value, or
// false (value unchanged) for anything else or a value beyond the range.
bool ParseAmount(std::string_view typed, int places, Decimal10& value);

}  // namespace host
