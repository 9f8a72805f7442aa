/*
 * Checks the ledger status record against real files: reading and writing it, the calendar load
 * that the first read brings with it, the two counters and their wrap, and the result when the
 * file is missing. The module's handle, GLStatusRec and GLFiscalCalendar are shared by the whole
 * run, so the fixture clears the calendar before each test and resets all three after it.
 */
#include "gls/glstatus.h"

#include <gtest/gtest.h>

#include "gls/glfincal.h"
#include "gls/gltestcal.h"
#include "gls/glfiles.h"
#include "gls/gltestenv.h"

namespace {

class GLStatusFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.ok());
    // With no calendar in memory, the first ReadGLStatus has to load the one stored below.
    host::ClearRecord(GLFiscalCalendar);
    GLStatus st{};
    st.GLReady = 1;
    st.GLSeqA = 41;
    st.GLSeqB = 7;
    st.Ledger0[0] = 0xAB;  // bytes no one names are carried
    ASSERT_EQ(PutRecordZero("GLSTATUS", st), 0);
    ASSERT_EQ(PutRecordZero("GLFINCAL", MonthlyCalendar(2025, 11)), 0);
  }
  void TearDown() override {
    host::Status st;
    // The handle belongs to the module, not the test, and must be closed before data_ goes away,
    // or the next test would start with a handle of the old data set.
    CloseGLStatus(st);
    host::ClearRecord(GLFiscalCalendar);
    host::ClearRecord(GLStatusRec);
  }
  TestDataSet data_{GLFileDefs()};
};

TEST_F(GLStatusFile, ReadLoadsTheCalendarOnce) {
  GLStatus rec{};
  host::Status st;
  ReadGLStatus(st, rec);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(rec.GLReady, 1);
  EXPECT_EQ(rec.GLSeqA, 41);
  ASSERT_TRUE(FiscalCalendarLoaded());
  EXPECT_EQ(FiscalYearNo(1), 2026);

  // Changed in memory only: a second load would bring back the 11 stored in the file.
  GLFiscalCalendar.LastClosedPeriod = 3;  // a loaded calendar is not read again
  ReadGLStatus(st, rec);
  EXPECT_EQ(GLFiscalCalendar.LastClosedPeriod, 3);
}

TEST_F(GLStatusFile, WriteKeepsUnnamedBytes) {
  GLStatus rec{};
  host::Status st;
  ReadGLStatus(st, rec);
  rec.GLPendingCount = 2;
  WriteGLStatus(st, rec);
  ASSERT_EQ(st, 0);
  GLStatus again{};
  ReadGLStatus(st, again);
  EXPECT_EQ(again.GLPendingCount, 2);
  EXPECT_EQ(again.Ledger0[0], 0xAB);
}

TEST_F(GLStatusFile, SequenceCountersCountAndWrap) {
  struct {
    int32_t stored, want;
  } cases[] = {{41, 42}, {1999999999, 2000000000}, {2000000000, 1}, {0, 1}};
  for (const auto& c : cases) {
    GLStatus rec{};
    host::Status st;
    ReadGLStatus(st, rec);
    rec.GLSeqA = c.stored;
    rec.GLSeqB = c.stored;
    WriteGLStatus(st, rec);
    // Both start at -1, a value the counters do not give, so a number left unset would show.
    int32_t a = -1, b = -1;
    NextGLSeqA(st, a);
    EXPECT_EQ(st, 0);
    NextGLSeqB(st, b);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(a, c.want) << c.stored;
    EXPECT_EQ(b, c.want) << c.stored;
    ReadGLStatus(st, rec);
    EXPECT_EQ(rec.GLSeqA, c.want);  // written back
    EXPECT_EQ(GLStatusRec.GLSeqA, c.want);
  }
}

// The data set defines no files, so the open fails; n goes from -1 to 0, which shows that number
// is set on failure too.
TEST(GLStatusMissing, FailuresAreReturnedWithNoNumber) {
  TestDataSet data({});
  ASSERT_TRUE(data.ok());
  GLStatus rec{};
  host::Status st;
  ReadGLStatus(st, rec);
  EXPECT_EQ(st, host::kStatusNoFile);
  int32_t n = -1;
  NextGLSeqA(st, n);
  EXPECT_EQ(st, host::kStatusNoFile);
  EXPECT_EQ(n, 0);
}

TEST_F(GLStatusFile, CalendarWriteReplacesTheOneInMemory) {
  FiscalCalendar cal = MonthlyCalendar(2030, 2);
  host::Status st;
  WriteFiscalCalendar(st, cal);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(FiscalYearNo(0), 2030);
  // Emptying the copy in memory means that the 2 found below can only have come from the file.
  host::ClearRecord(GLFiscalCalendar);
  LoadFiscalCalendar(st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(GLFiscalCalendar.LastClosedPeriod, 2);
}

}  // namespace
