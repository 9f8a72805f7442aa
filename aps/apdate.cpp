// APDATE: due dates and discount dates from a vendor's payment terms.
#include "aps/apdate.h"

#include "host/dates.h"

using namespace host;

namespace {

// Completes request from a date: clear, set, complete.
Status FromDate(DateRequest& r, int32_t date) {
  r.Function = 0;
  Status s = DateCalc(r);
  if (s != kStatusOk) return s;
  r.Function = 1;
  r.Date = date;
  return DateCalc(r);
}

// Completes request from year, month and day: clear, set, complete.
Status FromParts(DateRequest& r, int16_t year, int16_t month, int16_t day) {
  r.Function = 0;
  Status s = DateCalc(r);
  if (s != kStatusOk) return s;
  r.Function = 1;
  r.Year = year;
  r.Month = month;
  r.Day = day;
  return DateCalc(r);
}

}  // namespace

void CalcDueDate(PStrArg termsType, int16_t days, int32_t baseDate, int32_t& date,
                 Status& status) {
  date = 0;
  status = kStatusOk;
  if (termsType.view().size() != 1) {
    status = 1;
    return;
  }
  DateRequest r{};
  switch (UpperCp437(termsType.view()[0])) {
    case 'D':
      date = baseDate + days;
      return;
    case 'E': {
      status = FromDate(r, baseDate);
      if (status != kStatusOk) return;
      int16_t y = r.Year, m = r.Month, last = r.MonthDays;
      status = FromParts(r, y, m, last);
      if (status == kStatusOk) date = r.Date;
      return;
    }
    case 'M': {
      status = FromDate(r, baseDate);
      if (status != kStatusOk) return;
      int16_t y = r.Year, m = r.Month, d = r.Day, n = days;
      if (n > r.MonthDays) n = r.MonthDays;
      if (n == 0) n = d;
      if (d > n) {  // the day has passed in the base date's month
        if (++m > 12) {
          m = 1;
          ++y;
        }
        status = FromParts(r, y, m, d);
        if (status != kStatusOk) return;
        if (n > r.MonthDays) n = r.MonthDays;
      }
      status = FromParts(r, y, m, n);
      if (status == kStatusOk) date = r.Date;
      return;
    }
    default:
      status = 1;
      return;
  }
}
