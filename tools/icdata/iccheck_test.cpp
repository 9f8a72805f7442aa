// Tests of the integrity check: clean on the example seed, and each kind of damage found and
// named.
#include "tools/icdata/iccheck.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "host/dataset.h"
#include "host/dates.h"
#include "host/fields.h"
#include "host/locks.h"
#include "host/storage.h"
#include "host/testing/damage.h"
#include "host/testing/dataset_testing.h"
#include "ics/icfiledefs.h"
#include "ics/icrc.h"
#include "ics/icstatus.h"
#include "ics/icct.h"
#include "ics/icctmp.h"
#include "tools/icdata/icdata_testing.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icseed.h"

using namespace host;
using namespace icdata_testing;

namespace {

namespace fs = std::filesystem;

// A data set made from the example seed plus one purchase order of five lines (records 5 to
// 9 of ICPODTL), so chains have a middle.
class CheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (fs::path(ICS_BINARY_DIR) / "test-iccheck" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name())
               .string();
    fs::remove_all(dir_);
    fs::create_directories(fs::path(dir_).parent_path());
    dir_ = host::TestDataSetName(dir_);  // on a server in the server pass
    Json seed = ExampleSeed();
    Json po = {{"PONumber", "4010"}, {"Lines", Json::array()}};
    for (const char* item : {"A", "B", "C", "D", "E"}) po["Lines"].push_back({{"POItemID", item}});
    seed["files"]["ICPOHDR"].push_back(po);
    SeedData data;
    std::string error;
    ASSERT_TRUE(BuildSeed(seed, data, error)) << error;
    ASSERT_TRUE(CreateDataSet(dir_, &data, error)) << error;
  }
  void TearDown() override {
    DataSetClose();
    fs::remove_all(dir_);
    host::TestDataSetsDrop(std::string(ICS_BINARY_DIR) + "/test-iccheck");
  }

  std::vector<std::string> Problems() {
    std::vector<std::string> problems;
    std::string error;
    EXPECT_TRUE(CheckDataSet(problems, error)) << error;
    return problems;
  }

  // Rewrites record n of a record file through change.
  void Patch(const char* file, int32_t n, size_t length,
             const std::function<void(std::string&)>& change) {
    Status st;
    Handle h;
    RecOpen(st, file, h);
    ASSERT_EQ(st, kStatusOk);
    std::string rec(length, '\0');
    RecRead(st, h, n, rec.data());
    ASSERT_EQ(st, kStatusOk);
    change(rec);
    RecWrite(st, h, n, rec.data());
    ASSERT_EQ(st, kStatusOk);
    RecClose(st, h);
  }
  static void Put32(std::string& rec, size_t at, int32_t v) {
    StoreLE<int32_t>(rec.data() + at, v);
  }

  // Adds the records of a JSON list to a file, as a load does.
  void Load(const char* file, const char* json) {
    FileRecords fr;
    std::string error;
    ASSERT_TRUE(BuildFileRecords(*ICDataSchema(file), Json::parse(json), fr, error)) << error;
    ASSERT_TRUE(AddFileRecords(fr, error)) << error;
  }

  // Receipt 2 (ICRCPTHD record 2, details 2 to 7 of ICRCPTDT): a line of three serial pieces
  // of 10.00 in whole-cent shares, the first carrying the extra cent; a return of two pieces
  // of -5.01; a cancellation of 2.
  void AddReceiptOfPieces() {
    Load("ICRCPTHD", R"J([{"ReceiptNo": 2, "ReceiptDate": "2026-12-18", "Location": "A",
        "ReceiptsAmount": "10.00", "ReturnsAmount": "-5.01", "Lines": [
        {"ItemID": "DRILL-18V", "Extension": "3.34", "SerialNo": "A", "QtyReceived": 1},
        {"ItemID": "DRILL-18V", "Extension": "3.33", "SerialNo": "B", "QtyReceived": 1},
        {"ItemID": "DRILL-18V", "Extension": "3.33", "SerialNo": "unknown", "QtyReceived": 1},
        {"ItemID": "DRILL-18V", "Extension": "-2.51", "SerialNo": "C", "QtyReceived": -1},
        {"ItemID": "DRILL-18V", "Extension": "-2.50", "SerialNo": "D", "QtyReceived": -1},
        {"ItemID": "DRILL-18V", "QtyReceived": 2, "CancelFlag": 1}]}])J");
  }

  // Rewrites the stored receipt numbered no through change.
  void PatchReceipt(int32_t no, const std::function<void(std::string&)>& change) {
    Status st;
    Handle h;
    KeyedOpen(st, "ICRCPTHD", 1, kOpenNormal, h);
    ASSERT_EQ(st, kStatusOk);
    std::string rec(sizeof(ReceiptHeader), '\0');
    StoreLE<int32_t>(rec.data() + offsetof(ReceiptHeader, Receipt.ReceiptNo), no);
    KeyedRead(st, h, rec.data(), kReadEqual);
    ASSERT_EQ(st, kStatusOk);
    change(rec);
    KeyedModify(st, h, rec.data());
    ASSERT_EQ(st, kStatusOk);
    KeyedClose(st, h);
  }

  std::string dir_;
};

