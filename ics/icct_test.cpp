// Tests of the counter-ticket records: key forms and stored ticket numbers.
#include "ics/icct.h"

#include <gtest/gtest.h>

#include <string>

using host::PStr;

namespace {

PStr<8> P8(std::string_view s) { return PStr<8>::of(s); }

TEST(ICCT, TicketKeyFormTable) {
  struct Case {
    const char* in;
    const char* key;
  } cases[] = {
      {"312", "     312"},      // all digits: right-aligned
      {"A12", "A12     "},      // any other text: left-aligned
      {"  77 ", "      77"},    // surrounding blanks trimmed first
      {"1 2", "1 2     "},      // an inner blank is not a digit
      {"", "        "},         // empty: eight blanks
      {"12345678", "12345678"},
  };
  for (const Case& c : cases) {
    PStr<8> t = P8(c.in);
    CTTicketKeyForm(t);
    EXPECT_EQ(t.len, 8) << c.in;
    EXPECT_EQ(t.view(), c.key) << c.in;
    CTTicketDisplayForm(t);
    std::string trimmed(c.in);
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(0, 1);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    EXPECT_EQ(t.view(), trimmed) << c.in;
  }
}

TEST(ICCT, LengthByteAboveEightIsAnEmptyNumber) {
  PStr<8> t = P8("A1");
  t.len = 9;
  CTTicketKeyForm(t);
  EXPECT_EQ(t.view(), "        ");
  t.len = 200;
  CTTicketDisplayForm(t);
  EXPECT_TRUE(t.empty());
}

TEST(ICCT, StoredTicketNumberCarriesTheLocation) {
  EXPECT_EQ(CTStoredTicketNo(PStr<1>::of("3"), "12").view(), "312");
  EXPECT_EQ(CTStoredTicketNo(PStr<1>::of("A"), "12").view(), "A12");
  EXPECT_EQ(CTStoredTicketNo(PStr<1>::of("A"), "1234567").view(), "A1234567");
  EXPECT_EQ(CTTypedTicketNo(P8("A123")), "123");
  EXPECT_EQ(CTTypedTicketNo(P8("")), "");
}

}  // namespace
