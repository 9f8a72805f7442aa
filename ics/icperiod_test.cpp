// Open periods: the table filled from the end, the start-up check, and the two cases the
// calendar leaves open (more than 10 open periods, no period in state 3 after the current).
#include "ics/icperiod.h"

#include <gtest/gtest.h>

#include "gls/glfincal.h"
#include "gls/gltestcal.h"
#include "host/dates.h"
#include "ics/icstatus.h"

using namespace host;

namespace {

// Monthly periods of 2025 to 2027; 2026 is the current year, its months numbered 1 to 12
// (2025: -11 to 0, 2027: 13 to 24). Period 5 (May 2026) is current; 5 to 7 are open and 8
// is the first in state 3.
class Periods : public ::testing::Test {
 protected:
  void SetUp() override {
    GLFiscalCalendar = MonthlyCalendar(2025, 4);
    for (auto& year : GLFiscalCalendar.Years)
      for (auto& p : year.Periods) p.PeriodNo = static_cast<int16_t>(p.PeriodNo - 12);
    SetStates(8, 24, 3);
    ClearRecord(ICStatusRec);
    ICStatusRec.ProcessingDate = DateEncode(6, 15, 2026);
  }
  void TearDown() override { ClearRecord(GLFiscalCalendar); }

  static void SetStates(int from, int to, uint8_t state) {
    for (auto& year : GLFiscalCalendar.Years)
      for (auto& p : year.Periods)
        if (p.PeriodNo >= from && p.PeriodNo <= to) p.PeriodState = state;
  }
};

TEST_F(Periods, TableIsFilledFromTheEnd) {
  EXPECT_EQ(LastOpenPeriodNo(), 7);
  OpenPeriodTableRec t{};
  int16_t found = -1;
  int16_t later = -1;
  OpenPeriodTable(t, found, later);
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(t.Entry[j - 1].PeriodNo, 0) << j;
  EXPECT_EQ(t.Entry[7].PeriodNo, 5);
  EXPECT_EQ(t.Entry[8].PeriodNo, 6);
  EXPECT_EQ(t.Entry[9].PeriodNo, 7);
  EXPECT_EQ(t.Entry[8].Start, DateEncode(6, 1, 2026));
  EXPECT_EQ(t.Entry[8].End, DateEncode(6, 30, 2026));
  EXPECT_EQ(found, 9);
  EXPECT_EQ(later, 3);
  EXPECT_TRUE(ICPeriodOpen());
}

TEST_F(Periods, TheCheckOnDatesAndTheClosedPeriod) {
  struct Case {
    int32_t date;
    int16_t closed;
    int16_t found;
    int16_t later;
    bool open;
  } cases[] = {
      {DateEncode(7, 31, 2026), 0, 10, 3, true},   // the last day of an open period is in it
      {DateEncode(5, 1, 2026), 4, 8, 3, true},     // the first day too
      {DateEncode(7, 31, 2026), 7, 10, 0, false},  // nothing open after the closed period
      {DateEncode(7, 31, 2026), 6, 10, 1, true},
      {DateEncode(4, 30, 2026), 0, 0, 3, false},   // before the current period
      {DateEncode(8, 1, 2026), 0, 0, 3, false},    // in the first period not yet in use
  };
  for (const Case& c : cases) {
    ICStatusRec.ProcessingDate = c.date;
    ICStatusRec.ClosedGLPeriod = c.closed;
    OpenPeriodTableRec t{};
    int16_t found = -1;
    int16_t later = -1;
    OpenPeriodTable(t, found, later);
    EXPECT_EQ(found, c.found) << c.date << " " << c.closed;
    EXPECT_EQ(later, c.later) << c.date << " " << c.closed;
    EXPECT_EQ(ICPeriodOpen(), c.open) << c.date << " " << c.closed;
  }
}

TEST_F(Periods, WithoutAPeriodInStateThreeTheScanEndsAtTheCalendarsEnd) {
  SetStates(8, 24, 1);  // 5 to 24 open: twenty periods
  EXPECT_EQ(LastOpenPeriodNo(), 24);
  OpenPeriodTableRec t{};
  int16_t found = -1;
  int16_t later = -1;
  OpenPeriodTable(t, found, later);
  for (int j = 1; j <= 10; ++j) EXPECT_EQ(t.Entry[j - 1].PeriodNo, 4 + j) << j;
  EXPECT_EQ(found, 2);  // June 2026 is period 6
  EXPECT_EQ(later, 10);
  // A date in an open period beyond the ten the table holds still passes the check.
  ICStatusRec.ProcessingDate = DateEncode(3, 10, 2027);
  OpenPeriodTable(t, found, later);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(ICPeriodOpen());
  ICStatusRec.ClosedGLPeriod = 23;
  EXPECT_TRUE(ICPeriodOpen());
  ICStatusRec.ClosedGLPeriod = 24;
  EXPECT_FALSE(ICPeriodOpen());
}

TEST_F(Periods, CurrentPeriodNotYetInUseLeavesNothingOpen) {
  SetStates(5, 24, 3);
  EXPECT_EQ(LastOpenPeriodNo(), 0);
  OpenPeriodTableRec t{};
  int16_t found = -1;
  int16_t later = -1;
  OpenPeriodTable(t, found, later);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(ICPeriodOpen());
}

TEST_F(Periods, DatesOfAPeriodByNumberAndByDate) {
  int32_t start = 0;
  int32_t end = 0;
  ICPeriodDates(6, start, end);
  EXPECT_EQ(start, DateEncode(6, 1, 2026));
  EXPECT_EQ(end, DateEncode(6, 30, 2026));
  start = end = 0;
  ICPeriodDatesOfDate(DateEncode(2, 14, 2027), start, end);
  EXPECT_EQ(start, DateEncode(2, 1, 2027));
  EXPECT_EQ(end, DateEncode(2, 28, 2027));
}

}  // namespace
