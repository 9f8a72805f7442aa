// GLFINCAL: the ledger's fiscal calendar and walks over it.
#include "gls/glfincal.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "gls/glrecfile.h"

using namespace host;

// Keeps one calendar in memory and answers the period questions from it. Loading or writing
// replaces it only after the file operation succeeds; while it is all zero, the walks end at once.
// Callers hold a designator that the walks change in place, and GetPeriodEntry turns it into the
// stored period. Seeking and finding the current or first period are built on the single steps.
FiscalCalendar GLFiscalCalendar{};

namespace {

// Month names of the period texts, "Jan " to "Dec ".
constexpr const char* kMonthNames[12] = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                         "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

bool InCalendar(const PeriodRef& ref) {
  return ref.Year <= 2 && ref.Period >= 1 && ref.Period <= PeriodsInYear(ref.Year);
}

void SetEndMarker(PeriodRef& ref) {
  ref.Year = kPeriodEndMarker;
  ref.Period = 0;
}

}  // namespace

bool FiscalCalendarLoaded() { return GLFiscalCalendar.Years[0].PeriodCount != 0; }

void LoadFiscalCalendar(Status& status) {
  // Reading into a local keeps a failed read from touching the calendar in use.
  FiscalCalendar loaded;
  status = GLRecordFileRead("GLFINCAL", &loaded);
  if (status == kStatusOk) GLFiscalCalendar = loaded;
}

void WriteFiscalCalendar(Status& status, const FiscalCalendar& record) {
  status = GLRecordFileWrite("GLFINCAL", &record);
  if (status == kStatusOk) GLFiscalCalendar = record;
}

int16_t PeriodsInYear(int year) {
  if (year < 0 || year > 2) return 0;
  int n = GLFiscalCalendar.Years[year].PeriodCount;
  // The cap keeps walks inside the 13 slots of Periods: a stored count of 20 is taken as 13.
  return static_cast<int16_t>(n > kPeriodsPerYearMax ? kPeriodsPerYearMax : n);
}

int16_t FiscalYearNo(int year) {
  if (year < 0 || year > 2) return 0;
  return GLFiscalCalendar.Years[year].FiscalYearNo;
}

bool IsEndMarker(const PeriodRef& ref) { return ref.Year >= kPeriodEndMarker; }

void GetPeriodEntry(const PeriodRef& ref, PeriodEntry& entry) {
  if (InCalendar(ref)) {
    entry = GLFiscalCalendar.Years[ref.Year].Periods[ref.Period - 1];
    return;
  }
  ClearRecord(entry);
  entry.StartMonth = 0;
  entry.StartDay = 1;
  entry.EndMonth = 0;
  entry.EndDay = 1;
}

void NextPeriod(PeriodRef& ref) {
  // A year index above 3 also counts as the end and is rewritten as 3/0, so 7/1 becomes 3/0.
  if (IsEndMarker(ref)) return SetEndMarker(ref);
  if (ref.Period < PeriodsInYear(ref.Year)) {
    ++ref.Period;
    return;
  }
  for (int y = ref.Year + 1; y <= 2; ++y) {
    if (PeriodsInYear(y) >= 1) {
      ref.Year = static_cast<uint8_t>(y);
      ref.Period = 1;
      return;
    }
  }
  SetEndMarker(ref);
}

void PrevPeriod(PeriodRef& ref) {
  if (IsEndMarker(ref)) return SetEndMarker(ref);
  if (ref.Period > 1) {
    int n = PeriodsInYear(ref.Year);
    // A period past the count steps to the last one: 1/14 with 12 periods gives 1/12. In a year
    // without periods this gives 0, and the loop below tries the earlier years.
    ref.Period = static_cast<uint8_t>(ref.Period - 1 > n ? n : ref.Period - 1);
    if (ref.Period >= 1) return;
  }
  for (int y = ref.Year - 1; y >= 0; --y) {
    if (PeriodsInYear(y) >= 1) {
      ref.Year = static_cast<uint8_t>(y);
      ref.Period = static_cast<uint8_t>(PeriodsInYear(y));
      return;
    }
  }
  SetEndMarker(ref);
}

void SeekPeriod(PeriodRef& ref, bool forward, bool byNumber, int16_t value) {
  while (!IsEndMarker(ref)) {
    PeriodEntry e;
    GetPeriodEntry(ref, e);
    // An outside designator yields an entry numbered 0, so without the InCalendar test a search
    // for 0 would stop on it.
    if (InCalendar(ref) && (byNumber ? e.PeriodNo : e.PeriodInYear) == value) return;
    if (forward) {
      NextPeriod(ref);
    } else {
      PrevPeriod(ref);
    }
  }
}

void CurrentPeriod(PeriodRef& ref) {
  ref.Year = 1;
  // With nothing closed this is 1/0, just before the first period, and NextPeriod makes it 1/1.
  ref.Period = GLFiscalCalendar.LastClosedPeriod;
  NextPeriod(ref);
}

void FirstPeriod(PeriodRef& ref) {
  ref.Year = 0;
  ref.Period = 0;
  NextPeriod(ref);
}

uint8_t PeriodState(int16_t periodNo) {
  PeriodRef ref;
  CurrentPeriod(ref);
  SeekPeriod(ref, true, true, periodNo);
  if (IsEndMarker(ref)) return 0;
  PeriodEntry e;
  GetPeriodEntry(ref, e);
  return e.PeriodState;
}

void PeriodText(const PeriodRef& ref, Str80& text) {
  PeriodEntry e;
  GetPeriodEntry(ref, e);
  auto month = [](int m) { return std::string(m >= 0 && m < 12 ? kMonthNames[m] : "    "); };
  auto day = [](int d) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%2d", d);
    return std::string(buf);
  };
  std::string s = month(e.StartMonth) + day(e.StartDay) + " - " + month(e.EndMonth) +
                  day(e.EndDay);
  // Two-digit days give 4 + 2 + 3 + 4 + 2 = 15 characters; a day byte of 100 or more prints three
  // digits and is cut here.
  if (s.size() > 15) s.resize(15);
  text.assign(s);
}
