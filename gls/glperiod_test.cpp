#include "gls/glperiod.h"

#include <gtest/gtest.h>

#include "gls/gltestcal.h"
#include "host/dates.h"
#include "host/sysinfo.h"

namespace {

class Periods : public ::testing::Test {
 protected:
  // Years 2025 (closed), 2026 (open, periods 13 to 24, November closed last), 2027 (unused).
  void SetUp() override { GLFiscalCalendar = MonthlyCalendar(2025, 11); }
  void TearDown() override { host::ClearRecord(GLFiscalCalendar); }
};

TEST_F(Periods, PeriodSpanningTheTurnOfTheYear) {
  PeriodEntry& e = GLFiscalCalendar.Years[0].Periods[0];
  e.StartMonth = 11;
  e.StartDay = 15;
  e.EndMonth = 0;
  e.EndDay = 14;
  e.EndYear = 87;
  int32_t start, end;
  PeriodDates(PeriodRef{0, 1}, start, end);
  EXPECT_EQ(end, host::DateOf(1987, 1, 14));
  EXPECT_EQ(start, host::DateOf(1986, 12, 15));
}

TEST_F(Periods, DatesByNumber) {
  int32_t start, end;
  PeriodDatesByNo(14, start, end);
  EXPECT_EQ(start, host::DateOf(2026, 2, 1));
  EXPECT_EQ(end, host::DateOf(2026, 2, 28));
  PeriodDatesByNo(99, start, end);  // no such period: the fixed entry
  EXPECT_EQ(start, host::DateOf(1900, 1, 1));
  EXPECT_EQ(end, host::DateOf(1900, 1, 1));
}

TEST_F(Periods, PeriodOfDate) {
  struct {
    int y, m, d;
    int16_t period;
  } cases[] = {
      {2020, 6, 1, 1},     // before the first period: the first period
      {2025, 1, 31, 1},    {2025, 2, 1, 2},    {2026, 12, 31, 24},
      {2027, 12, 31, 36},  {2028, 1, 1, 0},    // after the last period
  };
  for (const auto& c : cases)
    EXPECT_EQ(PeriodOfDate(host::DateOf(c.y, c.m, c.d)), c.period) << c.y << "-" << c.m;
}

TEST_F(Periods, OpenPeriods) {
  EXPECT_EQ(CurrentPeriodNo(), 24);
  EXPECT_EQ(FirstOpenPeriodFrom(0), 24);
  EXPECT_EQ(FirstOpenPeriodFrom(5), 13);  // from a closed period forward
  EXPECT_EQ(FirstOpenPeriodFrom(25), 0);  // only unused periods follow
  EXPECT_EQ(FirstOpenPeriodFrom(99), 0);
}

TEST_F(Periods, YearAndNumberQueries) {
  EXPECT_EQ(PeriodInYearOf(15), 3);
  EXPECT_EQ(FiscalYearOfPeriod(15), 2026);
  EXPECT_EQ(PeriodEndYear(36), 2027);
  EXPECT_EQ(PeriodInYearOf(0), 0);
  EXPECT_EQ(CurrentFiscalYear(), 2026);
  EXPECT_EQ(PeriodNoOf(2027, 2), 26);
  EXPECT_EQ(PeriodNoOf(2030, 2), 0);
  EXPECT_EQ(PeriodNoForward(12), 24);  // the current period itself
  EXPECT_EQ(PeriodNoForward(3), 27);
  EXPECT_EQ(PeriodNoBackward(12), 12);  // from the one before the current
  EXPECT_EQ(PeriodNoBackward(11), 23);
}

TEST_F(Periods, PeriodOfSystemDate) {
  GLFiscalCalendar.Years[1].Periods[0].PeriodState = 2;  // January 2026 closed
  struct {
    int y, m, d;
    int16_t period;
  } cases[] = {
      {2026, 12, 10, 24},  // open
      {2026, 3, 15, 15},   // open, though before the current period
      {2026, 1, 15, 24},   // closed: the first open period from the current one
      {2027, 2, 1, 24},    // not yet in use
      {2030, 1, 1, 24},    // after the calendar
  };
  const uint16_t none[3] = {0, 0, 0};
  for (const auto& c : cases) {
    host::SysInfoSet("", host::DateOf(c.y, c.m, c.d), none);
    EXPECT_EQ(PeriodOfSystemDate(), c.period) << c.y << "-" << c.m << "-" << c.d;
  }
  host::SysInfoSet("", 0, none);
}

}  // namespace
