// ICPERIOD: open periods and the start-up period check.
#include "ics/icperiod.h"

#include <vector>

#include "gls/glfincal.h"
#include "gls/glperiod.h"
#include "ics/icstatus.h"

using namespace host;

namespace {

// The open periods in calendar order: from the current period up to the first in state 3.
// The calendar has at most 39 periods and every walk over it ends at the end marker.
std::vector<OpenPeriodEntry> OpenPeriods() {
  std::vector<OpenPeriodEntry> list;
  PeriodRef ref{};
  CurrentPeriod(ref);
  while (!IsEndMarker(ref)) {
    PeriodEntry e{};
    GetPeriodEntry(ref, e);
    // Tested before the entry is added, so the first period in state 3 stays out; if the current
    // period is in that state, the list is empty.
    if (e.PeriodState == 3) break;
    OpenPeriodEntry o{};
    int32_t start = 0;
    int32_t end = 0;
    PeriodDates(ref, start, end);
    o.PeriodNo = e.PeriodNo;
    o.Start = start;
    o.End = end;
    list.push_back(o);
    // Moves ref on to the following period; the loop depends on this step to reach the end marker.
    NextPeriod(ref);
  }
  return list;
}

// Both bounds count as inside, so the first and the last day of a period belong to it.
bool Contains(const OpenPeriodEntry& e, int32_t date) {
  return static_cast<int32_t>(e.Start) <= date && date <= static_cast<int32_t>(e.End);
}

}  // namespace

int16_t LastOpenPeriodNo() {
  std::vector<OpenPeriodEntry> list = OpenPeriods();
  // back() is undefined on an empty vector, hence the test for empty first.
  return list.empty() ? 0 : static_cast<int16_t>(list.back().PeriodNo);
}

void OpenPeriodTable(OpenPeriodTableRec& table, int16_t& found, int16_t& later) {
  ClearRecord(table);
  std::vector<OpenPeriodEntry> list = OpenPeriods();
  size_t count = list.size() < kOpenPeriodSlots ? list.size() : kOpenPeriodSlots;
  // With 3 open periods first is 8 and they fill entries 8 to 10; with 20, count is cut to 10 and
  // first is 1, which drops the latest ten. With none, first is 11 and both loops are skipped.
  int first = kOpenPeriodSlots - static_cast<int>(count) + 1;
  for (size_t i = 0; i < count; ++i) table.Entry[first - 1 + i] = list[i];
  found = 0;
  later = 0;
  int32_t date = ICStatusRec.ProcessingDate;
  int16_t closed = ICStatusRec.ClosedGLPeriod;
  for (int j = first; j <= kOpenPeriodSlots; ++j) {
    const OpenPeriodEntry& e = table.Entry[j - 1];
    if (Contains(e, date)) found = static_cast<int16_t>(j);
    if (e.PeriodNo > closed) ++later;
  }
}

bool ICPeriodOpen() {
  bool inside = false;
  bool anyLater = false;
  int32_t date = ICStatusRec.ProcessingDate;
  int16_t closed = ICStatusRec.ClosedGLPeriod;
  // Walks the full list, not the ten-entry table. The two conditions may be met by different
  // periods: with 5 to 7 open, a date in period 5 and closed period 6, period 5 holds the date and
  // 7 is the later one.
  for (const OpenPeriodEntry& e : OpenPeriods()) {
    if (Contains(e, date)) inside = true;
    if (e.PeriodNo > closed) anyLater = true;
  }
  return inside && anyLater;
}

void ICPeriodDates(int16_t periodNo, int32_t& start, int32_t& end) {
  PeriodDatesByNo(periodNo, start, end);
}

void ICPeriodDatesOfDate(int32_t date, int32_t& start, int32_t& end) {
  // Goes from date to period number to dates, so the result rests on period numbers being unique
  // in the calendar.
  PeriodDatesByNo(PeriodOfDate(date), start, end);
}
