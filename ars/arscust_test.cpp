/*
 * Pins the column table that FillCustColumns builds to literal offsets, screen columns, widths and
 * types, so a shift in the customer record's layout fails here; the streamed index names the
 * failing row.
 */
#include "ars/arscust.h"

#include <gtest/gtest.h>

namespace {

TEST(CustColumns, OffsetsComeFromTheCustomerRecord) {
  FillCustColumns();
  struct {
    uint16_t offset;
    uint8_t column, width;
    uint16_t type;
  } want[kCustColumnCount] = {{0, 2, 6, 6},    {18, 10, 20, 3}, {60, 30, 15, 3},
                              {318, 45, 11, 5}, {4, 60, 1, 3},   {6, 62, 1, 3},
                              {8, 67, 6, 3},    {246, 75, 3, 2}};
  for (int i = 0; i < kCustColumnCount; ++i) {
    EXPECT_EQ(CustColumns[i].Offset, want[i].offset) << i;
    EXPECT_EQ(CustColumns[i].Column, want[i].column) << i;
    EXPECT_EQ(CustColumns[i].Width, want[i].width) << i;
    EXPECT_EQ(CustColumns[i].Type, want[i].type) << i;
  }
}

}  // namespace
