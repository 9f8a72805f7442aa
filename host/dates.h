// Dates of the system: 32-bit signed day numbers, with their texts and calendar parts.
//
// Day number 1 is 1 January of the year 1 (proleptic Gregorian calendar, counting on
// through every day), so adding n to a date gives the date n days later, later dates are
// larger numbers, and 0 means "no date". Every real date of the years 1 to 9999 is a
// positive number (1 January 2000 is 730120); nothing outside those years is a date.
// The calendar arithmetic is the standard library's (std::chrono).
//
// Two-digit years, as typed and as `DateToStr` writes them, lie in the window 1969 to 2068:
// 69 to 99 are 1969 to 1999, 00 to 68 are 2000 to 2068.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/fields.h"
#include "host/status.h"
#include "host/text.h"

namespace host {

inline constexpr int32_t kNoDate = 0;

// Date request, the argument of DateCalc (20 bytes):
//
//   offset  width  field        meaning
//   0       1      Function     0 clears the request; 1 completes it
//   1       1      (pad)        zero
//   2       2      Year         year, 1 to 9999
//   4       2      Month        month, 1 to 12
//   6       2      Day          day of the month
//   8       1      WeekDay      day of the week, 0 Sunday to 6 Saturday (set with Date)
//   9       1      LeapYear     1 when Year is a leap year
//   10      2      YearDay      day of the year, 1 to 366 (set with Date)
//   12      2      (reserved)   zero
//   14      2      MonthDays    number of days of that month
//   16      4      Date         the date as a day number (0: none)
struct DateRequest {
  U8 Function;
  U8 Pad1;
  I16 Year;
  I16 Month;
  I16 Day;
  U8 WeekDay;
  U8 LeapYear;
  I16 YearDay;
  uint8_t Reserved[2];
  I16 MonthDays;
  I32 Date;
};
static_assert(sizeof(DateRequest) == 20);
static_assert(offsetof(DateRequest, Year) == 2 && offsetof(DateRequest, Month) == 4 &&
              offsetof(DateRequest, Day) == 6 && offsetof(DateRequest, WeekDay) == 8 &&
              offsetof(DateRequest, YearDay) == 10 && offsetof(DateRequest, MonthDays) == 14 &&
              offsetof(DateRequest, Date) == 16);

// ---- Host services (system names and argument orders) ---------------------------------

// The day number of month/day/year (year in full, e.g. 2027), or 0 when they are not a
// date of the years 1 to 9999.
int32_t DateEncode(int16_t month, int16_t day, int16_t year);

// text := "MM/DD/YY" (characters 1-2 the month, 4-5 the day, 7-8 the last two digits of the
// year); an empty text for 0 or a number that is not a date.
void DateToStr(int32_t date, PStrRef text);

// Function 0 clears all 20 bytes. Function 1 completes the request:
//   - when Date is not 0: Year, Month, Day, WeekDay, LeapYear, YearDay and MonthDays from it;
//   - when Date is 0: from Year, Month and Day; MonthDays is always set, and Date, WeekDay
//     and YearDay when the day exists. A Day of 29 to 31 past the month's end (31 February)
//     is accepted so that the caller learns the month's length: MonthDays is set and Date
//     stays 0.
// Returns kStatusOk, or kStatusBadArgument (nothing changed) for another function, a Date
// that is not a day number of the years 1 to 9999, or a Year, Month or Day out of range
// (year 1 to 9999, month 1 to 12, day 1 to 31).
Status DateCalc(DateRequest& request);

// ---- Helpers ----------------------------------------------------------------------------

// True and year (1 to 9999), month (1 to 12) and day for a date; false (outputs untouched)
// for 0 or anything that is not a date.
bool DateParts(int32_t date, int& year, int& month, int& day);
// The same as DateEncode, with full ints.
int32_t DateOf(int year, int month, int day);
// Number of days of a month (0 for a month outside 1 to 12 or a year outside 1 to 9999).
int DaysInMonth(int year, int month);

// "MM/DD/YY" as a string ("" for 0).
std::string DateText(int32_t date);

// "YYYY-MM-DD" of the data-set tool; "0" for 0 (no date) or a number that is not a date.
std::string DateToIso(int32_t date);
// Reads "YYYY-MM-DD" (exactly that form, a real day) or "0" (no date). Returns true and sets
// date; on failure false, date unchanged, and error (when given) says why.
bool DateFromIso(std::string_view text, int32_t& date, std::string* error = nullptr);

// A date as a user types it: MM/DD/YY, MM/DD/YYYY (month and day may have one digit when
// the slashes are there) or MMDDYY; blanks around are ignored. Two-digit years by the
// window above. Returns true and the date; true and 0 for a text of only blanks and
// slashes (an empty date field: no date);
// false (date unchanged) for anything else, including days that do not exist.
bool ParseTypedDate(std::string_view typed, int32_t& date);

// Today's date by the local clock of this machine.
int32_t DateToday();

}  // namespace host
