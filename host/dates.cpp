/*
 * Converts between day numbers, calendar parts and texts. Encode and Decode do the calendar
 * arithmetic with std::chrono, counting from kDayZero, and the public functions go through them or
 * through DateParts. Anything that is not a real date of the years 1 to 9999 becomes kNoDate on
 * the way in, and an empty text, "0" or false on the way out. No state is kept between calls.
 */
#include "host/dates.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace host {
namespace {

using namespace std::chrono;

// This is the day before 1 January of year 1, so that day counts as 1 and 0 stays free for "no
// date".
constexpr sys_days kDayZero = sys_days{year{1} / January / 1} - days{1};  // day number 0
constexpr int32_t kLastDate =
    static_cast<int32_t>((sys_days{year{9999} / December / 31} - kDayZero).count());

// The day is checked only against 31, not the month's length. DateCalc relies on this to let 31
// February through; Encode rejects such days with ok().
bool InRange(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

int32_t Encode(int y, int m, int d) {
  // Must come before the chrono types are built, since they do not hold arbitrary int values
  // faithfully.
  if (!InRange(y, m, d)) return kNoDate;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return kNoDate;
  return static_cast<int32_t>((sys_days{ymd} - kDayZero).count());
}

bool IsDate(int32_t date) { return date >= 1 && date <= kLastDate; }

// Expects a number that has passed IsDate, as DateParts ensures.
year_month_day Decode(int32_t date) { return year_month_day{kDayZero + days{date}}; }

// Two-digit year by the window 1969 to 2068.
int FullYear(int yy) { return yy >= 69 ? 1900 + yy : 2000 + yy; }

bool AllDigits(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Checks neither digits nor overflow; callers pass at most four characters that AllDigits has
// accepted.
int Number(std::string_view t) {
  int v = 0;
  for (char c : t) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

int32_t DateEncode(int16_t month, int16_t day, int16_t year) { return Encode(year, month, day); }

int32_t DateOf(int year, int month, int day) { return Encode(year, month, day); }

bool DateParts(int32_t date, int& year, int& month, int& day) {
  if (!IsDate(date)) return false;
  year_month_day ymd = Decode(date);
  year = static_cast<int>(ymd.year());
  month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  return true;
}

int DaysInMonth(int y, int m) {
  if (!InRange(y, m, 1)) return 0;
  year_month_day_last last{year{y}, month_day_last{month{static_cast<unsigned>(m)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::string DateText(int32_t date) {
  int y, m, d;
  if (!DateParts(date, y, m, d)) return "";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", m, d, y % 100);
  return buf;
}

void DateToStr(int32_t date, PStrRef text) { text.assign(DateText(date)); }

// Year, month and day come either from Date or from the request's own fields, and the remaining
// fields are derived from them. All refusals come before the first write, which is what leaves a
// refused request unchanged.
Status DateCalc(DateRequest& r) {
  if (r.Function == 0) {
    ClearRecord(r);
    return kStatusOk;
  }
  if (r.Function != 1) return kStatusBadArgument;
  int32_t date = r.Date;
  int y, m, d;
  if (date != kNoDate) {
    if (!DateParts(date, y, m, d)) return kStatusBadArgument;
  } else {
    y = r.Year;
    m = r.Month;
    d = r.Day;
    if (!InRange(y, m, d)) return kStatusBadArgument;
    // May still give kNoDate: 31 February 2027 passes InRange, gets MonthDays 28 and leaves Date
    // at 0.
    date = Encode(y, m, d);
  }
  r.Year = static_cast<int16_t>(y);
  r.Month = static_cast<int16_t>(m);
  r.Day = static_cast<int16_t>(d);
  r.MonthDays = static_cast<int16_t>(DaysInMonth(y, m));
  r.LeapYear = year{y}.is_leap() ? 1 : 0;
  r.Date = date;
  if (date == kNoDate) {  // a day past the month's end: only the month's length is given
    r.WeekDay = 0;
    r.YearDay = 0;
    return kStatusOk;
  }
  sys_days sd = kDayZero + days{date};
  r.WeekDay = static_cast<uint8_t>(weekday{sd}.c_encoding());
  // Days since 1 January plus one: for 1 March 2024 that is 31 + 29 + 1 = 61.
  r.YearDay = static_cast<int16_t>((sd - sys_days{year{y} / January / 1}).count() + 1);
  return kStatusOk;
}

std::string DateToIso(int32_t date) {
  int y, m, d;
  if (!DateParts(date, y, m, d)) return "0";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

bool DateFromIso(std::string_view text, int32_t& date, std::string* error) {
  if (text == "0") {
    date = kNoDate;
    return true;
  }
  // The length test comes first, so the indexing and substr calls stay inside the text.
  bool form = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
              AllDigits(text.substr(0, 4)) && AllDigits(text.substr(5, 2)) &&
              AllDigits(text.substr(8, 2));
  if (!form) {
    if (error) *error = "not a date of the form YYYY-MM-DD: \"" + std::string(text) + "\"";
    return false;
  }
  int32_t v = Encode(Number(text.substr(0, 4)), Number(text.substr(5, 2)),
                     Number(text.substr(8, 2)));
  if (v == kNoDate) {
    if (error) *error = "no such date: \"" + std::string(text) + "\"";
    return false;
  }
  date = v;
  return true;
}

bool ParseTypedDate(std::string_view typed, int32_t& date) {
  std::string_view t = typed;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // Also true for an empty text, so a field left as "  /  /  " reads as no date.
  if (t.find_first_not_of(" /") == std::string_view::npos) {
    date = kNoDate;
    return true;
  }
  int m, d, y;
  size_t s1 = t.find('/');
  if (s1 == std::string_view::npos) {
    // Without slashes the positions fix the parts, so all six digits are needed: 022924 is 29
    // February 2024.
    if (t.size() != 6 || !AllDigits(t)) return false;  // MMDDYY
    m = Number(t.substr(0, 2));
    d = Number(t.substr(2, 2));
    y = FullYear(Number(t.substr(4, 2)));
  } else {
    size_t s2 = t.find('/', s1 + 1);
    if (s2 == std::string_view::npos) return false;
    std::string_view mm = t.substr(0, s1);
    std::string_view dd = t.substr(s1 + 1, s2 - s1 - 1);
    std::string_view yy = t.substr(s2 + 1);
    // A third slash would end up in yy and is refused here, as is an empty part.
    if (!AllDigits(mm) || !AllDigits(dd) || !AllDigits(yy)) return false;
    if (mm.size() > 2 || dd.size() > 2 || (yy.size() != 2 && yy.size() != 4)) return false;
    m = Number(mm);
    d = Number(dd);
    // A four-digit year is taken as typed; the window applies to two digits only, so 68 is 2068
    // and 69 is 1969.
    y = yy.size() == 2 ? FullYear(Number(yy)) : Number(yy);
  }
  int32_t v = Encode(y, m, d);
  if (v == kNoDate) return false;
  date = v;
  return true;
}

int32_t DateToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
  return Encode(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace host
