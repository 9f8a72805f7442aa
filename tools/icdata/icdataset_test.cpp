// Tests of writing into a data set: a new data set keeps every key order of its records; when
// the database fails part-way, whatever call fails, a load leaves the file holding what it
// held before and an init leaves no data set.
#include "tools/icdata/icdataset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <cstdio>
#include "host/storage.h"

#include "host/dataset.h"
#include "host/testing/dataset_testing.h"
#include "host/testing/fault_sweep.h"
#include "ics/icfiledefs.h"
#include "tools/icdata/iccheck.h"
#include "tools/icdata/icdata_testing.h"

using namespace host;
using namespace icdata_testing;

namespace {

namespace fs = std::filesystem;

// The headers of the file as dumped, without the lines (whose record numbers may change).
std::string Dump(const char* name) {
  std::ostringstream out;
  std::string error;
  // A failed dump is recorded as a test failure, yet the text written so far is still returned; in
  // the sweeps, the HasFailure check then ends the run.
  EXPECT_TRUE(DumpFile(name, false, out, error)) << error;
  return out.str();
}

// Each sweep run rebuilds the data set, loads three more headers with five lines, and checks the
// outcome. A load that reports success must show the new headers; one that reports failure must
// leave the dump as it was before.
TEST(ICDataSet, AFailedChunkedLoadIsTakenBackWhateverCallFails) {
  std::string dir =
      host::TestDataSetName((fs::path(ICS_BINARY_DIR) / "test-icdataset" / "AFailedChunkedLoadIsTakenBack").string());
  fs::create_directories(fs::path(ICS_BINARY_DIR) / "test-icdataset");
  SeedData seed;
  std::string error;
  ASSERT_TRUE(BuildSeed(ExampleSeed(), seed, error)) << error;
  FileRecords more;
  ASSERT_TRUE(BuildFileRecords(*ICDataSchema("ICPOHDR"), Json::parse(R"([
      {"PONumber": "5001", "Lines": [{"POItemID": "A"}, {"POItemID": "B"}]},
      {"PONumber": "5002", "Lines": [{"POItemID": "C"}, {"POItemID": "D"}]},
      {"PONumber": "5003", "Lines": [{"POItemID": "E"}]}])"),
                               more, error))
      << error;
  // The chunk size outlives this test, so the old value is kept and put back after the sweep. At
  // two writes a chunk, the eight new records need at least four transactions, so a late failure
  // finds chunks already committed.
  size_t previous = LoadChunk();
  SetLoadChunk(2);  // every second write commits
  std::string before;
  bool ok = false;
  int last = FaultSweep(
      {},
      [&] {
        DataSetClose();
        host::TestDataSetRemove(dir);
        // ASSERT_TRUE leaves only this lambda, not the test. CreateDataSet leaves the data set
        // open, which the dump and the load after it rely on.
        ASSERT_TRUE(CreateDataSet(dir, &seed, error)) << error;
        before = Dump("ICPOHDR");
      },
      [&] { return ok = AddFileRecords(more, error); },
      [&](const FaultRun& run) {
        std::string now = Dump("ICPOHDR");
        std::vector<std::string> problems;
        EXPECT_TRUE(CheckDataSet(problems, error)) << error;
        // The message is built only when the expectation fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(problems.empty()) << "call " << run.N << ": " << problems.front();
        // The load may succeed even though a call failed, so the result is judged by ok and not by
        // run.Fired. 5003 is the last header of the input.
        if (ok) {
          EXPECT_NE(now.find("5003"), std::string::npos) << "call " << run.N;
        } else {
          EXPECT_EQ(now, before) << "call " << run.N << ": " << error;
        }
        // A run in which no fault fired has no excuse to fail.
        EXPECT_TRUE(run.Fired || ok) << error;
        return !::testing::Test::HasFailure();
      });
  SetLoadChunk(previous);
  // Guards against a sweep that ends after a few calls and so proves little.
  EXPECT_GT(last, 10);
  DataSetClose();
  host::TestDataSetRemove(dir);
}

TEST(ICDataSet, AFailedInitLeavesNoDataSetWhateverCallFails) {
  std::string dir =
      host::TestDataSetName((fs::path(ICS_BINARY_DIR) / "test-icdataset" / "AFailedInitLeavesNoDataSet").string());
  fs::create_directories(fs::path(ICS_BINARY_DIR) / "test-icdataset");
  host::TestDataSetRemove(dir);
  SeedData seed;
  std::string error;
  ASSERT_TRUE(BuildSeed(Json::parse(R"({"files": {"ICLOC": [{"LocationNo": 1}],
      "ICPOHDR": [{"PONumber": "1", "Lines": [{"POItemID": "A"}]}]}})"),
                        seed, error))
      << error;
  bool ok = false;
  int last = FaultSweep(
      {},
      [&] {
        DataSetClose();
        host::TestDataSetRemove(dir);
      },
      [&] { return ok = CreateDataSet(dir, &seed, error); },
      [&](const FaultRun& run) {
        // Checks both directions: success must leave a data set, and failure must leave none.
        EXPECT_EQ(ok, host::TestDataSetExists(dir)) << "call " << run.N << ": " << error;
        EXPECT_TRUE(run.Fired || ok) << error;
        return !::testing::Test::HasFailure();
      });
  EXPECT_GT(last, 50);
  DataSetClose();
  host::TestDataSetRemove(dir);
}

