// Tests of storing and loading receipts: the details each line becomes, receipt numbers,
// the shares of serial pieces, the receipts-in-process counts, and a save that fails midway.
#include "brisel/rcsave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brisel/rcfiles_testing.h"
#include "brisel/rcorder.h"
#include "frame/frame.h"
#include "frame/icmath.h"
#include "gls/glstatus.h"
#include "host/hostcontext.h"
#include "host/testing/fault_backend.h"
#include "host/testing/term_testing.h"

using host::Decimal10;
using host::PStr;

namespace {

Decimal10 Amount(const char* text) {
  Decimal10 d;
  EXPECT_TRUE(host::DecimalFromText(text, d)) << text;
  return d;
}

std::string Text(const Decimal10& d) { return host::DecimalToText(d); }

ReceiptLine Line(const char* item, int32_t received, const char* extension) {
  ReceiptLine l;
  host::ClearRecord(l);
  l.Detail.ItemID = PStr<21>::of(item);
  l.Detail.QtyReceived = received;
  l.Detail.Extension = Amount(extension);
  l.InUse = 1;
  return l;
}

TEST(SplitExtension, SharesAreWholeCentsThatAddUpToTheExtension) {
  struct Case {
    const char* extension;
    int32_t pieces;
    const char* upper;
    const char* lower;
    int32_t count;
  } cases[] = {
      {"10.00", 3, "3.34", "3.33", 1},     // 3 x 3.33 would lose a cent
      {"20.00", 3, "6.67", "6.66", 2},     // 3 x 6.67 would add one
      {"9.99", 3, "3.33", "3.33", 0},
      {"-20.00", -3, "-6.67", "-6.66", 2},  // a return: negative shares
      {"0.01", 2, "0.01", "0.00", 1},
      {"10.005", 2, "5.01", "5.00", 1},    // the extension is taken to the nearest cent
  };
  for (const Case& c : cases) {
    Decimal10 upper, lower;
    int32_t count = -1;
    SplitExtension(Amount(c.extension), c.pieces, upper, lower, count);
    EXPECT_EQ(Text(upper), Text(Amount(c.upper))) << c.extension;
    EXPECT_EQ(Text(lower), Text(Amount(c.lower))) << c.extension;
    EXPECT_EQ(count, c.count) << c.extension;
  }
}

TEST(ReceiptLineDetails, CountsWhatPostingStores) {
  struct Case {
    const char* what;
    uint8_t inUse, serialized;
    int32_t received, canceled;
    int32_t details;
  } cases[] = {
      {"received", 1, 0, 4, 0, 1},
      {"received and canceled", 1, 0, 4, 5, 2},
      {"canceled only", 1, 0, 0, 5, 1},
      {"nothing received or canceled", 1, 0, 0, 0, 1},
      {"serial pieces", 1, 1, 3, 0, 3},
      {"serial return with a cancellation", 1, 1, -2, 1, 3},
      {"one serial piece", 1, 1, 1, 0, 1},
      {"serialized, nothing received", 1, 1, 0, 0, 1},
      {"order number only", 0, 0, 0, 0, 0},
      {"not filled, canceled", 0, 1, 3, 2, 1},
  };
  for (const Case& c : cases) {
    ReceiptLine l = Line("X", c.received, "0");
    l.InUse = c.inUse;
    l.Serialized = c.serialized;
    l.QtyCanceled = c.canceled;
    EXPECT_EQ(ReceiptLineDetails(l), c.details) << c.what;
  }
}

class ReceiptSave : public ReceiptFilesTest {
 protected:
  // Fills Screen as a new receipt of vendor 100 at location A with number receiptNo.
  void NewReceipt(int32_t receiptNo) {
    Screen.Receipt.ReceiptNo = receiptNo;
    Screen.Receipt.ReceiptDate = Today();
    Screen.Receipt.Location = PStr<1>::of("A");
    Screen.Receipt.VendorNo = 100;
    Screen.Receipt.VendorName = PStr<40>::of("ACME TOOL SUPPLY");
  }

