/*
 * Checks how a terms text turns into a vendor's payment terms, and that an order's terms are
 * applied once. The first test runs a table of texts against a fresh vendor record; the second
 * drives the shared globals CurWork, OrderBuffer, VendorWork and TermsTaken, so it sets them all
 * before its first call.
 */
#include "brisel/rcterms.h"

#include <gtest/gtest.h>

#include "brisel/brisel.h"
#include "host/decimal.h"

namespace {

using host::Decimal10;

Decimal10 Dec(const char* text) {
  Decimal10 d{};
  EXPECT_TRUE(host::DecimalFromText(text, d)) << text;
  return d;
}

// The days 15 and 45 differ from what the table expects in the same fields, so a field the parser
// failed to reset shows up; 3 stays only where the text has no "/".
APVendor VendorWithOwnTerms() {
  APVendor v{};
  v.DiscPercent = Dec("3");
  v.DiscTermsType = "D";
  v.DiscDays = 15;
  v.DueTermsType = "D";
  v.DueDays = 45;
  return v;
}

TEST(ParseOrderTerms, Texts) {
  struct Case {
    const char* text;
    const char* percent;  // the vendor's own 3.00 when the text has no "/"
    const char* discType;
    int discDays;
    const char* dueType;
    int dueDays;
  } cases[] = {
      {"2/10 NET 30", "2", "D", 10, "D", 30},
      {"1.5/10TH NET EOM", "1.5", "M", 10, "E", 0},
      {"NET 30", "3", "", 0, "D", 30},
      {"net 15th", "3", "", 0, "M", 15},
      {"2/10", "2", "D", 10, "", 0},
      {"0/10 NET 30", "0", "D", 0, "D", 30},     // no discount: "D" 0
      {"2.125/10 NET 30", "0", "D", 0, "D", 30},  // more than two decimals
      {"150/10 NET 30", "0", "D", 0, "D", 30},    // over 100
      {"", "3", "", 0, "", 0},
  };
  for (const Case& c : cases) {
    APVendor v = VendorWithOwnTerms();
    ParseOrderTerms(c.text, v);
    EXPECT_EQ(host::DecimalToText(v.DiscPercent), host::DecimalToText(Dec(c.percent))) << c.text;
    EXPECT_EQ(v.DiscTermsType.view(), c.discType) << c.text;
    EXPECT_EQ(v.DiscDays, c.discDays) << c.text;
    EXPECT_EQ(v.DueTermsType.view(), c.dueType) << c.text;
    EXPECT_EQ(v.DueDays, c.dueDays) << c.text;
  }
}

TEST(ApplyOrderTerms, AppliesAnOrdersTermsOnce) {
  TermsTaken.clear();
  CurWork = {};
  OrderBuffer = {};
  OrderBuffer.POTerms = "2/10 NET 30";

  VendorWork = VendorWithOwnTerms();
  ApplyOrderTerms();  // no order on the receipt
  EXPECT_EQ(VendorWork.DueDays, 45);
  EXPECT_TRUE(TermsTaken.empty());

  CurWork.PONumber = "1001";
  ApplyOrderTerms();
  EXPECT_EQ(VendorWork.DueDays, 30);
  EXPECT_EQ(VendorWork.DiscDays, 10);
  EXPECT_EQ(TermsTaken.view(), "2/10 NET 30");

  // TermsTaken still holds the order's text, so the second call returns early and the vendor keeps
  // 45 days.
  VendorWork = VendorWithOwnTerms();  // the vendor read again for the next receipt
  ApplyOrderTerms();
  EXPECT_EQ(VendorWork.DueDays, 45);
  TermsTaken.clear();
}

}  // namespace