bool Has(const std::vector<std::string>& problems, const std::string& text) {
  for (const std::string& p : problems)
    if (p.find(text) != std::string::npos) return true;
  return false;
}

std::string All(const std::vector<std::string>& problems) {
  std::string s;
  for (const std::string& p : problems) s += p + "\n";
  return s;
}

TEST_F(CheckTest, CleanOnTheExampleSeed) { EXPECT_EQ(All(Problems()), ""); }

TEST_F(CheckTest, FindsABrokenBackLink) {
  Patch("ICPODTL", 7, 84, [](std::string& r) { Put32(r, 4, 5); });  // should be 6
  auto p = Problems();
  EXPECT_TRUE(Has(p, "ICPODTL record 7: PrevDetail is 5, the line before it in ICPOHDR record 3 "
                     "(PONumber 4010) is 6"))
      << All(p);
  EXPECT_EQ(p.size(), 1u) << All(p);
}

TEST_F(CheckTest, FindsAChainThroughAFreedRecord) {
  // Free record 9 (the last line of 4010) without unlinking it.
  Patch("ICPODTL", 0, 84, [](std::string& r) {
    Put32(r, 0, 9);
    Put32(r, 4, 9);
  });
  auto p = Problems();
  EXPECT_TRUE(Has(p, "ICPODTL record 9: in ICPODTL free list and in ICPOHDR record 3 "
                     "(PONumber 4010)'s chain"))
      << All(p);
}

TEST_F(CheckTest, FindsAWrongDetailCountAndAChainLoop) {
  Status st;
  Handle h;
  KeyedOpen(st, "ICPOHDR", 1, kOpenNormal, h);
  ASSERT_EQ(st, kStatusOk);
  std::string rec(440, '\0');
  KeyedRead(st, h, rec.data(), kReadLast);
  ASSERT_EQ(st, kStatusOk);
  rec[8] = 4;
  KeyedModify(st, h, rec.data());
  ASSERT_EQ(st, kStatusOk);
  KeyedClose(st, h);
  auto p = Problems();
  EXPECT_TRUE(Has(p, "ICPOHDR record 3 (PONumber 4010): DetailCount is 4, the chain has 5 lines"))
      << All(p);

  Patch("ICPODTL", 9, 84, [](std::string& r) { Put32(r, 0, 6); });  // 9 -> 6: a loop
  p = Problems();
  EXPECT_TRUE(Has(p, "ICPOHDR record 3 (PONumber 4010): the chain comes back to ICPODTL record 6"))
      << All(p);
}

TEST_F(CheckTest, FindsAWrongCTHeaderCountAndRecordCount) {
  Patch("ICSTATUS", 0, sizeof(ICStatus), [](std::string& r) {
    StoreLE<int16_t>(r.data() + offsetof(ICStatus, CTHeaderCount), 2);
  });
  Patch("ICCTDTL", 0, sizeof(CTDetail), [](std::string& r) { Put32(r, 8, 7); });
  auto p = Problems();
  EXPECT_TRUE(Has(p, "ICSTATUS record 0: CTHeaderCount is 2, ICCTHDR holds 1 headers")) << All(p);
  EXPECT_TRUE(Has(p, "ICCTDTL record 0: RecordCount is 7 but the file holds 2 records")) << All(p);
}

TEST_F(CheckTest, FindsAPaymentWithoutItsTicketAndATicketWithoutItsPayment) {
  // The seed's ticket A100 is an invoice with its payment; a payment of A100 as a refund is
  // left behind, then the invoice's own payment goes.
  Status st;
  Handle h;
  KeyedOpen(st, "ICCTMP", 1, kOpenNormal, h);
  ASSERT_EQ(st, kStatusOk);
  CTPayment pay;
  ClearRecord(pay);
  KeyedRead(st, h, &pay, kReadFirst);
  ASSERT_EQ(st, kStatusOk);
  CTPayment stray = pay;
  stray.TicketType = "R";
  KeyedAdd(st, h, &stray);
  ASSERT_EQ(st, kStatusOk);
  auto p = Problems();
  EXPECT_EQ(All(p),
            "ICCTMP: the payment of ticket A100 R of batch 2026-12-18 A has no ticket of that "
            "type in ICCTHDR\n");
  KeyedRead(st, h, &pay, kReadEqual);
  ASSERT_EQ(st, kStatusOk);
  KeyedDelete(st, h);
  ASSERT_EQ(st, kStatusOk);
  KeyedClose(st, h);
  p = Problems();
  EXPECT_TRUE(Has(p, "ICCTHDR: ticket A100 I of batch 2026-12-18 A has no payment record in "
                     "ICCTMP"))
      << All(p);
  EXPECT_EQ(p.size(), 2u) << All(p);
}

