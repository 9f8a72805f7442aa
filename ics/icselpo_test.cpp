// Tests of the purchase-order pick lists, on the example seed's orders.
#include "ics/icselpo.h"

#include <gtest/gtest.h>

#include <string>

#include "host/dates.h"
#include "host/testing/term_testing.h"
#include "ics/ictesting.h"

using host::PStr;

namespace {

class SelectPOTest : public ::testing::Test {
 protected:
  // SelectPO of the typed number with keys; the first snap in shown.
  uint8_t Select(const char* typed, const char* keys, bool drafts = false) {
    host::ScriptRun run(keys);
    host::ClearRecord(record);
    record.PONumber = PStr<8>::of(typed);
    uint8_t result = 99;
    SelectPO(drafts, false, record, result);
    shown = run.Snap(1);
    return result;
  }

  ICSeededDataSet data_{host::DateOf(2026, 12, 21)};
  POHeaderRecord record;
  std::string shown;
};

TEST_F(SelectPOTest, PicksAnOrderFromTheRangeTyped) {
  EXPECT_EQ(Select("*", "snap Down Enter"), 0);
  EXPECT_EQ(record.PONumber.view(), "4002");  // trimmed from the key form
  EXPECT_EQ(record.POVendorName.view(), "CORNER LUMBER");
  EXPECT_NE(shown.find(" PO No.     PO Date  Buyer  Loc  Vendor              Items  To Print"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("    4001   12/01/26   B     A   ACME TOOL SUPPLY        3"),
            std::string::npos)
      << shown;
}

TEST_F(SelectPOTest, EscapeOrAnEmptyRangePicksNothing) {
  EXPECT_EQ(Select("*", "Esc"), 3);
  EXPECT_EQ(Select("9*", ""), 34);
  EXPECT_EQ(Select("*", "", true), 34);  // no draft orders in the seed
}

}  // namespace
