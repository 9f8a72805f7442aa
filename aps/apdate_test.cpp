#include "aps/apdate.h"

#include <gtest/gtest.h>

#include "host/dates.h"

namespace {

using host::DateOf;

TEST(CalcDueDate, Terms) {
  struct Case {
    const char* type;
    int16_t days;
    int32_t base, want;
  } cases[] = {
      {"D", 30, DateOf(2027, 1, 10), DateOf(2027, 2, 9)},
      {"d", 30, DateOf(2027, 1, 10), DateOf(2027, 2, 9)},    // either case
      {"E", 0, DateOf(2027, 2, 10), DateOf(2027, 2, 28)},    // last day of February
      {"E", 5, DateOf(2028, 2, 10), DateOf(2028, 2, 29)},    // days unused; leap year
      {"M", 10, DateOf(2027, 1, 15), DateOf(2027, 2, 10)},   // the day has passed
      {"M", 31, DateOf(2027, 4, 5), DateOf(2027, 4, 30)},    // cut to April's length
      {"M", 0, DateOf(2027, 6, 17), DateOf(2027, 6, 17)},    // 0: the base date
      {"M", 31, DateOf(2027, 1, 31), DateOf(2027, 1, 31)},   // not passed
      {"M", 15, DateOf(2027, 12, 20), DateOf(2028, 1, 15)},  // into the next year
      {"M", 30, DateOf(2027, 1, 31), DateOf(2027, 2, 28)},   // next month shorter
      {"m", 20, DateOf(2027, 3, 1), DateOf(2027, 3, 20)},
  };
  for (const Case& c : cases) {
    int32_t date = -1;
    host::Status st = 99;
    CalcDueDate(c.type, c.days, c.base, date, st);
    EXPECT_EQ(st, 0) << c.type << c.days;
    EXPECT_EQ(date, c.want) << c.type << " " << c.days << " " << host::DateText(c.base);
  }
}

TEST(CalcDueDate, RefusedTermsGiveStatusOneAndNoDate) {
  for (const char* type : {"DX", "", "X", " ", "1"}) {
    int32_t date = -1;
    host::Status st = 0;
    CalcDueDate(type, 30, DateOf(2027, 1, 10), date, st);
    EXPECT_EQ(st, 1) << '"' << type << '"';
    EXPECT_EQ(date, 0) << '"' << type << '"';
  }
}

TEST(CalcDueDate, HostRefusalStopsWithItsStatus) {
  int32_t date = -1;
  host::Status st = 0;
  CalcDueDate("E", 0, 0, date, st);  // no base date to complete
  EXPECT_NE(st, 0);
  EXPECT_NE(st, 1);
  EXPECT_EQ(date, 0);
}

}  // namespace