TEST_F(CheckTest, FindsAMissingFile) {
  Status st;
  FileDelete(st, "ICCTMP");
  ASSERT_EQ(st, kStatusOk);
  auto p = Problems();
  EXPECT_EQ(All(p), "ICCTMP: missing from the data set\n");
}

TEST_F(CheckTest, FindsTemporaryFilesOfAWorkstationThatIsNotRunning) {
  Status st;
  RecCreate(st, "ICTCD03", 132);
  ASSERT_EQ(st, kStatusOk);
  auto p = Problems();
  EXPECT_TRUE(Has(p, "ICTCD03: temporary file of workstation 3, which is not running")) << All(p);
}

TEST_F(CheckTest, LeavesTheFilesOfARunningWorkstationAlone) {
  Status st;
  RecCreate(st, "ICTCD03", 132);
  ASSERT_EQ(st, kStatusOk);
  // A second process runs as workstation 3 until the pipe is closed.
  int ready[2], hold[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(hold), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(hold[1]);
    LocksOpen(dir_);
    std::string why;
    char ok = StationLockTake(3, why) ? 1 : 0;
    (void)!::write(ready[1], &ok, 1);
    char c;
    (void)!::read(hold[0], &c, 1);
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  auto p = Problems();
  ::close(hold[1]);
  ::waitpid(pid, nullptr, 0);
  for (int fd : {ready[0], ready[1], hold[0]}) ::close(fd);
  EXPECT_EQ(All(p), "");
}

TEST_F(CheckTest, FindsALostDetailAndAStrayTemporaryPayment) {
  Status st;
  Handle h;
  RecOpen(st, "ICPODTL", h);
  ASSERT_EQ(st, kStatusOk);
  std::string rec(84, '\0');
  int32_t n = 0;
  RecAdd(st, h, rec.data(), n);
  ASSERT_EQ(n, 10);
  RecClose(st, h);
  Patch("ICPODTL", 0, 84, [](std::string& r) { Put32(r, 8, 11); });
  CTPayment pay;
  ClearRecord(pay);
  int32_t date = 0;
  ASSERT_TRUE(DateFromIso("2026-12-18", date));
  pay.TicketDate = date;
  pay.Location = "A";
  pay.TicketNo = "A7";
  pay.TicketType = "I";
  KeyedOpen(st, "ICCTTMP", 1, kOpenNormal, h);
  KeyedAdd(st, h, &pay);
  ASSERT_EQ(st, kStatusOk);
  KeyedClose(st, h);
  auto p = Problems();
  EXPECT_TRUE(Has(p, "ICPODTL record 10: in no chain and not in the free list")) << All(p);
  EXPECT_TRUE(Has(p, "ICCTTMP: the temporary payment of ticket A7 of batch 2026-12-18 A, which "
                     "no workstation has in hand"))
      << All(p);
  EXPECT_EQ(p.size(), 2u) << All(p);
}

TEST_F(CheckTest, FindsRecordsStoredAtTheWrongLength) {
  if (host::TestOnServer()) GTEST_SKIP() << "damages the SQLite file itself";
  // Record 7 of ICPODTL and the first location, cut to 10 bytes by a program outside the host:
  // a read pads them with zeros, and the location would dump as an empty one.
  ASSERT_EQ(CutStoredRecord(dir_, "ICPODTL", 7, 10), kStatusOk);
  ASSERT_EQ(CutStoredRecord(dir_, "ICLOC", 0, 10), kStatusOk);
  auto p = Problems();
  EXPECT_TRUE(Has(p, "ICPODTL record 7: 10 bytes long, the file's records are 84")) << All(p);
  EXPECT_TRUE(Has(p, "ICLOC record 1 (LocationNo 1): 10 bytes long, the file's records are 208"))
      << All(p);
  EXPECT_EQ(p.size(), 2u) << All(p);
}

TEST_F(CheckTest, FindsAPostedTicketWithoutItsBatchHeader) {
  Status st;
  Handle h;
  KeyedOpen(st, "ICBTCHDR", 1, kOpenNormal, h);
  ASSERT_EQ(st, kStatusOk);
  CTBatchHeader batch;
  ClearRecord(batch);
  KeyedRead(st, h, &batch, kReadFirst);
  ASSERT_EQ(st, kStatusOk);
  KeyedDelete(st, h);
  ASSERT_EQ(st, kStatusOk);
  KeyedClose(st, h);
  EXPECT_EQ(All(Problems()),
            "ICCTHDR: ticket A100 I of batch 2026-12-18 A has no batch header in ICBTCHDR\n");
}

// Bytes of a field's new value.
std::string AmountBytes(const char* text) {
  Decimal10 d = DecimalOf(0);
  EXPECT_TRUE(DecimalFromText(text, d)) << text;
  return std::string(reinterpret_cast<const char*>(d.b), sizeof d.b);
}
std::string I16Bytes(int16_t v) {
  std::string b(2, '\0');
  StoreLE<int16_t>(b.data(), v);
  return b;
}

TEST_F(CheckTest, FindsReceiptTotalsAndCountsThatDisagreeWithTheDetails) {
  AddReceiptOfPieces();
  ASSERT_EQ(All(Problems()), "");
  struct Damage {
    const char* file;  // of ICRCPTHD, record is the receipt number; else the record number
    int32_t record;
    size_t at;
    std::string bytes;
    const char* problem;
  } damages[] = {
      {"ICRCPTHD", 2, offsetof(ReceiptHeader, Receipt.ReceiptsAmount), AmountBytes("10.01"),
       "ICRCPTHD record 2 (ReceiptNo 2): ReceiptsAmount is 10.01, its lines with a positive "
       "extension total 10.00"},
      // The first piece without its extra cent: one cent short, which the check does not let by.
      {"ICRCPTDT", 2, offsetof(ReceiptDetail, Extension), AmountBytes("3.33"),
       "ICRCPTHD record 2 (ReceiptNo 2): ReceiptsAmount is 10.00, its lines with a positive "
       "extension total 9.99"},
      {"ICRCPTDT", 5, offsetof(ReceiptDetail, Extension), AmountBytes("-2.50"),
       "ICRCPTHD record 2 (ReceiptNo 2): ReturnsAmount is -5.01, its lines with a negative "
       "extension total -5.00"},
      {"ICRCPTHD", 2, offsetof(ReceiptHeader, DetailCount), I16Bytes(7),
       "ICRCPTHD record 2 (ReceiptNo 2): DetailCount is 7, the chain has 6 lines"},
      {"ICSTATUS", 0, offsetof(ICStatus, ReceiptsInProcess), I16Bytes(1),
       "ICSTATUS record 0: ReceiptsInProcess is 1, ICRCPTHD holds 2 receipts"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.problem);
    std::string kept;  // the bytes as they were
    auto write = [&](const std::string& bytes) {
      auto change = [&](std::string& rec) {
        if (kept.empty()) kept = rec.substr(d.at, bytes.size());
        rec.replace(d.at, bytes.size(), bytes);
      };
      if (std::string(d.file) == "ICRCPTHD")
        PatchReceipt(d.record, change);
      else
        Patch(d.file, d.record, ICFileDef(d.file)->RecordLength, change);
    };
    write(d.bytes);
    EXPECT_EQ(All(Problems()), std::string(d.problem) + "\n");
    write(kept);
    ASSERT_EQ(All(Problems()), "");
  }
}

TEST_F(CheckTest, FindsAClaimOnAReceiptThatIsNotStored) {
  // Workstations 3, 4 and 5 (none running) claim receipt 9, which is not on file, the stored
  // receipt 1, and none.
  Load("ICTRCPHD", R"([{"StationNo": 3, "ReceiptNo": 9}, {"StationNo": 4, "ReceiptNo": 1},
                      {"StationNo": 5, "ReceiptNo": 0}])");
  auto p = Problems();
  EXPECT_TRUE(Has(p, "ICTRCPHD: the receipt record of workstation 3 claims receipt 9, which "
                     "ICRCPTHD does not hold"))
      << All(p);
  EXPECT_EQ(p.size(), 4u) << All(p);  // and each record of a workstation that is not running
}

TEST_F(CheckTest, SeesTheDataSetAsItWasWhenItBegan) {
  // Another workstation posts a ticket of two lines while the check reads the ticket lines,
  // after the check has read the headers and before it reads the counters.
  DataSetClose();
  OtherWorkstation other(dir_, TicketOfTwoLines("2026-12-18", "A200"));
  ASSERT_EQ(DataSetOpen(dir_), kStatusOk);
  other.PostBefore(FaultBackendInstall(), "RecGet", "ICCTDTL", kPastASnapshot);
  std::string during = All(Problems());
  FaultBackendRemove();
  EXPECT_TRUE(other.Posted());
  EXPECT_EQ(during, "");  // the data set before the ticket
  EXPECT_EQ(All(Problems()),
            "ICCTHDR: ticket A200 I of batch 2026-12-18 A has no payment record in ICCTMP\n");
}

}  // namespace
