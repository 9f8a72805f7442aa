// Tests of the receipt records: the copies between the receipt on the screens, its stored
// header and its lines.
#include "ics/icrc.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ics/icrct.h"

namespace {

// Checks that copying a receipt moves its whole body and nothing around it, and that a claim
// record is zero apart from its station. The 0x33 fill gives even unnamed body bytes a value that
// a cleared record lacks, so the byte comparison after the round trip catches a field left out.
// Anchors and stations get their own values beforehand to show that the copies leave them alone.
TEST(ICRC, HeaderFieldsCopyBothWaysAndKeepTheAnchors) {
  ReceiptTempHeader screen;
  std::memset(&screen, 0x33, sizeof screen);
  screen.StationNo = 4;
  screen.Receipt.ReceiptNo = 17;
  screen.Receipt.DiscountAmount = host::DecimalOf(-2);
  screen.Receipt.APVoucherRef = "V1";
  ReceiptHeader stored;
  host::ClearRecord(stored);
  stored.FirstDetail = 5;
  stored.DetailCount = 2;
  CopyReceiptFields(screen, stored);
  EXPECT_EQ(stored.FirstDetail, 5);
  EXPECT_EQ(stored.DetailCount, 2);
  EXPECT_EQ(stored.Receipt.ReceiptNo, 17);
  EXPECT_TRUE(stored.Receipt.DiscountAmount == host::DecimalOf(-2));
  EXPECT_EQ(stored.Receipt.APVoucherRef.view(), "V1");
  EXPECT_EQ(stored.Spare393, 0);

  ReceiptTempHeader back;
  host::ClearRecord(back);
  back.StationNo = 9;
  CopyReceiptFields(stored, back);
  EXPECT_EQ(back.StationNo, 9);
  EXPECT_EQ(back.FirstDetail, 0);
  EXPECT_EQ(std::memcmp(&back.Receipt, &screen.Receipt, sizeof back.Receipt), 0);
  EXPECT_EQ(back.Receipt.APVoucherRef.view(), "V1");
}

TEST(ICRCT, ClaimRecordIsZeroButTheStation) {
  ReceiptTempHeader r = ReceiptClaimRecord(12);
  EXPECT_EQ(r.StationNo, 12);
  // With the station zeroed, one byte comparison covers the rest of the record.
  r.StationNo = 0;
  ReceiptTempHeader zero;
  host::ClearRecord(zero);
  EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0);
}

}  // namespace
