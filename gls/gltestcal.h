// Test calendars for the ledger library's tests.
#pragma once

#include <cstdint>

#include "gls/glfincal.h"
#include "host/dates.h"
#include "host/fields.h"

// A calendar of three fiscal years firstYear .. firstYear + 2 of twelve monthly periods,
// numbered 1 to 36 in order, with state 2 (closed) in year 0, 1 (open) in year 1 and 3 (not
// yet in use) in year 2, and lastClosed as LastClosedPeriod.
inline FiscalCalendar MonthlyCalendar(int firstYear, int lastClosed) {
  FiscalCalendar cal;
  host::ClearRecord(cal);
  cal.LastClosedPeriod = static_cast<uint8_t>(lastClosed);
  for (int y = 0; y < 3; ++y) {
    FiscalYearBlock& yb = cal.Years[y];
    yb.PeriodCount = 12;
    yb.FiscalYearNo = static_cast<int16_t>(firstYear + y);
    for (int p = 0; p < 12; ++p) {
      PeriodEntry& e = yb.Periods[p];
      int year = firstYear + y;
      e.StartMonth = static_cast<uint8_t>(p);
      e.StartDay = 1;
      e.EndMonth = static_cast<uint8_t>(p);
      e.EndDay = static_cast<uint8_t>(host::DaysInMonth(year, p + 1));
      e.EndYear = static_cast<int16_t>(year - 1900);
      e.PeriodNo = static_cast<int16_t>(y * 12 + p + 1);
      e.PeriodInYear = static_cast<int16_t>(p + 1);
      e.PeriodState = static_cast<uint8_t>(y == 0 ? 2 : y == 1 ? 1 : 3);
    }
  }
  return cal;
}