  // The four lines of the example receipt, appended to the temporary chain: three serialized
  // drills of 10.00 with serial numbers "A" and "B" typed; hammers received 4 and 5 canceled;
  // screwdrivers 5 canceled only; a return of two serialized drills without serial numbers.
  void AddExampleLines() {
    ReceiptLine drills = Line("DRILL-18V", 3, "10.00");
    drills.Serialized = 1;
    drills.Detail.PONumber = PStr<8>::of("4001");
    SerialBlock block;
    host::ClearRecord(block);
    block.Serial[0].SerialNo = PStr<20>::of("A");
    block.Serial[1].SerialNo = PStr<20>::of("B");
    int32_t recno = 0;
    AddSerialBlock(drills, block, 0, recno);
    EXPECT_GT(recno, 0);
    ReceiptLine hammers = Line("HAMMER-16", 4, "8.00");
    hammers.QtyCanceled = 5;
    ReceiptLine screwdrivers = Line("SCREWDRIVER", 0, "0");
    screwdrivers.QtyCanceled = 5;
    ReceiptLine returned = Line("DRILL-18V", -2, "-20.01");
    returned.Serialized = 1;
    for (ReceiptLine* l : {&drills, &hammers, &screwdrivers, &returned}) AddTRCDtl(*l);
  }

