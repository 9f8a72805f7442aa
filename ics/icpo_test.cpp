// Tests of ICPO: the key form of document numbers and the purchase-order operations.
#include "ics/icpo.h"

#include <gtest/gtest.h>

#include <string>

using namespace host;

namespace {

struct KeyCase {
  const char* typed;
  int16_t width;
  const char* keyForm;
};

TEST(FormatKeyField, DigitsRightOtherTextLeft) {
  const KeyCase cases[] = {
      {"123", 8, "     123"},
      {"A12", 8, "A12     "},
      {"123456789", 8, "        "},   // longer than the width: blanks
      {"", 8, "        "},
      {"   ", 8, "        "},
      {"  42  ", 8, "      42"},      // trimmed first
      {"12 34", 8, "12 34   "},       // inner blank: not all digits
      {"12345678", 8, "12345678"},
      {"ABCDEFGH", 8, "ABCDEFGH"},
      {"-5", 8, "-5      "},
      {"7", 3, "  7"},
  };
  for (const KeyCase& c : cases) {
    PStr<80> t = PStr<80>::of(c.typed);
    FormatKeyField(t, c.width);
    EXPECT_EQ(t.str(), c.keyForm) << '"' << c.typed << '"';
  }
}

TEST(FormatKeyField, WidthBeyondTheTextMaximumIsCut) {
  PStr<4> t = PStr<4>::of("12");
  FormatKeyField(t, 8);
  EXPECT_EQ(t.str(), "  12");
}

TEST(TrimBlanks, BothEndsOnly) {
  PStr<20> t = PStr<20>::of("  A  B  ");
  TrimBlanks(t);
  EXPECT_EQ(t.str(), "A  B");
  PStr<20> e = PStr<20>::of("    ");
  TrimBlanks(e);
  EXPECT_EQ(e.str(), "");
}

TEST(PONumber, FormatAndTrimRoundTrip) {
  PStr<8> n = PStr<8>::of("4001");
  FormatPONumber(n);
  EXPECT_EQ(n.str(), "    4001");
  TrimPONumber(n);
  EXPECT_EQ(n.str(), "4001");
}

TEST(PONumber, DamagedLengthByteIsTakenAsEmpty) {
  PStr<8> n = PStr<8>::of("12345678");
  n.len = 9;
  FormatPONumber(n);
  EXPECT_EQ(n.str(), "        ");
  n.len = 200;
  TrimPONumber(n);
  EXPECT_EQ(n.str(), "");
}

}  // namespace