// The records are given in the order 3, 1, 2, which matches neither key, so a correct walk cannot
// come from input order.
TEST(ICDataSet, ANewDataSetKeepsEveryKeyOrderOfTheRecordsItIsGiven) {
  std::string dir = (fs::path(ICS_BINARY_DIR) / "test-icdataset" / "EveryKeyOrder").string();
  fs::create_directories(fs::path(dir).parent_path());
  fs::remove_all(dir);
  SeedData seed;
  std::string error;
  ASSERT_TRUE(BuildSeed(Json::parse(R"({"files": {"ICLOC": [
      {"LocationNo": 3, "LocationID": "A"}, {"LocationNo": 1, "LocationID": "C"},
      {"LocationNo": 2, "LocationID": "B"}]}})"),
                        seed, error))
      << error;
  ASSERT_TRUE(CreateDataSet(dir, &seed, error)) << error;
  const FileSchema& s = *ICDataSchema("ICLOC");
  // Joins the LocationNo values in the order of the given key. A read error ends the loop like the
  // end of the file does, and shows up as a shorter string.
  auto walk = [&](int16_t key) {
    Status st;
    Handle h;
    KeyedOpen(st, "ICLOC", key, kOpenReadOnly, h);
    std::string numbers, rec(ICFileDef("ICLOC")->RecordLength, '\0');
    for (KeyedRead(st, h, rec.data(), kReadFirst); st == kStatusOk;
         KeyedRead(st, h, rec.data(), kReadNext))
      numbers += RecordToJson(s.record, reinterpret_cast<const uint8_t*>(rec.data()))
                     ["LocationNo"].dump();
    KeyedClose(st, h);
    return numbers;
  };
  EXPECT_EQ(walk(1), "123");
  // By LocationID the order is A, B, C, which belong to locations 3, 2 and 1.
  EXPECT_EQ(walk(2), "321");
  // Key 2's order is kept again: its unique values are enforced.
  FileRecords another;
  // LocationNo 4 is new but LocationID B is taken by location 2, so only key 2 can refuse the
  // record, although the file is opened by key 1.
  ASSERT_TRUE(BuildFileRecords(s, Json::parse(R"({"LocationNo": 4, "LocationID": "B"})"),
                               another, error));
  Status st;
  Handle h;
  KeyedOpen(st, "ICLOC", 1, kOpenNormal, h);
  KeyedAdd(st, h, another.records[0].data());
  EXPECT_EQ(st, kStatusDuplicateKey);
  DataSetClose();
  fs::remove_all(dir);
}

TEST(ICDataSet, ALoadKeepsTheCountOfTicketsAnotherWorkstationPostsMeanwhile) {
  // The other workstation posts its ticket just before the load's transaction begins.
  std::string dir = host::TestDataSetName(
      (fs::path(ICS_BINARY_DIR) / "test-icdataset" / "ALoadKeepsTheCount").string());
  fs::create_directories(fs::path(ICS_BINARY_DIR) / "test-icdataset");
  host::TestDataSetRemove(dir);
  SeedData seed;
  FileRecords mine;
  std::string error;
  ASSERT_TRUE(BuildSeed(ExampleSeed(), seed, error)) << error;
  ASSERT_TRUE(BuildFileRecords(*ICDataSchema("ICCTHDR"), TicketOfTwoLines("2026-12-18", "A300"),
                               mine, error))
      << error;
  ASSERT_TRUE(CreateDataSet(dir, &seed, error)) << error;
  DataSetClose();
  OtherWorkstation other(dir, TicketOfTwoLines("2026-12-18", "A200"));
  ASSERT_EQ(DataSetOpen(dir), kStatusOk);
  other.PostBefore(FaultBackendInstall(), "Begin", "");
  EXPECT_TRUE(AddFileRecords(mine, error)) << error;
  FaultBackendRemove();
  // Without this, the test could pass the load without the two posts ever having overlapped.
  EXPECT_TRUE(other.Posted());
  // Both tickets must be counted on top of the seed's; a lost update would give 2. The comma keeps
  // a number such as 30 from matching.
  EXPECT_NE(Dump("ICSTATUS").find("\"CTHeaderCount\":3,"), std::string::npos);
  DataSetClose();
  host::TestDataSetRemove(dir);
}

}  // namespace
