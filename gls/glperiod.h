// GLPERIOD: questions about the ledger's fiscal periods, answered from the loaded calendar.
//
// Periods are found by their PeriodNo, unique over the calendar and increasing. Every
// answer is 0 when the calendar has no such period. Dates are day numbers (host/dates.h).
#pragma once

#include <cstdint>

#include "gls/glfincal.h"

// start and end := the first and last day of the designated period. The end is EndMonth + 1,
// EndDay, EndYear + 1900; the start is in the same year, or in the year before when the
// period spans the turn of the year (its end month and day come before its start's).
void PeriodDates(const PeriodRef& ref, int32_t& start, int32_t& end);

// The dates of the period numbered periodNo, sought forward from the first period of year 0
// (the fixed entry's dates, January 1 of 1900, when there is none).
void PeriodDatesByNo(int16_t periodNo, int32_t& start, int32_t& end);

// PeriodNo of the first period, from period 1 of year 0 forward, whose end is not before
// date; 0 when date lies after the last period.
int16_t PeriodOfDate(int32_t date);

// PeriodNo of the current period (the one after the period closed last).
int16_t CurrentPeriodNo();

// PeriodNo of the first period in state 1 (open) from periodNo forward (from the current
// period when periodNo is 0); 0 when there is none or periodNo is not in the calendar.
int16_t FirstOpenPeriodFrom(int16_t periodNo);

// The period of the system date when it is open (state 1), otherwise the first open period
// from the current one; 0 when there is none.
int16_t PeriodOfSystemDate();

// Of the period numbered periodNo: its PeriodInYear, the FiscalYearNo of its year, and the
// calendar year of its last day. 0 when there is no such period.
int16_t PeriodInYearOf(int16_t periodNo);
int16_t FiscalYearOfPeriod(int16_t periodNo);
int16_t PeriodEndYear(int16_t periodNo);

// FiscalYearNo of the current fiscal year (year index 1).
int16_t CurrentFiscalYear();

// PeriodNo of period periodInYear of the first year (index 0 upward) whose FiscalYearNo is
// fiscalYear; 0 when there is none.
int16_t PeriodNoOf(int16_t fiscalYear, int16_t periodInYear);

// PeriodNo of the next period with that PeriodInYear, searching forward from the current
// period (itself included); 0 when there is none.
int16_t PeriodNoForward(int16_t periodInYear);
// The same searching backward from the period before the current one.
int16_t PeriodNoBackward(int16_t periodInYear);
