// Tests of the demo data set: made for any processing date, it is clean, and the start-up
// conditions of both entry programs hold on it.
#include "tools/icdata/icdemo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "gls/glfincal.h"
#include "gls/glstatus.h"
#include "host/dataset.h"
#include "host/dates.h"
#include "host/fields.h"
#include "host/storage.h"
#include "host/testing/dataset_testing.h"
#include "ics/icperiod.h"
#include "ics/icstatus.h"
#include "tools/icdata/iccheck.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

template <typename R>
void ReadRecord0(const char* file, R& record) {
  host::Status st;
  host::Handle h;
  host::RecOpen(st, file, h);
  ASSERT_EQ(st, host::kStatusOk) << file;
  host::RecRead(st, h, 0, &record);
  ASSERT_EQ(st, host::kStatusOk) << file;
  host::RecClose(st, h);
}

// Processing dates around the turns of month and year, a leap day, and the last day of a
// year (whose next period lies in the calendar's third year).
constexpr const char* kDates[] = {"2026-12-22", "2026-12-31", "2027-01-01", "2027-01-02",
                                  "2028-02-29", "2026-03-01", "2031-07-15"};

TEST(DemoTest, CleanAndStartableOnAnyDate) {
  fs::path root = fs::path(ICS_BINARY_DIR) / "test-icdemo";
  for (const char* iso : kDates) {
    SCOPED_TRACE(iso);
    int32_t date = 0;
    ASSERT_TRUE(host::DateFromIso(iso, date));
    fs::path dir = host::TestDataSetName((root / iso).string());
    host::TestDataSetRemove(dir.string());
    fs::create_directories(root);
    std::ostringstream err;
    ASSERT_EQ(DemoDataSet(dir.string(), date, err), 0) << err.str();

    ASSERT_EQ(host::DataSetOpen(dir.string()), host::kStatusOk);
    std::vector<std::string> problems;
    std::string error;
    ASSERT_TRUE(CheckDataSet(problems, error)) << error;
    EXPECT_TRUE(problems.empty()) << problems.front();

    // What both programs check at start-up, in both modes.
    ReadRecord0("ICSTATUS", ICStatusRec);
    ReadRecord0("GLFINCAL", GLFiscalCalendar);
    EXPECT_EQ(ICStatusRec.ProcessingDate, date);
    EXPECT_GE(ICStatusRec.SetupLevel, 4);
    EXPECT_NE(ICStatusRec.CTSetupWord, 0);
    EXPECT_GT(ICStatusRec.CTInProcess, 0);
    EXPECT_GT(ICStatusRec.ReceiptsInProcess, 0);
    EXPECT_TRUE(ICPeriodOpen());

    // The stored documents lie where the programs accept them: the batch in the processing
    // month, not after the processing date; the receipt within the accepted range.
    host::Handle h;
    host::Status st;
    uint8_t batch[40] = {};
    host::KeyedOpen(st, "ICBTCHDR", 1, host::kOpenReadOnly, h);
    host::KeyedRead(st, h, batch, host::kReadFirst);
    ASSERT_EQ(st, host::kStatusOk);
    host::KeyedClose(st, h);
    int32_t batchDate = host::LoadLE<int32_t>(batch);
    int y1, m1, d1, y2, m2, d2;
    host::DateParts(batchDate, y1, m1, d1);
    host::DateParts(date, y2, m2, d2);
    EXPECT_TRUE(batchDate <= date && y1 == y2 && m1 == m2) << host::DateToIso(batchDate);
    uint8_t receipt[394] = {};
    host::KeyedOpen(st, "ICRCPTHD", 1, host::kOpenReadOnly, h);
    host::KeyedRead(st, h, receipt, host::kReadFirst);
    ASSERT_EQ(st, host::kStatusOk);
    host::KeyedClose(st, h);
    int32_t receiptDate = host::LoadLE<int32_t>(receipt + 14);
    EXPECT_TRUE(receiptDate >= ICStatusRec.EarliestDate && receiptDate <= date);
    // The ledger counts the work the programs stored: the batch and the receipt.
    GLStatus gl;
    ReadRecord0("GLSTATUS", gl);
    EXPECT_EQ(gl.GLPendingCount, 1 + ICStatusRec.ReceiptsInProcess);
    EXPECT_EQ(ICStatusRec.LastReceiptNo, host::LoadLE<int32_t>(receipt + 10));

    host::DataSetClose();
    std::memset(&GLFiscalCalendar, 0, sizeof GLFiscalCalendar);
    host::TestDataSetRemove(dir.string());
  }
}

TEST(DemoTest, RefusesADirectoryThatHoldsADataSet) {
  fs::path dir = host::TestDataSetName((fs::path(ICS_BINARY_DIR) / "test-icdemo" / "twice").string());
  host::TestDataSetRemove(dir.string());
  fs::create_directories(fs::path(ICS_BINARY_DIR) / "test-icdemo");
  std::ostringstream err;
  int32_t date = host::DateOf(2026, 12, 22);
  ASSERT_EQ(DemoDataSet(dir.string(), date, err), 0) << err.str();
  EXPECT_EQ(DemoDataSet(dir.string(), date, err), 2);
  EXPECT_NE(err.str().find("already holds a data set"), std::string::npos) << err.str();
  host::TestDataSetRemove(dir.string());
}

}  // namespace
