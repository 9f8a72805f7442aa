// GLPERIOD: questions about the ledger's fiscal periods.
#include "gls/glperiod.h"

#include "host/dates.h"
#include "host/sysinfo.h"

using namespace host;

namespace {

// ref := the period numbered periodNo, or the end marker. Sought from the first period.
PeriodRef FindPeriodNo(int16_t periodNo) {
  PeriodRef ref;
  FirstPeriod(ref);
  // The second flag makes the search match PeriodNo; PeriodNoForward passes false there to match
  // PeriodInYear. Starting at the first period lets closed periods be found too.
  SeekPeriod(ref, true, true, periodNo);
  return ref;
}

int16_t PeriodNoAt(const PeriodRef& ref) {
  // Must come before GetPeriodEntry, which answers for the end marker with a fixed entry instead
  // of failing.
  if (IsEndMarker(ref)) return 0;
  PeriodEntry e;
  GetPeriodEntry(ref, e);
  return e.PeriodNo;
}

}  // namespace

void PeriodDates(const PeriodRef& ref, int32_t& start, int32_t& end) {
  PeriodEntry e;
  GetPeriodEntry(ref, e);
  int16_t endYear = static_cast<int16_t>(e.EndYear + 1900);
  end = DateEncode(static_cast<int16_t>(e.EndMonth + 1), e.EndDay, endYear);
  // Only the end year is stored, so the start year is derived. With months counted from 0,
  // StartMonth 11, StartDay 15, EndMonth 0, EndDay 14 and EndYear 87 give 0 < 11, hence December
  // 15, 1986 to January 14, 1987.
  bool spansYear =
      e.EndMonth < e.StartMonth || (e.EndMonth == e.StartMonth && e.EndDay < e.StartDay);
  int16_t startYear = static_cast<int16_t>(spansYear ? endYear - 1 : endYear);
  start = DateEncode(static_cast<int16_t>(e.StartMonth + 1), e.StartDay, startYear);
}

void PeriodDatesByNo(int16_t periodNo, int32_t& start, int32_t& end) {
  PeriodDates(FindPeriodNo(periodNo), start, end);
}

int16_t PeriodOfDate(int32_t date) {
  PeriodRef ref;
  for (FirstPeriod(ref); !IsEndMarker(ref); NextPeriod(ref)) {
    int32_t start, end;
    PeriodDates(ref, start, end);
    // Only the end is compared, so a date before the first period, or in a gap between two, gets
    // the period that follows. This relies on the ends rising in calendar order.
    if (end >= date) return PeriodNoAt(ref);
  }
  return 0;
}

int16_t CurrentPeriodNo() {
  PeriodRef ref;
  CurrentPeriod(ref);
  return PeriodNoAt(ref);
}

int16_t FirstOpenPeriodFrom(int16_t periodNo) {
  PeriodRef ref;
  if (periodNo == 0) {
    CurrentPeriod(ref);
  } else {
    ref = FindPeriodNo(periodNo);
  }
  // An unknown periodNo arrives here as the end marker, so the loop is skipped and 0 returned.
  for (; !IsEndMarker(ref); NextPeriod(ref)) {
    PeriodEntry e;
    GetPeriodEntry(ref, e);
    if (e.PeriodState == 1) return e.PeriodNo;
  }
  return 0;
}

int16_t PeriodOfSystemDate() {
  SysInfo info;
  SysInfoGet(info);
  int16_t p = PeriodOfDate(info.SystemDate);
  PeriodEntry e;
  GetPeriodEntry(FindPeriodNo(p), e);
  // When p is 0 the entry read above is the fixed one, so its state must not count.
  if (p != 0 && e.PeriodState == 1) return p;
  return FirstOpenPeriodFrom(0);
}

int16_t PeriodInYearOf(int16_t periodNo) {
  PeriodRef ref = FindPeriodNo(periodNo);
  if (IsEndMarker(ref)) return 0;
  PeriodEntry e;
  GetPeriodEntry(ref, e);
  return e.PeriodInYear;
}

int16_t FiscalYearOfPeriod(int16_t periodNo) {
  PeriodRef ref = FindPeriodNo(periodNo);
  return IsEndMarker(ref) ? 0 : FiscalYearNo(ref.Year);
}

int16_t PeriodEndYear(int16_t periodNo) {
  PeriodRef ref = FindPeriodNo(periodNo);
  if (IsEndMarker(ref)) return 0;
  PeriodEntry e;
  GetPeriodEntry(ref, e);
  return static_cast<int16_t>(e.EndYear + 1900);
}

int16_t CurrentFiscalYear() { return FiscalYearNo(1); }

int16_t PeriodNoOf(int16_t fiscalYear, int16_t periodInYear) {
  for (int y = 0; y <= 2; ++y) {
    // A year without periods is passed over even if its number matches.
    if (PeriodsInYear(y) == 0 || FiscalYearNo(y) != fiscalYear) continue;
    for (int p = 1; p <= PeriodsInYear(y); ++p) {
      const PeriodEntry& e = GLFiscalCalendar.Years[y].Periods[p - 1];
      if (e.PeriodInYear == periodInYear) return e.PeriodNo;
    }
    return 0;
  }
  return 0;
}

int16_t PeriodNoForward(int16_t periodInYear) {
  PeriodRef ref;
  CurrentPeriod(ref);
  SeekPeriod(ref, true, false, periodInYear);
  return PeriodNoAt(ref);
}

int16_t PeriodNoBackward(int16_t periodInYear) {
  PeriodRef ref;
  CurrentPeriod(ref);
  // Stepping back first keeps the current period from matching: from period 24, PeriodInYear 12
  // gives 12, while PeriodNoForward gives 24.
  PrevPeriod(ref);
  SeekPeriod(ref, false, false, periodInYear);
  return PeriodNoAt(ref);
}
