/*
 * Checks the ten-byte decimal from its stored bytes up through text reading, arithmetic, rounding,
 * conversions and screen amounts. Most tests build operands with D and compare results as text
 * with T, so they rest on DecimalFromText and DecimalToText, which the codec and text tests check
 * first. Results are often preloaded with 42, which tells a service that sets 0 on failure from
 * one that leaves the value unchanged.
 */
#include "host/decimal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace host {
namespace {

// Uses the strict reader, so the text may have no blanks, no "+" and no empty side of the point.
// Looser forms such as ".5" must go straight to DecFromStr or ParseAmount.
Decimal10 D(std::string_view text) {
  Decimal10 d;
  std::string error;
  EXPECT_TRUE(DecimalFromText(text, d, &error)) << error;
  return d;
}

// At least two places are written, so a whole number such as 3 is expected as "3.00".
std::string T(const Decimal10& d) { return DecimalToText(d); }

// The codec byte by byte: 80-bit little-endian two's complement of value * 10^8.
TEST(Decimal10Codec, BytesOfKnownValues) {
  struct Case {
    const char* text;
    uint8_t bytes[10];
  } cases[] = {
      {"0", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"0.00000001", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"0.01", {0x40, 0x42, 0x0F, 0, 0, 0, 0, 0, 0, 0}},  // 1,000,000
      {"1", {0x00, 0xE1, 0xF5, 0x05, 0, 0, 0, 0, 0, 0}},  // 100,000,000
      {"-0.00000001", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"6044629098073145.87353087", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"-6044629098073145.87353087", {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
  };
  for (const auto& c : cases) {
    Decimal10 d = D(c.text);
    // Checks the writing direction: 0.01 is 1,000,000 units, or 0x0F4240, stored with the low byte
    // 0x40 first.
    EXPECT_EQ(0, std::memcmp(d.b, c.bytes, 10)) << c.text;
    Decimal10 back;
    // Filling the bytes by hand checks the reading direction, including the sign extension of
    // negative values.
    std::memcpy(back.b, c.bytes, 10);
    Decimal10 parsed = D(c.text);
    EXPECT_EQ(T(back), T(parsed)) << c.text;
  }
}

// A record cleared with memset must read as zero amounts, both by value and through the byte
// comparison of operator==.
TEST(Decimal10Codec, ZeroBytesAreZero) {
  Decimal10 cleared;
  std::memset(&cleared, 0, sizeof cleared);
  Decimal10 zero;
  DecFromLong(0, zero);
  EXPECT_TRUE(DecCompare(3, cleared, zero));
  EXPECT_FALSE(DecCompare(0, cleared, zero));
  EXPECT_FALSE(DecCompare(1, cleared, zero));
  EXPECT_FALSE(DecCompare(2, cleared, zero));
  EXPECT_EQ("0.00", T(cleared));
  EXPECT_TRUE(cleared == zero);
}

// "-0" loses its sign because the integer encoding has no negative zero. "100.000000000" has nine
// places but is accepted, since the ninth digit is zero.
TEST(DecimalText, ReadAndWrite) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"12.50", "12.50"}, {"-3", "-3.00"},        {"0.01", "0.01"},
      {"-0", "0.00"},     {"1.125", "1.125"},     {"0.00000001", "0.00000001"},
      {"007", "7.00"},    {"100.000000000", "100.00"},
      {"123456789012345.12345678", "123456789012345.12345678"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.out, T(D(c.in))) << c.in;
}

// The value ending in 88 is one unit past the largest. The long row of nines checks that the
// reader stops accumulating digits once past the range, so its 128-bit integer cannot overflow
// before the range is tested.
TEST(DecimalText, StrictReadingRefusesGarbage) {
  struct Case {
    const char* in;
    const char* error;  // beginning of the message
  } cases[] = {
      {"", "not a decimal number"},     {" 1", "not a decimal number"},
      {"1 ", "not a decimal number"},   {"+1", "not a decimal number"},
      {".5", "not a decimal number"},   {"5.", "not a decimal number"},
      {"1.2.3", "not a decimal number"}, {"1e3", "not a decimal number"},
      {"--1", "not a decimal number"},  {"12,50", "not a decimal number"},
      {"-", "not a decimal number"},    {"0.000000001", "more than 8 decimal places"},
      {"6044629098073145.87353088", "out of range"},
      {"99999999999999999999999999999999999999999", "out of range"},
  };
  for (const auto& c : cases) {
    Decimal10 d = D("42");
    std::string error;
    EXPECT_FALSE(DecimalFromText(c.in, d, &error)) << c.in;
    // rfind with position 0 matches only at the start, so this is a prefix test; the rest of the
    // message quotes the text.
    EXPECT_EQ(0u, error.rfind(c.error, 0)) << c.in << ": " << error;
    EXPECT_EQ("42.00", T(d)) << "value unchanged on failure: " << c.in;
  }
}

// Unlike DecimalFromText, this service allows outer blanks, "+" and one empty side of the point,
// and it sets the value to 0 on every failure. That holds for overflow too, where arithmetic would
// give the largest value instead.
TEST(DecFromStr, FormsOfTheHostService) {
  struct Case {
    const char* in;
    DecStatus status;
    const char* out;
  } cases[] = {
      {".01", kDecOk, "0.01"},      {"0.01", kDecOk, "0.01"},   {".50", kDecOk, "0.50"},
      {"100", kDecOk, "100.00"},    {"100.00", kDecOk, "100.00"}, {" -2.5 ", kDecOk, "-2.50"},
      {"+7", kDecOk, "7.00"},       {"5.", kDecOk, "5.00"},     {"-.5", kDecOk, "-0.50"},
      {"", kDecBadText, "0.00"},    {"   ", kDecBadText, "0.00"}, {"abc", kDecBadText, "0.00"},
      {".", kDecBadText, "0.00"},   {"1-", kDecBadText, "0.00"},
      {"0.123456789", kDecBadText, "0.00"},
      {"10000000000000000", kDecOverflow, "0.00"},
  };
  for (const auto& c : cases) {
    Decimal10 d = D("42");
    EXPECT_EQ(c.status, DecFromStr(c.in, d)) << c.in;
    EXPECT_EQ(c.out, T(d)) << c.in;
  }
  Decimal10 a, b;
  DecFromStr(".01", a);
  DecFromStr("0.01", b);
  EXPECT_TRUE(DecCompare(3, a, b));
  // A PStr is accepted as the argument as well as a literal.
  PStr<10> text = PStr<10>::of("12.34");
  DecFromStr(text, a);
  EXPECT_EQ("12.34", T(a));
}

// Products and quotients are cut toward zero at place 8. For -0.00000003 times 0.5 the exact
// result is -1.5 units, which becomes -1 unit and not -2.
TEST(DecArith, Operations) {
  struct Case {
    int16_t op;
    const char* a;
    const char* b;
    const char* result;
    DecStatus status;
  } cases[] = {
      {0, "0.1", "0.2", "0.30", kDecOk},
      {0, "-5", "2.25", "-2.75", kDecOk},
      {1, "0", "12.34", "-12.34", kDecOk},
      {1, "1", "0.00000001", "0.99999999", kDecOk},
      {2, "1.5", "-2", "-3.00", kDecOk},
      {2, "19.99", "3", "59.97", kDecOk},
      {2, "0.00000001", "0.5", "0.00", kDecOk},      // cut toward zero at place 8
      {2, "-0.00000003", "0.5", "-0.00000001", kDecOk},
      {3, "10", "4", "2.50", kDecOk},
      {3, "2", "3", "0.66666666", kDecOk},           // toward zero
      {3, "-2", "3", "-0.66666666", kDecOk},
      {3, "5", "0", "0.00", kDecDivideByZero},
      {3, "0", "0", "0.00", kDecDivideByZero},
      {4, "1", "1", "0.00", kDecBadArgument},
      {-1, "1", "1", "0.00", kDecBadArgument},
  };
  for (const auto& c : cases) {
    Decimal10 r = D("42");
    EXPECT_EQ(c.status, DecArith(c.op, D(c.a), D(c.b), r)) << c.op << " " << c.a << " " << c.b;
    EXPECT_EQ(c.result, T(r)) << c.op << " " << c.a << " " << c.b;
  }
}

// Overflow is found in two ways. 10^11 times 10^5 still fits 128 bits before the scale is divided
// out and fails the range check afterwards, while max times max overflows the 128-bit product
// itself, so the sign must be taken from the operands.
TEST(DecArith, OverflowIsReportedWithTheLargestValueOfItsSign) {
  const char* max = "6044629098073145.87353087";
  struct Case {
    int16_t op;
    const char* a;
    const char* b;
    bool negative;
  } cases[] = {
      {0, max, "0.00000001", false},
      {1, "-6044629098073145.87353087", "0.00000001", true},
      {0, "5000000000000000", "5000000000000000", false},
      {2, "100000000000", "100000", false},           // 10^16: just beyond
      {2, "-100000000000", "100000", true},
      {2, max, max, false},                           // beyond 128 bits
      {2, max, "-6044629098073145", true},
      {3, "1000000000", "0.00000001", false},
      {3, "-1000000000", "0.0000001", true},
  };
  for (const auto& c : cases) {
    Decimal10 r;
    EXPECT_EQ(kDecOverflow, DecArith(c.op, D(c.a), D(c.b), r)) << c.op << " " << c.a;
    EXPECT_EQ(std::string(c.negative ? "-" : "") + max, T(r)) << c.op << " " << c.a;
  }
  Decimal10 r;
  // The raw product is 10^18 times 10^13 units; divided by 10^8 it is 10^23, below the limit of
  // about 6.04 * 10^23.
  EXPECT_EQ(kDecOk, DecArith(2, D("10000000000"), D("100000"), r));  // 10^15 fits
  EXPECT_EQ("1000000000000000.00", T(r));
}

// Both operands are loaded before the result is stored, which is what lets the result overwrite
// either of them, or both at once.
TEST(DecArith, ResultMayAliasAnOperand) {
  Decimal10 a = D("3"), b = D("4");
  DecArith(2, a, b, a);
  EXPECT_EQ("12.00", T(a));
  DecArith(1, a, b, b);
  EXPECT_EQ("8.00", T(b));
  DecArith(0, a, a, a);
  EXPECT_EQ("24.00", T(a));
}

TEST(DecCompare, Relations) {
  struct Case {
    const char* a;
    const char* b;
    bool gt, lt, ne, eq;
  } cases[] = {
      {"1", "1.00", false, false, false, true},
      {"0.01", "0.02", false, true, true, false},
      {"-0.01", "-0.02", true, false, true, false},
      {"-1", "1", false, true, true, false},
      {"6044629098073145", "-6044629098073145", true, false, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.gt, DecCompare(0, D(c.a), D(c.b))) << c.a << " " << c.b;
    EXPECT_EQ(c.lt, DecCompare(1, D(c.a), D(c.b))) << c.a << " " << c.b;
    EXPECT_EQ(c.ne, DecCompare(2, D(c.a), D(c.b))) << c.a << " " << c.b;
    EXPECT_EQ(c.eq, DecCompare(3, D(c.a), D(c.b))) << c.a << " " << c.b;
  }
  // An unknown relation is false even for equal values, so a wrong code cannot be told from a
  // relation that does not hold.
  EXPECT_FALSE(DecCompare(4, D("1"), D("1")));
}

// Rounding works on the scaled integer, so halves are exact. 2.675 is 267,500,000 units, leaving
// 500,000 of a 1,000,000 unit, exactly half, and goes up to 2.68; 2.67499999 leaves 499,999 and
// stays at 2.67. Places of 8 or more change nothing.
TEST(DecRound, ModesAndPlaces) {
  struct Case {
    int16_t places;
    const char* in;
    int16_t mode;
    const char* out;
  } cases[] = {
      {2, "2.678", 1, "2.67"},     {2, "2.678", 0, "2.68"},   {2, "-2.678", 1, "-2.67"},
      {2, "-2.678", 0, "-2.68"},   {2, "2.675", 0, "2.68"},   {2, "-2.675", 0, "-2.68"},
      {2, "2.67499999", 0, "2.67"}, {2, "2.679", 1, "2.67"},  {2, "0.009", 1, "0.00"},
      {2, "-0.009", 1, "0.00"},    {0, "2.5", 0, "3.00"},     {0, "-2.5", 0, "-3.00"},
      {0, "2.5", 1, "2.00"},       {5, "1.234565", 0, "1.23457"},
      {6, "0.12345678", 0, "0.123457"}, {6, "0.12345678", 1, "0.123456"},
      {8, "0.12345678", 0, "0.12345678"}, {12, "0.12345678", 0, "0.12345678"},
  };
  for (const auto& c : cases) {
    Decimal10 v = D(c.in);
    EXPECT_EQ(kDecOk, DecRound(c.places, v, c.mode)) << c.in;
    EXPECT_EQ(c.out, T(v)) << c.places << " " << c.in << " mode " << c.mode;
  }
  // A bad mode or negative places must be refused before the value is touched, because it is
  // rounded in place.
  Decimal10 v = D("1.234");
  EXPECT_EQ(kDecBadArgument, DecRound(2, v, 2));
  EXPECT_EQ(kDecBadArgument, DecRound(-1, v, 0));
  EXPECT_EQ("1.234", T(v));
  // The last digit, 7, rounds up at 7 places and passes the limit, so the value is held at the
  // maximum instead of wrapping.
  Decimal10 top = D(kDecMaxText);
  EXPECT_EQ(kDecOverflow, DecRound(7, top, 0));  // ...8735309 is past the range
  EXPECT_EQ(kDecMaxText, T(top));
}

// Mode 1 after a division gives the true truncation: the price derived from an extension
// and a quantity, times the quantity, never exceeds the extension.
TEST(DecRound, TruncatedQuotientNeverRoundsUp) {
  for (int ext = 1; ext <= 2000; ext += 7) {
    for (int qty = 1; qty <= 97; qty += 6) {
      Decimal10 e, q, price, back;
      DecimalFromScaled(ext, 2, e);
      DecFromLong(qty, q);
      DecArith(3, e, q, price);
      // Mode 1 matters here. For 0.08 and quantity 13 the quotient 0.00615384 is cut to 0.00,
      // whereas mode 0 would give 0.01 and an extension of 0.13, more than the original.
      DecRound(2, price, 1);
      DecArith(2, q, price, back);
      EXPECT_FALSE(DecCompare(0, back, e)) << ext << " / " << qty;
    }
  }
}

TEST(DecUnary, NegateAndAbsolute) {
  Decimal10 out;
  EXPECT_EQ(kDecOk, DecUnary(1, D("-2.5"), out));
  EXPECT_EQ("2.50", T(out));
  EXPECT_EQ(kDecOk, DecUnary(1, D("2.5"), out));
  EXPECT_EQ("2.50", T(out));
  EXPECT_EQ(kDecOk, DecUnary(0, D("2.5"), out));
  EXPECT_EQ("-2.50", T(out));
  Decimal10 top = D("-6044629098073145.87353087");
  // Input and output are the same variable, which the service allows.
  DecUnary(1, top, top);
  EXPECT_EQ(kDecMaxText, T(top));
  // An unknown op still writes out: it receives the input unchanged, replacing the 2.50 or -2.50
  // left from before.
  EXPECT_EQ(kDecBadArgument, DecUnary(2, D("-1"), out));
  EXPECT_EQ("-1.00", T(out));
  // Bytes from a file one below the range: turned positive they are an overflow, never a
  // negative value again.
  Decimal10 below{};
  // With the other bytes zero this is -2^79. Its positive counterpart, 2^79, is one more than the
  // largest magnitude, so negation and absolute value both clamp it.
  below.b[9] = 0x80;
  for (int16_t op : {0, 1}) {
    EXPECT_EQ(kDecOverflow, DecUnary(op, below, out)) << op;
    EXPECT_EQ(kDecMaxText, T(out)) << op;
  }
}

TEST(DecToStrAndInt, Conversions) {
  PStr<20> text;
  EXPECT_EQ(kDecOk, DecToStr(D("3"), text));
  EXPECT_EQ("3.00", text.str());
  // "12.50" needs five characters. The text is emptied rather than cut short, since a truncated
  // amount would look like a valid one.
  PStr<4> small = PStr<4>::of("abcd");
  EXPECT_EQ(kDecBadArgument, DecToStr(D("12.50"), small));
  EXPECT_EQ("", small.str());

  // The fraction is dropped before the range is checked, so 32767.9 and -32768.5 both fit, while
  // 32768 is clamped to 32767 and reported.
  struct Case {
    const char* in;
    int16_t n;
    DecStatus status;
  } cases[] = {
      {"2.99", 2, kDecOk},          {"-2.99", -2, kDecOk},       {"32767.9", 32767, kDecOk},
      {"-32768.5", -32768, kDecOk}, {"32768", 32767, kDecOverflow},
      {"-40000", -32768, kDecOverflow},
  };
  for (const auto& c : cases) {
    int16_t n = 0;
    EXPECT_EQ(c.status, DecToInt(D(c.in), n)) << c.in;
    EXPECT_EQ(c.n, n) << c.in;
  }
}

TEST(DecimalScaled, RoundTripAndRefusals) {
  Decimal10 d;
  ASSERT_TRUE(DecimalFromScaled(1250, 2, d));
  EXPECT_EQ("12.50", T(d));
  ASSERT_TRUE(DecimalFromScaled(-3, 0, d));
  EXPECT_EQ("-3.00", T(d));
  int64_t units = 0;
  EXPECT_TRUE(DecimalToScaled(D("12.5"), 2, units));
  EXPECT_EQ(1250, units);
  EXPECT_TRUE(DecimalToScaled(D("-0.00000001"), 8, units));
  EXPECT_EQ(-1, units);
  // The marker 7 must survive the next three refusals: digits that would be lost, a result beyond
  // 64 bits, and a number of places above 8.
  units = 7;
  EXPECT_FALSE(DecimalToScaled(D("12.505"), 2, units));  // digits would be lost
  EXPECT_FALSE(DecimalToScaled(D(kDecMaxText), 8, units));  // beyond 64 bits
  EXPECT_FALSE(DecimalToScaled(D("1"), 9, units));
  EXPECT_EQ(7, units);
  // Nine places are refused, and d keeps the -3.00 set earlier.
  EXPECT_FALSE(DecimalFromScaled(1, 9, d));
  EXPECT_EQ("-3.00", T(d));
  // INT64_MAX is about 9.2 * 10^18, past the decimal range of about 6 * 10^15. DecimalOf has no
  // status to return, so the clamp is silent.
  EXPECT_EQ(kDecMaxText, T(DecimalOf(INT64_MAX)));  // beyond the range: largest value
  EXPECT_EQ("-42.00", T(DecimalOf(-42)));
}

// The width is counted after rounding, with sign and point included: 1234567 with two places needs
// ten characters, so width 8 gives only asterisks rather than a misleading part of the number.
// -0.004 rounds to zero and loses its minus sign.
TEST(FormatAmount, ScreenForms) {
  struct Case {
    const char* in;
    int places;
    int width;
    const char* out;
  } cases[] = {
      {"12.5", 2, 10, "     12.50"}, {"-12.5", 2, 10, "    -12.50"}, {"0", 2, 6, "  0.00"},
      {"2.675", 2, 0, "2.68"},         {"-0.004", 2, 6, "  0.00"},   {"1234567", 2, 8, "********"},
      {"1234567", 2, 10, "1234567.00"}, {"7.5", 0, 3, "  8"},        {"0.123456", 6, 0, "0.123456"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.out, FormatAmount(D(c.in), c.places, c.width)) << c.in;
}

// A blank field means 0 here, whereas DecFromStr refuses it. The limit on places counts only up to
// the last non-zero digit, so "1.230" passes with two places and "1.234" does not.
TEST(ParseAmount, TypedAmounts) {
  struct Case {
    const char* typed;
    int places;
    bool ok;
    const char* value;
  } cases[] = {
      {"12.5", 2, true, "12.50"}, {"  -3 ", 2, true, "-3.00"}, {"", 2, true, "0.00"},
      {"   ", 2, true, "0.00"},   {".01", 2, true, "0.01"},    {"+4.", 2, true, "4.00"},
      {"1.234", 2, false, ""},    {"1.230", 2, true, "1.23"},  {"1.5", 0, false, ""},
      {"12a", 2, false, ""},      {"1 000", 2, false, ""},     {"-", 2, false, ""},
      {"1.2.3", 2, false, ""},    {"99999999999999999", 2, false, ""},
  };
  for (const auto& c : cases) {
    Decimal10 v = D("42");
    EXPECT_EQ(c.ok, ParseAmount(c.typed, c.places, v)) << "'" << c.typed << "'";
    // A refused entry must leave the 42, so the value column is not used in those rows.
    EXPECT_EQ(c.ok ? c.value : "42.00", T(v)) << "'" << c.typed << "'";
  }
}

}  // namespace
}  // namespace host
