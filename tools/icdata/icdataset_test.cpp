// Tests of loading into a data set when the database fails part-way: whatever call fails, the
// file ends up holding what it held before, and the data set stays clean.
#include "tools/icdata/icdataset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <cstdio>
#include "host/storage.h"

#include "host/dataset.h"
#include "host/testing/fault_backend.h"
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
  EXPECT_TRUE(DumpFile(name, false, out, error)) << error;
  return out.str();
}

TEST(ICDataSet, AFailedChunkedLoadIsTakenBackWhateverCallFails) {
  std::string dir =
      (fs::path(ICS_BINARY_DIR) / "test-icdataset" / "AFailedChunkedLoadIsTakenBack").string();
  fs::create_directories(fs::path(dir).parent_path());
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
  size_t previous = LoadChunk();
  SetLoadChunk(2);  // every second write commits
  int n = 1;
  for (;; ++n) {
    DataSetClose();
    fs::remove_all(dir);
    ASSERT_TRUE(CreateDataSet(dir, &seed, error)) << error;
    const std::string before = Dump("ICPOHDR");
    FaultBackend& fault = FaultBackendInstall();
    fault.Arm(n);
    bool ok = AddFileRecords(more, error);
    bool fired = fault.Fired();
    FaultBackendRemove();
    std::string now = Dump("ICPOHDR");
    std::vector<std::string> problems;
    ASSERT_TRUE(CheckDataSet(problems, error)) << error;
    EXPECT_TRUE(problems.empty()) << "call " << n << ": " << problems.front();
    if (ok) {
      EXPECT_NE(now.find("5003"), std::string::npos) << "call " << n;
    } else {
      EXPECT_EQ(now, before) << "call " << n << ": " << error;
    }
    if (!fired) {
      EXPECT_TRUE(ok) << error;
      break;
    }
  }
  SetLoadChunk(previous);
  EXPECT_GT(n, 10);
  DataSetClose();
  fs::remove_all(dir);
}

TEST(ICDataSet, AFailedInitLeavesNoDataSetWhateverCallFails) {
  std::string dir =
      (fs::path(ICS_BINARY_DIR) / "test-icdataset" / "AFailedInitLeavesNoDataSet").string();
  fs::create_directories(fs::path(dir).parent_path());
  fs::remove_all(dir);
  SeedData seed;
  std::string error;
  ASSERT_TRUE(BuildSeed(Json::parse(R"({"files": {"ICLOC": [{"LocationNo": 1}],
      "ICPOHDR": [{"PONumber": "1", "Lines": [{"POItemID": "A"}]}]}})"),
                        seed, error))
      << error;
  // Count the calls of a create that succeeds, then fail every seventh of them and each of the
  // last seven (the last writes and the commit).
  FaultBackend& counter = FaultBackendInstall();
  counter.Arm(0);
  ASSERT_TRUE(CreateDataSet(dir, &seed, error)) << error;
  int calls = counter.Calls();
  FaultBackendRemove();
  DataSetClose();
  fs::remove_all(dir);
  std::vector<int> chosen;
  for (int n = 1; n <= calls; n += 7) chosen.push_back(n);
  for (int n = std::max(1, calls - 6); n <= calls; ++n) chosen.push_back(n);
  for (int n : chosen) {
    FaultBackend& fault = FaultBackendInstall();
    fault.Arm(n);
    bool ok = CreateDataSet(dir, &seed, error);
    bool fired = fault.Fired();
    FaultBackendRemove();
    EXPECT_TRUE(fired) << "call " << n;
    EXPECT_EQ(ok, fs::exists(dir)) << "call " << n << ": " << error;
    DataSetClose();
    fs::remove_all(dir);
  }
  EXPECT_GT(calls, 50);
}

TEST(ICDataSet, ALoadKeepsTheCountOfTicketsAnotherWorkstationPostsMeanwhile) {
  // The other workstation posts its ticket just before the load's transaction begins.
  std::string dir = (fs::path(ICS_BINARY_DIR) / "test-icdataset" / "ALoadKeepsTheCount").string();
  fs::create_directories(fs::path(dir).parent_path());
  fs::remove_all(dir);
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
  EXPECT_TRUE(other.Posted());
  EXPECT_NE(Dump("ICSTATUS").find("\"CTHeaderCount\":3,"), std::string::npos);
  DataSetClose();
  fs::remove_all(dir);
}

}  // namespace
