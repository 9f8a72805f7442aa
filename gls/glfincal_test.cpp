/*
 * Checks the calendar walks against a calendar of three years with 12 periods each, the eleventh
 * period of the current year being the last closed. The library works on one global calendar, so
 * the fixture fills it before each test and clears it afterwards. Tests may therefore change the
 * global directly to set up a special case.
 */
#include "gls/glfincal.h"

#include <gtest/gtest.h>

#include "gls/gltestcal.h"

namespace {

class FinCal : public ::testing::Test {
 protected:
  void SetUp() override { GLFiscalCalendar = MonthlyCalendar(2025, 11); }
  void TearDown() override { host::ClearRecord(GLFiscalCalendar); }
};

PeriodRef Ref(int y, int p) { return PeriodRef{static_cast<uint8_t>(y), static_cast<uint8_t>(p)}; }

TEST_F(FinCal, YearQueriesAreZeroOutsideTheCalendar) {
  EXPECT_EQ(PeriodsInYear(1), 12);
  // The year numbers run on from 2025 at index 0, so index 2 is 2027.
  EXPECT_EQ(FiscalYearNo(2), 2027);
  EXPECT_EQ(PeriodsInYear(3), 0);
  EXPECT_EQ(FiscalYearNo(-1), 0);
}

TEST_F(FinCal, NextAndPrevCrossYearsAndEndAtTheMarker) {
  // Each case is one step from a designator, covering steps within a year, over a year boundary,
  // off both ends and from the marker itself.
  struct Case {
    PeriodRef from;
    bool forward;
    PeriodRef to;
  } cases[] = {
      {Ref(0, 5), true, Ref(0, 6)},   {Ref(0, 12), true, Ref(1, 1)},
      {Ref(2, 12), true, Ref(3, 0)},  {Ref(3, 0), true, Ref(3, 0)},
      {Ref(1, 1), false, Ref(0, 12)}, {Ref(0, 1), false, Ref(3, 0)},
      {Ref(1, 0), true, Ref(1, 1)},   {Ref(3, 0), false, Ref(3, 0)},
  };
  for (const Case& c : cases) {
    PeriodRef r = c.from;
    c.forward ? NextPeriod(r) : PrevPeriod(r);
    EXPECT_EQ(r.Year, c.to.Year) << int(c.from.Year) << "/" << int(c.from.Period);
    // At the end marker only the year index is compared, since that alone identifies it.
    if (!IsEndMarker(c.to)) {
      EXPECT_EQ(r.Period, c.to.Period);
    }
  }
}

TEST_F(FinCal, CurrentPeriodFollowsTheLastClosedOne) {
  PeriodRef r;
  CurrentPeriod(r);
  EXPECT_EQ(r.Year, 1);
  EXPECT_EQ(r.Period, 12);
  // With all 12 periods closed, the step from 1/12 crosses into the next year and gives 2/1.
  GLFiscalCalendar.LastClosedPeriod = 12;  // the current year's PeriodCount
  CurrentPeriod(r);
  EXPECT_EQ(r.Year, 2);
  EXPECT_EQ(r.Period, 1);
}

TEST_F(FinCal, OutsideDesignatorsGiveTheFixedEntry) {
  // These are the marker, a period below 1, a period past the count of 12, and a year index beyond
  // the marker.
  for (PeriodRef r : {Ref(3, 0), Ref(1, 0), Ref(1, 13), Ref(7, 1)}) {
    PeriodEntry e;
    GetPeriodEntry(r, e);
    EXPECT_EQ(e.StartMonth, 0);
    EXPECT_EQ(e.StartDay, 1);
    EXPECT_EQ(e.EndMonth, 0);
    EXPECT_EQ(e.EndDay, 1);
    EXPECT_EQ(e.EndYear, 0);
    EXPECT_EQ(e.PeriodNo, 0);
    EXPECT_EQ(e.PeriodState, 0);
  }
}

TEST_F(FinCal, SeekIncludesItsStartAndEndsAtTheMarker) {
  PeriodRef r = Ref(0, 1);
  SeekPeriod(r, true, true, 1);
  EXPECT_EQ(r.Period, 1);
  // Period numbers run on across years, so 30 is 12 + 12 + 6, the sixth period of year 2.
  SeekPeriod(r, true, true, 30);
  EXPECT_EQ(r.Year, 2);
  EXPECT_EQ(r.Period, 6);
  SeekPeriod(r, false, false, 3);  // period 3 within a year, going back
  EXPECT_EQ(r.Year, 2);
  EXPECT_EQ(r.Period, 3);
  // No period has the number 99, so the walk runs off the end of year 2.
  SeekPeriod(r, true, true, 99);
  EXPECT_TRUE(IsEndMarker(r));
}

TEST_F(FinCal, PeriodStateSearchesForwardFromTheCurrentPeriod) {
  // Year 0 holds numbers 1 to 12, so the twelfth period of year 1 is number 24.
  EXPECT_EQ(PeriodState(24), 1);  // the current period
  EXPECT_EQ(PeriodState(25), 3);
  EXPECT_EQ(PeriodState(23), 0);  // before the current period
  EXPECT_EQ(PeriodState(99), 0);
}

TEST(FinCalEmpty, WalksOverAnEmptyCalendarEnd) {
  host::ClearRecord(GLFiscalCalendar);
  EXPECT_FALSE(FiscalCalendarLoaded());
  PeriodRef r;
  // The walk starts at 1/0, finds no periods in years 1 and 2, and ends at the marker.
  CurrentPeriod(r);
  EXPECT_TRUE(IsEndMarker(r));
  FirstPeriod(r);
  EXPECT_TRUE(IsEndMarker(r));
  EXPECT_EQ(PeriodState(1), 0);
}

TEST_F(FinCal, PeriodTextIsFifteenCharacters) {
  PeriodRef r = Ref(1, 3);  // March 1 to March 31
  host::Str80 text;
  PeriodText(r, text);
  EXPECT_EQ(text.str(), "Mar  1 - Mar 31");
  // The reference points into the global calendar, so the edits below are what PeriodText reads
  // for 1/1.
  PeriodEntry& e = GLFiscalCalendar.Years[1].Periods[0];
  e.StartMonth = 11;
  e.StartDay = 15;
  e.EndMonth = 0;
  e.EndDay = 14;
  PeriodText(Ref(1, 1), text);
  EXPECT_EQ(text.str(), "Dec 15 - Jan 14");
}

}  // namespace
