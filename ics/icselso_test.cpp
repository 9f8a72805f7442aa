// Tests of ICSELSO: the sales-order list returns the number trimmed.
#include "ics/icselso.h"

#include <gtest/gtest.h>

#include "host/storage.h"
#include "ics/icpo.h"
#include "ics/ictestdata.h"

using namespace host;

namespace {

// Checks that a sales order picked by scripted keys comes back with a plain number although it is
// stored in key form. SetUp writes three headers straight through KeyedAdd; the test compares
// number and customer.
class SelectSalesOrderTest : public ICDataTest {
 protected:
  void SetUp() override {
    ICDataTest::SetUp();
    Open(60, 1);
    for (const char* number : {"5001", "5002", "B7"}) {
      SOHeaderRecord r;
      ClearRecord(r);
      r.SONumber = number;
      // Needed before the add, since the key on file is the formatted number.
      FormatPONumber(r.SONumber);
      r.SOCustomerNo = 1001;
      // Not 0 to begin with, so the assertion passes only if KeyedAdd reported success.
      Status st = 1;
      KeyedAdd(st, ICHandle(60, 1), &r);
      ASSERT_EQ(st, 0);
    }
  }
};

TEST_F(SelectSalesOrderTest, PickedNumberIsTrimmed) {
  const struct {
    const char* pattern;
    const char* keys;
    const char* picked;
  } cases[] = {
      {"*", "Down Enter", "5002"},
      {"*", "End Enter", "B7"},
      {"B*", "Enter", "B7"},
  };
  // B7 sorts after the all-digit numbers, so End lands on it.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.keys);
    ScriptRun run(c.keys);
    SOHeaderRecord r;
    ClearRecord(r);
    r.SONumber = c.pattern;
    uint8_t result = 9;
    SelectSalesOrder(result, r);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(r.SONumber.str(), c.picked);
    EXPECT_EQ(r.SOCustomerNo, 1001);
  }
}

}  // namespace
