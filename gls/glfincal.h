// GLFINCAL: the ledger's fiscal calendar (file "GLFINCAL", record 0) and walks over it.
//
// The calendar holds three fiscal years (index 0 the previous, 1 the current, 2 the next) of
// at most 13 periods each. A period is named by a designator PeriodRef (year index, period
// within the year); walking forward past the last period of year 2 or backward before period
// 1 of year 0 gives the end marker (year index 3), and every walk ends there. The library
// keeps the calendar in GLFiscalCalendar once loaded (ReadGLStatus loads it).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"
#include "host/status.h"

// PeriodEntry, 12 bytes.
//
//   offset  width  name          meaning
//   0       1      StartMonth    month of the first day, 0 = January
//   1       1      StartDay      day of the first day
//   2       1      EndMonth      month of the last day, 0 = January
//   3       1      EndDay        day of the last day
//   4       2      EndYear       year of the last day minus 1900
//   6       2      PeriodNo      unique over the calendar and increasing
//   8       2      PeriodInYear  number of the period within its fiscal year
//   10      1      PeriodState   1 open; 3 not yet in use; other values closed
//   11      1      -             not used
struct PeriodEntry {
  uint8_t StartMonth;
  uint8_t StartDay;
  uint8_t EndMonth;
  uint8_t EndDay;
  host::I16 EndYear;
  host::I16 PeriodNo;
  host::I16 PeriodInYear;
  uint8_t PeriodState;
  uint8_t Unused11;
};
static_assert(sizeof(PeriodEntry) == 12 && alignof(PeriodEntry) == 1);
static_assert(offsetof(PeriodEntry, EndYear) == 4 && offsetof(PeriodEntry, PeriodNo) == 6 &&
              offsetof(PeriodEntry, PeriodInYear) == 8 &&
              offsetof(PeriodEntry, PeriodState) == 10);

inline constexpr int kPeriodsPerYearMax = 13;

// FiscalYearBlock, 160 bytes.
//
//   offset  width   name          meaning
//   0       1       -             not used
//   1       1       PeriodCount   periods in the year, at most 13
//   2       2       FiscalYearNo  the fiscal year's number
//   4       13x12   Periods       periods 1 to 13 (index 0 is period 1)
struct FiscalYearBlock {
  uint8_t Unused0;
  uint8_t PeriodCount;
  host::I16 FiscalYearNo;
  PeriodEntry Periods[kPeriodsPerYearMax];
};
static_assert(sizeof(FiscalYearBlock) == 160);
static_assert(offsetof(FiscalYearBlock, PeriodCount) == 1 &&
              offsetof(FiscalYearBlock, FiscalYearNo) == 2 &&
              offsetof(FiscalYearBlock, Periods) == 4);

// FiscalCalendar, 482 bytes (record 0 of "GLFINCAL").
//
//   offset  width   name              meaning
//   0       1       LastClosedPeriod  period-in-year of the current year closed last
//   1       1       -                 not used
//   2       3x160   Years             0 the previous fiscal year, 1 the current, 2 the next
struct FiscalCalendar {
  uint8_t LastClosedPeriod;
  uint8_t Unused1;
  FiscalYearBlock Years[3];
};
static_assert(sizeof(FiscalCalendar) == 482);
static_assert(offsetof(FiscalCalendar, Years) == 2);

// PeriodRef, 2 bytes: byte 0 the year index (0 to 2; 3 is the end marker), byte 1 the
// period within the year (1 to PeriodCount).
struct PeriodRef {
  uint8_t Year;
  uint8_t Period;
};
static_assert(sizeof(PeriodRef) == 2);

inline constexpr uint8_t kPeriodEndMarker = 3;

// The calendar as loaded (all zero bytes until then: year 0 has PeriodCount 0).
extern FiscalCalendar GLFiscalCalendar;

// True when the calendar has been loaded (year 0 has a PeriodCount other than 0).
bool FiscalCalendarLoaded();

// Loads record 0 of "GLFINCAL" into GLFiscalCalendar (open, read, close). status 0 or the
// failing open or read status; on failure the calendar in memory is left as it was.
void LoadFiscalCalendar(host::Status& status);

// Writes record as record 0 of "GLFINCAL" (open, write, close) and, on success, makes it the
// calendar in memory. status 0 or the failing open or write status.
void WriteFiscalCalendar(host::Status& status, const FiscalCalendar& record);

// PeriodCount and FiscalYearNo of year index year; 0 outside 0 to 2.
int16_t PeriodsInYear(int year);
int16_t FiscalYearNo(int year);

// True for the end marker.
bool IsEndMarker(const PeriodRef& ref);

// entry := the period the designator names; for a designator outside the calendar (end
// marker, period 0 or past PeriodCount) the fixed entry January 1 to January 1, year 0,
// period numbers and state 0.
void GetPeriodEntry(const PeriodRef& ref, PeriodEntry& entry);

// The next period; after the last period of year 2 (or from the end marker) the end marker.
// Years without periods are stepped over.
void NextPeriod(PeriodRef& ref);
// The previous period; before period 1 of year 0 (or from the end marker) the end marker.
void PrevPeriod(PeriodRef& ref);

// From ref itself, steps forward (forward true) or backward until the period's PeriodNo
// (byNumber true) or PeriodInYear (false) equals value; ref is that period, or the end
// marker when none is found.
void SeekPeriod(PeriodRef& ref, bool forward, bool byNumber, int16_t value);

// The period after the one closed last: year 1, period LastClosedPeriod, then NextPeriod.
void CurrentPeriod(PeriodRef& ref);

// The first period of the calendar: year 0, period 1 (the end marker for an empty calendar).
void FirstPeriod(PeriodRef& ref);

// PeriodState of the period numbered periodNo, searched forward from the current period;
// 0 when not found there (a period before the current one gives 0).
uint8_t PeriodState(int16_t periodNo);

// text := start month name, start day, " - ", end month name, end day (days right-aligned
// in two positions), at most 15 characters: "Mar  1 - Mar 31".
void PeriodText(const PeriodRef& ref, host::Str80& text);
