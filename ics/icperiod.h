// ICPERIOD: the inventory's view of the ledger's open periods.
//
// Before an entry program may run, the inventory processing date (ICStatusRec.ProcessingDate)
// must lie in one of the ledger's open periods, and at least one open period must come after
// the inventory's last closed period (ICStatusRec.ClosedGLPeriod). The open periods are the
// current period and those after it up to, not including, the first period in state 3 (not
// yet in use); when no period in state 3 follows, they run to the last period of the
// calendar. The answers come from the loaded fiscal calendar (gls/glfincal.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"

// One entry of the open-period table (10 bytes).
//
//   offset  width  name      meaning
//   0       2      PeriodNo  the period's number
//   2       4      Start     its first day
//   6       4      End       its last day
struct OpenPeriodEntry {
  host::I16 PeriodNo;
  host::DateField Start;
  host::DateField End;
};
static_assert(sizeof(OpenPeriodEntry) == 10 && alignof(OpenPeriodEntry) == 1);
static_assert(offsetof(OpenPeriodEntry, Start) == 2 && offsetof(OpenPeriodEntry, End) == 6);

inline constexpr int kOpenPeriodSlots = 10;

// The open-period table: entries 1 to 10 (Entry[j - 1] is entry j), filled from the end.
struct OpenPeriodTableRec {
  OpenPeriodEntry Entry[kOpenPeriodSlots];
};
static_assert(sizeof(OpenPeriodTableRec) == 100);

// PeriodNo of the last open period: the one before the first period in state 3 scanning
// forward from the current period, or the calendar's last period when none is in state 3.
// 0 when the current period itself is in state 3 or the calendar is empty.
int16_t LastOpenPeriodNo();

// Fills table with the open periods, the last one in entry 10, the one before in entry 9, and
// so on back to the current period; entries below the first filled one are zero. When more
// than 10 periods are open, the table holds the 10 from the current period on (entries 1 to
// 10). found := the entry whose period contains ProcessingDate (the last such, 0 when none);
// later := the number of entries whose PeriodNo is greater than ClosedGLPeriod.
void OpenPeriodTable(OpenPeriodTableRec& table, int16_t& found, int16_t& later);

// True when ProcessingDate lies in an open period and some open period's number is greater
// than ClosedGLPeriod. Every open period counts, also beyond the 10 the table holds.
bool ICPeriodOpen();

// start, end := the first and last day of the period numbered periodNo.
void ICPeriodDates(int16_t periodNo, int32_t& start, int32_t& end);

// start, end := the first and last day of the period that contains date.
void ICPeriodDatesOfDate(int32_t date, int32_t& start, int32_t& end);
