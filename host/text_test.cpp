/*
 * Checks the text services mostly through tables of inputs and expected results. Several out-texts
 * start with old contents, so that a service which leaves something behind shows up. The cases
 * lean on the limits: values at the edge of 16 and 32 bits, results longer than their field, and
 * arguments that share storage with the result.
 */
#include "host/text.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

TEST(StrToNumber, Table) {
  // The two widths have separate expectations because a text such as "32768" is out of range for
  // 16 bits and fine for 32.
  struct Case {
    const char* text;
    bool ok16;
    int16_t v16;
    bool ok32;
    int32_t v32;
  } cases[] = {
      {"30", true, 30, true, 30},
      {"  -12 ", true, -12, true, -12},
      {"+7", true, 7, true, 7},
      {"3.00", true, 3, true, 3},      // fraction dropped
      {"-2.9", true, -2, true, -2},    // toward zero
      {".5", true, 0, true, 0},
      {"32767", true, 32767, true, 32767},
      {"-32768", true, -32768, true, -32768},
      {"32768", false, 0, true, 32768},
      {"2147483647", false, 0, true, 2147483647},
      {"-2147483648", false, 0, true, INT32_MIN},
      {"2147483648", false, 0, false, 0},
      {"99999999999999999999", false, 0, false, 0},
      {"", false, 0, false, 0},
      {"   ", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {".", false, 0, false, 0},
      {"12a", false, 0, false, 0},
      {"1 2", false, 0, false, 0},
      {"3.0x", false, 0, false, 0},
  };
  for (const auto& c : cases) {
    // Starting at 99 proves that a refused text sets the value to 0 rather than leaving it alone.
    int16_t v16 = 99;
    int32_t v32 = 99;
    EXPECT_EQ(c.ok16, StrToInt(c.text, v16)) << "'" << c.text << "'";
    EXPECT_EQ(c.v16, v16) << "'" << c.text << "'";
    EXPECT_EQ(c.v16, StrToInt(c.text)) << "'" << c.text << "'";
    EXPECT_EQ(c.ok32, StrToLong(c.text, v32)) << "'" << c.text << "'";
    EXPECT_EQ(c.v32, v32) << "'" << c.text << "'";
    EXPECT_EQ(c.v32, StrToLong(c.text)) << "'" << c.text << "'";
  }
}

TEST(NumberToStr, CutToTheTextsLength) {
  PStr<80> t;
  // Written as a difference because 2147483648 alone does not fit a 32-bit int.
  LongToStr(-2147483647 - 1, t);
  EXPECT_EQ("-2147483648", t.str());
  IntToStr(0, t);
  EXPECT_EQ("0", t.str());
  IntToStr(-32768, t);
  EXPECT_EQ("-32768", t.str());
  PStr<3> small;
  LongToStr(123456, small);
  EXPECT_EQ("123", small.str());
}

TEST(StrPos, Table) {
  // pos counts from 1: in "2/10 NET 30" five characters precede "NET", so 6 is expected.
  struct Case {
    const char* part;
    const char* text;
    int16_t pos;
  } cases[] = {
      {"*", "AB*", 3},   {"*", "*", 1},        {"*", "ABC", 0},  {"NET", "2/10 NET 30", 6},
      {"", "ABC", 0},    {"ABCD", "ABC", 0},   {"B", "ABAB", 2}, {" ", "ABC 12", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(c.pos, StrPos(c.part, c.text)) << c.part << " in " << c.text;
  PStr<21> id = PStr<21>::of("AB*");
  EXPECT_EQ(3, StrPos("*", id));
}

TEST(StrCopy, Table) {
  struct Case {
    const char* text;
    int16_t start, count;
    const char* out;
  } cases[] = {
      {"ABCDEF", 1, 3, "ABC"}, {"ABCDEF", 4, 10, "DEF"}, {"ABCDEF", 7, 1, ""},
      {"ABCDEF", 0, 2, "AB"},  {"ABCDEF", 2, 0, ""},     {"ABCDEF", 3, -1, ""},
      {"", 1, 5, ""},
  };
  for (const auto& c : cases) {
    // The old text must vanish even when the result is empty, as for start 7 in a text of six
    // characters.
    PStr<10> out = PStr<10>::of("junk");
    StrCopy(c.text, c.start, c.count, out);
    EXPECT_EQ(c.out, out.str()) << c.text << " " << c.start << " " << c.count;
  }
  PStr<2> small;
  // Four characters from position 2 are "BCDE"; the field keeps the first two.
  StrCopy("ABCDEF", 2, 4, small);
  EXPECT_EQ("BC", small.str());
}

TEST(StrAssign, CutsAndAliases) {
  PStr<5> five;
  StrAssign(five, "ABCDEFG");
  EXPECT_EQ("ABCDE", five.str());
  EXPECT_EQ(5, five.len);
  PStr<10> ten = PStr<10>::of("XYZ");
  // Source and destination are the same bytes here, so assign must move the text before it clears
  // the rest.
  StrAssign(ten, ten);
  EXPECT_EQ("XYZ", ten.str());
  StrAssign(five, ten);
  EXPECT_EQ("XYZ", five.str());
  EXPECT_EQ(0, five.ch[3]);  // bytes past the text are cleared
}

TEST(StrUpper, LettersOfTheCodePage) {
  PStr<40> t = PStr<40>::of("smith, j. 2/10 net 30");
  StrUpper(40, t);
  EXPECT_EQ("SMITH, J. 2/10 NET 30", t.str());
  // u-umlaut, e-acute, a-umlaut, n-tilde, a-grave (no capital in the code page), box line.
  PStr<8> accents = PStr<8>::of("\x81\x82\x84\xA4\x85\xC4");
  StrUpper(accents);
  EXPECT_EQ("\x9A\x90\x8E\xA5\x85\xC4", accents.str());
  PStr<8> mode = PStr<8>::of("new one");
  StrUpper(3, mode);  // only the first 3 characters, the length kept
  EXPECT_EQ("NEW one", mode.str());
}

// Key ranges of "*" patterns as the pick lists use them.
TEST(StrPad, KeyRanges) {
  const std::string ff40(40, '\xFF');
  auto padded = [](std::string prefix, size_t width) {  // prefix, then 0xFF up to width
    prefix.resize(width, '\xFF');
    return prefix;
  };
  struct Case {
    int16_t width;
    std::string pattern, low, high;
  } cases[] = {
      {40, "SM*", "SM", padded("SM", 40)},
      {40, "*", "", ff40},
      {8, "*", "", std::string(8, '\xFF')},
      {8, "12*", "12", padded("12", 8)},
      {8, "A*B", "A", padded("A", 8)},  // after the "*" nothing counts
      {8, "PO100", "PO100", "PO100"},   // no "*": exact
      {3, "ABCD*", "ABC", "ABC"},       // prefix cut to the width
      {40, std::string(39, 'N') + "*", std::string(39, 'N'), std::string(39, 'N') + "\xFF"},
      {1, "*", "", "\xFF"},
  };
  for (const auto& c : cases) {
    PStr<40> low = PStr<40>::of("old low");
    PStr<40> high = PStr<40>::of("old high");
    // The fields hold 40 characters but the key width may be less: for "*" a width of 8 must give
    // a high key of 8 characters, not one filled to 40.
    StrPad(40, c.pattern, c.width, low, c.width, high);
    EXPECT_EQ(c.low, low.str()) << c.pattern;
    EXPECT_EQ(c.high, high.str()) << c.pattern;
    // std::string compares its bytes as unsigned, so 0xFF sorts above the other characters, as the
    // key range needs.
    EXPECT_LE(low.str(), high.str()) << c.pattern;
  }
}

// The typed name is read from the low record's own field and the low key is written over it.
TEST(StrPad, PatternMayBeTheLowKeyItself) {
  PStr<40> low = PStr<40>::of("JONES*");
  PStr<40> high;
  // low is passed both as pattern and as out-text, so its "*" has to be found before the key is
  // written.
  StrPad(40, low, 40, low, 40, high);
  EXPECT_EQ("JONES", low.str());
  // Five letters and 35 fill characters make up the 40 of highMax.
  EXPECT_EQ("JONES" + std::string(35, '\xFF'), high.str());
  // Every name that begins with the prefix lies in the range; others do not.
  for (const char* name : {"JONES", "JONES A", "JONESZZZ", "JONES\xFE"}) {
    EXPECT_LE(low.str(), std::string(name)) << name;
    EXPECT_LE(std::string(name), high.str()) << name;
  }
  // "JONER" and the shorter "JONE" sort below the low key; "JONET" sorts above the high one, since
  // T follows S.
  for (const char* name : {"JONER", "JONE", "JONET"}) {
    EXPECT_FALSE(low.str() <= std::string(name) && std::string(name) <= high.str()) << name;
  }
}

TEST(StrPad, PatternLengthLimitsWhatIsRead) {
  PStr<8> low, high;
  StrPad(2, "ABC*", 8, low, 8, high);  // only "AB" of the pattern counts: no "*" in it
  EXPECT_EQ("AB", low.str());
  // Had the "*" been seen, high would be filled with 0xFF to 8 characters, so equality with "AB"
  // shows that the pattern was cut first.
  EXPECT_EQ("AB", high.str());
}

}  // namespace
}  // namespace host
