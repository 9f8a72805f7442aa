// APDATE: due dates and discount dates from a vendor's payment terms.
#pragma once

#include <cstdint>

#include "host/status.h"
#include "host/text.h"

// date := the date the term (termsType, days) gives from baseDate:
//   "D"  baseDate + days ("D" 30 from January 10 is February 9);
//   "E"  the last day of baseDate's month (days unused);
//   "M"  day days of baseDate's month (cut to the month's length; 0 is baseDate's day), or of
//        the next month when that day has passed ("M" 10 from January 15 is February 10).
// The letter is taken in either case. status 0 on success; 1, with date 0, when termsType is
// not exactly one of these letters; the host's DateCalc status, with date 0, when it refuses
// a step.
void CalcDueDate(host::PStrArg termsType, int16_t days, int32_t baseDate, int32_t& date,
                 host::Status& status);