  host::ScriptRun noMessages_{""};  // a message would end the test: none is expected
};

struct Expected {
  const char* item;
  int32_t qty;
  const char* extension;
  const char* serial;
  uint8_t cancel;
};

void ExpectDetails(const std::vector<ReceiptDetail>& got, std::initializer_list<Expected> want,
                   int32_t receiptNo) {
  ASSERT_EQ(got.size(), want.size());
  size_t i = 0;
  for (const Expected& e : want) {
    const ReceiptDetail& d = got[i++];
    EXPECT_EQ(d.ItemID.view(), e.item) << i;
    EXPECT_EQ(d.QtyReceived, e.qty) << i;
    EXPECT_EQ(Text(d.Extension), Text(Amount(e.extension))) << i;
    EXPECT_EQ(d.SerialNo.view(), e.serial) << i;
    EXPECT_EQ(d.CancelFlag, e.cancel) << i;
    EXPECT_EQ(d.ReceiptNo, receiptNo) << i;
  }
}

const std::initializer_list<Expected> kExampleDetails = {
    {"DRILL-18V", 1, "3.34", "A", 0},       {"DRILL-18V", 1, "3.33", "B", 0},
    {"DRILL-18V", 1, "3.33", "", 0},        {"HAMMER-16", 4, "8.00", "", 0},
    {"HAMMER-16", 5, "0", "", 1},           {"SCREWDRIVER", 5, "0", "", 1},
    {"DRILL-18V", -1, "-10.01", "unknown", 0}, {"DRILL-18V", -1, "-10.00", "unknown", 0},
};

TEST_F(ReceiptSave, NewReceiptIsStoredAsItsDetailsAndLoadsBackLineForLine) {
  Start(false);
  const int16_t pendingBefore = GLStatusRec.GLPendingCount;
  ASSERT_EQ(NextReceiptNo(), 2);  // the seed stores receipt 1
  NewReceipt(2);
  AddExampleLines();
  int32_t counted = 0;
  for (const ReceiptLine& l : TempLines()) counted += ReceiptLineDetails(l);

  SaveReceipt(false, Screen, Perm);

  EXPECT_TRUE(TempLines().empty());
  EXPECT_EQ(Screen.DetailCount, 0);
  ICStatus status = StoredICStatus();
  EXPECT_EQ(status.LastReceiptNo, 2);
  EXPECT_EQ(status.ReceiptsInProcess, 2);
  EXPECT_EQ(GLStatusRec.GLPendingCount, pendingBefore + 1);
  std::vector<ReceiptDetail> stored = StoredDetails(2);
  ExpectDetails(stored, kExampleDetails, 2);
  EXPECT_EQ(counted, static_cast<int32_t>(stored.size()));
  EXPECT_EQ(Perm.DetailCount, static_cast<int16_t>(stored.size()));
  EXPECT_EQ(Perm.Receipt.VendorName.view(), "ACME TOOL SUPPLY");

  // Loading it for change gives one line per detail; the refresh reads orders in between,
  // which must not move the stored receipt's cursor.
  host::Status st = host::kStatusOk;
  POHeaderRecord order;
  OpenOrderFiles(st, order);
  ASSERT_EQ(st, host::kStatusOk);
  CopyReceiptFields(Perm, Screen);
  ReceiptLine line, prev;
  bool lostOrder = false;
  int32_t details = 0;
  LoadReceiptLines(line, prev, [&](ReceiptLine& l) {
    l.InUse = 1;
    l.Serialized = l.Detail.ItemID.view() == "DRILL-18V";
    if (l.Detail.PONumber.empty()) return;
    order.PONumber = l.Detail.PONumber;
    host::Status found = host::kStatusOk;
    ReadOrderHeader(order, host::kReadEqual, found);
    l.BadPO = found == host::kStatusOk ? 0 : 1;
  }, lostOrder, details);
  std::vector<ReceiptLine> lines = TempLines();
  ASSERT_EQ(lines.size(), stored.size());
  EXPECT_EQ(details, static_cast<int32_t>(stored.size()));
  EXPECT_FALSE(lostOrder);  // order 4001 is on file
  EXPECT_EQ(lines[4].QtyCanceled, 5);  // a cancellation comes back as a canceled quantity
  EXPECT_EQ(lines[4].Detail.QtyReceived, 0);
  EXPECT_EQ(lines[0].Detail.SerialNo.view(), "A");

  // Storing it again unchanged gives the same details.
  SaveReceipt(true, Screen, Perm);
  ExpectDetails(StoredDetails(2), kExampleDetails, 2);
  EXPECT_EQ(StoredICStatus().ReceiptsInProcess, 2);
}

TEST_F(ReceiptSave, LoadingALineOfAnOrderNoLongerOnFileMarksTheReceipt) {
  Start(true);
  std::vector<ReceiptDetail> stored = StoredDetails(1);  // the seed's receipt, order 4001
  ASSERT_EQ(stored.size(), 1u);
  ReceiptLine line, prev;
  bool lostOrder = false;
  int32_t details = 0;
  LoadReceiptLines(line, prev, [](ReceiptLine& l) { l.BadPOLine = 1; }, lostOrder, details);
  EXPECT_TRUE(lostOrder);
  EXPECT_EQ(TempLines().size(), 1u);
}

TEST_F(ReceiptSave, AfterTheLastNumberTheNextFreeOneIsUsed) {
  Start(false);
  ICStatusRec.LastReceiptNo = 32767;
  host::Status st = host::kStatusOk;
  WriteICStatus(st, ICStatusRec);
  ASSERT_EQ(NextReceiptNo(), 2);  // 1 is still on file
  NewReceipt(2);
  ReceiptLine hammer = Line("HAMMER-16", 1, "20.40");
  AddTRCDtl(hammer);
  SaveReceipt(false, Screen, Perm);
  EXPECT_EQ(StoredDetails(2).size(), 1u);
  EXPECT_EQ(StoredDetails(1).size(), 1u);  // the seed's receipt is untouched
  EXPECT_EQ(StoredICStatus().LastReceiptNo, 2);
}

TEST_F(ReceiptSave, ANumberTakenMeanwhileIsReplacedAndTheUserTold) {
  Start(false);
  NewReceipt(NextReceiptNo());
  ASSERT_EQ(Screen.Receipt.ReceiptNo, 2);
  ReceiptLine hammer = Line("HAMMER-16", 1, "20.40");
  AddTRCDtl(hammer);
  // Another workstation stores receipt 2 first.
  ReceiptHeader other;
  host::ClearRecord(other);
  other.Receipt.ReceiptNo = 2;
  AddElsewhere("ICRCPTHD", other);
  ICStatusRec.LastReceiptNo = 2;
  host::Status st = host::kStatusOk;
  WriteICStatus(st, ICStatusRec);

  host::ScriptRun run("snap Enter");
  SaveReceipt(false, Screen, Perm);
  EXPECT_EQ(Perm.Receipt.ReceiptNo, 3);
  EXPECT_EQ(StoredDetails(3).size(), 1u);
  EXPECT_TRUE(StoredDetails(2).empty());
  EXPECT_EQ(StoredICStatus().LastReceiptNo, 3);
  std::string shown = run.Snap(1);
  EXPECT_NE(shown.find("the system assigned the Receipt Number"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Receipt is 3 ."), std::string::npos) << shown;
}

TEST_F(ReceiptSave, AChangedReceiptWithoutLinesIsDeletedAndCountedOut) {
  Start(true);
  ASSERT_EQ(StoredDetails(1).size(), 1u);
  CopyReceiptFields(Perm, Screen);  // loaded, then its one line deleted: none left
  const int16_t pending = GLStatusRec.GLPendingCount;
  SaveReceipt(true, Screen, Perm);
  EXPECT_TRUE(StoredDetails(1).empty());
  EXPECT_EQ(StoredICStatus().ReceiptsInProcess, 0);
  EXPECT_EQ(GLStatusRec.GLPendingCount, pending - 1);
  AdjustReceiptsInProcess(-1);  // never below 0
  EXPECT_EQ(StoredICStatus().ReceiptsInProcess, 0);
}

TEST_F(ReceiptSave, DeletingCountsOutOnlyAReceiptThatWasDeleted) {
  Start(true);
  host::ClearRecord(Perm);
  Perm.Receipt.ReceiptNo = 1;
  EXPECT_TRUE(DeleteReceipt(Perm));
  EXPECT_EQ(StoredICStatus().ReceiptsInProcess, 0);
  ICStatusRec.ReceiptsInProcess = 5;
  host::Status st = host::kStatusOk;
  WriteICStatus(st, ICStatusRec);
  Perm.Receipt.ReceiptNo = 1;
  EXPECT_FALSE(DeleteReceipt(Perm));  // gone already: the count stays
  EXPECT_EQ(StoredICStatus().ReceiptsInProcess, 5);
}

// Every host call of a save made to fail in turn: the failure ends the program, and what the
// files hold afterwards is the save complete or nothing of it.
TEST_F(ReceiptSave, FaultSweepStoresTheWholeReceiptOrNothing) {
  Start(false);
  NewReceipt(2);
  AddExampleLines();
  const ReceiptTempHeader screenBefore = Screen;
  const ReceiptHeader permBefore = Perm;
  const ICStatus statusBefore = StoredICStatus();
  int n = 1;
  for (; n < 400; ++n) {
    host::ScriptRun run("Enter");
    host::FaultBackend& fault = host::FaultBackendInstall();
    fault.Arm(n);
    bool ended = false;
    try {
      SaveReceipt(false, Screen, Perm);
    } catch (const host::HostReturn&) {
      ended = true;
    }
    const bool fired = fault.Fired();
    ICTransAbort();  // what the program's clean-up does
    host::FaultBackendRemove();
    if (!fired) {
      EXPECT_FALSE(ended);
      break;
    }
    EXPECT_TRUE(ended) << "fault " << n << " was not reported";
    EXPECT_TRUE(StoredDetails(2).empty()) << "fault " << n << " stored part of the receipt";
    ICStatus now = StoredICStatus();
    EXPECT_EQ(now.LastReceiptNo, statusBefore.LastReceiptNo) << "fault " << n;
    EXPECT_EQ(now.ReceiptsInProcess, statusBefore.ReceiptsInProcess) << "fault " << n;
    Screen = screenBefore;
    Perm = permBefore;
    EXPECT_EQ(TempLines().size(), 4u) << "fault " << n << " lost the lines typed";
  }
  EXPECT_GT(n, 20);
  ExpectDetails(StoredDetails(2), kExampleDetails, 2);
  EXPECT_EQ(StoredICStatus().ReceiptsInProcess, statusBefore.ReceiptsInProcess + 1);
}

}  // namespace
