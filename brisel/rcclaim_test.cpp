// Tests of the claims on stored receipts between workstations, and of a workstation that
// starts again after a run that did not end.
#include "brisel/rcclaim.h"

#include <gtest/gtest.h>

#include <string>

#include "brisel/rcfiles_testing.h"
#include "host/testing/term_testing.h"

namespace {

class ReceiptClaims : public ReceiptFilesTest {
 protected:
  // The claim record of station as stored, read through a handle of its own; false when
  // there is none.
  bool StoredClaim(int16_t station, ReceiptTempHeader& record) {
    record = ReceiptClaimRecord(station);
    host::Status st = host::kStatusOk;
    host::Handle h = host::kNoHandle;
    host::KeyedOpen(st, "ICTRCPHD", 1, 1, h);
    EXPECT_EQ(st, host::kStatusOk);
    host::KeyedRead(st, h, &record, host::kReadEqual);
    host::Status ignored = host::kStatusOk;
    host::KeyedClose(ignored, h);
    return st == host::kStatusOk;
  }

  // Another workstation's claim record carrying receiptNo, as that workstation writes it.
  void ClaimElsewhere(int16_t station, int32_t receiptNo) {
    ReceiptTempHeader record = ReceiptClaimRecord(station);
    host::Status st = host::kStatusOk;
    host::Handle h = host::kNoHandle;
    host::KeyedOpen(st, "ICTRCPHD", 1, 1, h);
    ASSERT_EQ(st, host::kStatusOk);
    host::KeyedRead(st, h, &record, host::kReadEqual);
    record.Receipt.ReceiptNo = receiptNo;
    if (st == host::kStatusOk)
      host::KeyedModify(st, h, &record);
    else
      host::KeyedAdd(st, h, &record);
    EXPECT_EQ(st, host::kStatusOk);
    host::KeyedClose(st, h);
  }

  // CheckReceiptFree inside a transaction, as the program runs it; shown: the first screen
  // shown meanwhile, if any.
  bool Free(int32_t receiptNo, std::string& shown) {
    host::ScriptRun run("snap Enter");
    EXPECT_EQ(ICTransBegin(), host::kStatusOk);
    bool free = CheckReceiptFree(receiptNo, Perm);
    shown = run.Snap(1);
    EXPECT_EQ(InTransaction, free);  // a refusing check has committed
    return free;
  }
};

TEST_F(ReceiptClaims, AStoredReceiptIsOpenAtOneWorkstationAtATime) {
  Start(true, 2);
  AddClaimRecord(Screen);
  ClaimElsewhere(1, 1);
  std::string shown;
  EXPECT_FALSE(Free(1, shown));
  EXPECT_NE(shown.find("Receipt is being changed at workstation 1"), std::string::npos) << shown;

  ClaimElsewhere(1, 0);  // workstation 1 gives it back
  ASSERT_TRUE(Free(1, shown));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Perm.Receipt.VendorName.view(), "ACME TOOL SUPPLY");  // read and bound
  ClaimReceipt(Screen, 1);
  ASSERT_EQ(ICTransCommit(), host::kStatusOk);
  ReceiptTempHeader stored;
  ASSERT_TRUE(StoredClaim(2, stored));
  EXPECT_EQ(stored.Receipt.ReceiptNo, 1);

  EXPECT_FALSE(Free(1, shown));  // now this workstation's claim keeps everyone out
  EXPECT_NE(shown.find("at workstation 2"), std::string::npos) << shown;

  ASSERT_EQ(ICTransBegin(), host::kStatusOk);
  ReleaseReceipt(Screen);
  ASSERT_EQ(ICTransCommit(), host::kStatusOk);
  ASSERT_TRUE(StoredClaim(2, stored));
  EXPECT_EQ(stored.Receipt.ReceiptNo, 0);
  EXPECT_TRUE(Free(1, shown));
  ICTransCommit();

  EXPECT_FALSE(Free(99, shown));
  EXPECT_NE(shown.find("Receipt not on file"), std::string::npos) << shown;
  EXPECT_NE(shown.find("217 BRISEL"), std::string::npos) << shown;
}

TEST_F(ReceiptClaims, AWorkstationStartingAfterARunThatDidNotEndLosesItsLeftovers) {
  // Workstation 1 died while it had receipt 1 open: its claim record, its temporary lines
  // and its serial numbers are still there. Workstation 3's idle record belongs to a live run
  // and stays.
  ClaimElsewhere(1, 1);
  ClaimElsewhere(3, 0);
  host::Status st = host::kStatusOk;
  host::RecCreate(st, "ICTRD01", sizeof(ReceiptLine));
  host::RecCreate(st, "ICSER01", sizeof(SerialBlock));
  ASSERT_EQ(st, host::kStatusOk);

  Start(true, 1);
  EXPECT_FALSE(host::FileExists("ICSER01"));
  AddClaimRecord(Screen);  // the old record would refuse it as a second record of station 1
  ReceiptTempHeader stored;
  ASSERT_TRUE(StoredClaim(1, stored));
  EXPECT_EQ(stored.Receipt.ReceiptNo, 0);
  EXPECT_TRUE(StoredClaim(3, stored));
  std::string shown;
  EXPECT_TRUE(Free(1, shown));  // the receipt it carried is free again
  EXPECT_TRUE(host::FileExists("ICTRD01"));  // made afresh, empty, for this run
  DropTRCFile();
  EXPECT_FALSE(host::FileExists("ICTRD01"));
}

}  // namespace
