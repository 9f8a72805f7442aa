/*
 * Checks the conversions between day numbers, where 1 is January 1 of year 1 and 0 means no date,
 * and their parts, screen text and ISO text, then the DateCalc request service. Expected day
 * numbers come mostly from DateOf, so the first test ties DateOf to fixed numbers and the later
 * ones build on it. Refusal cases preload the output with a marker value, to show that a failed
 * call leaves it alone. DateCalc requests are cleared with function 0 before function 1 completes
 * them.
 */
#include "host/dates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace host {
namespace {

TEST(DayNumbers, Epoch) {
  EXPECT_EQ(1, DateOf(1, 1, 1));
  EXPECT_EQ(730120, DateOf(2000, 1, 1));
  EXPECT_EQ(3652059, DateOf(9999, 12, 31));
  // Consecutive numbers across February 29 and across New Year show that no day is skipped or
  // counted twice.
  EXPECT_EQ(DateOf(2024, 3, 1), DateOf(2024, 2, 29) + 1);
  EXPECT_EQ(DateOf(2025, 1, 1), DateOf(2024, 12, 31) + 1);
  EXPECT_EQ(365, DateOf(2024, 1, 1) - DateOf(2023, 1, 1));
  int y = 0, m = 0, d = 0;
  // The valid numbers run from 1 to 3652059, so 0, negatives and 3652060 are refused; y still
  // holding 0 shows that it was not written.
  EXPECT_FALSE(DateParts(0, y, m, d));
  EXPECT_FALSE(DateParts(-5, y, m, d));
  EXPECT_FALSE(DateParts(3652060, y, m, d));
  EXPECT_EQ(0, y);
  // Day 730120 is January 1, 2000. Adding 31 reaches February 1 and 28 more reach February 29,
  // which exists because 2000 is a leap year although 1900 is not.
  ASSERT_TRUE(DateParts(730120 + 59, y, m, d));
  EXPECT_EQ(2000, y);
  EXPECT_EQ(2, m);
  EXPECT_EQ(29, d);
}

TEST(DateEncode, ValidAndInvalid) {
  struct Case {
    int16_t month, day, year;
    bool date;
  } cases[] = {
      {2, 29, 2024, true}, {2, 29, 2023, false}, {2, 29, 1900, false}, {2, 29, 2000, true},
      {12, 31, 1999, true}, {4, 31, 2027, false}, {13, 1, 2027, false}, {0, 1, 2027, false},
      {1, 0, 2027, false}, {1, 1, 0, false},     {1, 1, 10000, false}, {-1, 1, 2027, false},
  };
  for (const auto& c : cases) {
    // The arguments go month, day, year, unlike DateOf. An impossible date is reported only by the
    // result 0, which no real date can have.
    int32_t v = DateEncode(c.month, c.day, c.year);
    EXPECT_EQ(c.date, v != 0) << c.month << "/" << c.day << "/" << c.year;
    int y, m, d;
    if (c.date) {
      ASSERT_TRUE(DateParts(v, y, m, d));
      EXPECT_EQ(c.year, y);
      EXPECT_EQ(c.month, m);
      EXPECT_EQ(c.day, d);
    }
  }
}

TEST(DateToStr, MonthAndYearAtTheirCharacters) {
  // The old text shows that DateToStr replaces the whole string. Eight characters are exactly what
  // "03/05/27" needs.
  PStr<8> t = PStr<8>::of("junk");
  DateToStr(DateOf(2027, 3, 5), t);
  EXPECT_EQ("03/05/27", t.str());
  DateToStr(DateOf(1999, 12, 31), t);
  EXPECT_EQ("12/31/99", t.str());
  // Callers can cut the month from offset 0 and the year from offset 6, so both must stay padded
  // to two digits.
  EXPECT_EQ("12", t.str().substr(0, 2));
  EXPECT_EQ("99", t.str().substr(6, 2));
  DateToStr(0, t);
  EXPECT_EQ("", t.str());
  // The century is lost in this form: 2100 is written as "00", which ParseTypedDate would read as
  // 2000.
  EXPECT_EQ("01/01/00", DateText(DateOf(2100, 1, 1)));
}

TEST(IsoDates, RoundTrip) {
  for (int32_t date : {1, 2, 730120, 738000, 741000, 3652059}) {
    // -1 is no valid result, so a call that returns true without setting back fails the
    // comparison.
    int32_t back = -1;
    std::string iso = DateToIso(date);
    ASSERT_TRUE(DateFromIso(iso, back)) << iso;
    EXPECT_EQ(date, back) << iso;
  }
  EXPECT_EQ("2027-01-31", DateToIso(DateOf(2027, 1, 31)));
  EXPECT_EQ("0001-01-01", DateToIso(1));
  // "No date" is written as the single character "0" and reads back as 0; "00" is refused in the
  // next test.
  EXPECT_EQ("0", DateToIso(0));
  int32_t date = 5;
  ASSERT_TRUE(DateFromIso("0", date));
  EXPECT_EQ(0, date);
}

// Two kinds of refusal are kept apart: "not a date" for text of the wrong shape, such as a
// one-digit month or a trailing blank, and "no such date" for the right shape with impossible
// values, such as February 30.
TEST(IsoDates, Refusals) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "not a date"},           {"2027-1-31", "not a date"},  {"2027/01/31", "not a date"},
      {"27-01-31", "not a date"},   {"2027-01-31 ", "not a date"}, {"+027-01-31", "not a date"},
      {"2027-02-30", "no such date"}, {"2027-13-01", "no such date"}, {"0000-01-01", "no such date"},
      {"00", "not a date"},
  };
  for (const auto& c : cases) {
    int32_t date = 7;
    std::string error;
    EXPECT_FALSE(DateFromIso(c.text, date, &error)) << c.text;
    EXPECT_EQ(0u, error.find(c.error)) << c.text << ": " << error;
    EXPECT_EQ(7, date) << c.text;
  }
}

// Two-digit years from 69 on belong to the 1900s and those up to 68 to the 2000s. Without slashes
// exactly six digits are needed, and a blank field or one holding only its slashes is accepted as
// no date.
TEST(TypedDates, Table) {
  struct Case {
    const char* typed;
    bool ok;
    int y, m, d;  // 0 0 0: no date
  } cases[] = {
      {"03/05/27", true, 2027, 3, 5},     {"030527", true, 2027, 3, 5},
      {"03/05/2027", true, 2027, 3, 5},   {"3/5/27", true, 2027, 3, 5},
      {" 12/31/99 ", true, 1999, 12, 31}, {"01/01/68", true, 2068, 1, 1},
      {"01/01/69", true, 1969, 1, 1},     {"02/29/00", true, 2000, 2, 29},
      {"02/29/1900", false, 0, 0, 0},     {"02/30/24", false, 0, 0, 0},
      {"13/01/27", false, 0, 0, 0},       {"00/10/27", false, 0, 0, 0},
      {"", true, 0, 0, 0},                {"   ", true, 0, 0, 0},
      {"  /  /  ", true, 0, 0, 0},        {"0305270", false, 0, 0, 0},
      {"03/05/027", false, 0, 0, 0},      {"03-05-27", false, 0, 0, 0},
      {"3/5", false, 0, 0, 0},            {"a3/05/27", false, 0, 0, 0},
      {"003/05/27", false, 0, 0, 0},      {"03/05/27/", false, 0, 0, 0},
      {"03 0527", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t date = 42;
    EXPECT_EQ(c.ok, ParseTypedDate(c.typed, date)) << "'" << c.typed << "'";
    // A refused text must leave the 42 in place, an accepted blank gives 0, and anything else
    // gives the day number of the listed parts.
    int32_t want = !c.ok ? 42 : c.y == 0 ? 0 : DateOf(c.y, c.m, c.d);
    EXPECT_EQ(want, date) << "'" << c.typed << "'";
  }
}

TEST(TypedDates, WhatDateToStrWritesReadsBack) {
  // These hundred years are the ones a two-digit year can name without ambiguity; outside them the
  // round trip would land in another century. The step of 37 days varies day and month while
  // keeping the loop short.
  for (int32_t date = DateOf(1969, 1, 1); date <= DateOf(2068, 12, 31); date += 37) {
    int32_t back = 0;
    ASSERT_TRUE(ParseTypedDate(DateText(date), back)) << DateText(date);
    EXPECT_EQ(date, back) << DateText(date);
  }
}

// Builds a function 1 request without running it. Pass either the parts with date 0, or a date
// with zero parts. The checks are EXPECT because ASSERT cannot be used in a function that returns
// a value.
DateRequest Request(int y, int m, int d, int32_t date = 0) {
  DateRequest r;
  std::memset(&r, 0x5A, sizeof r);
  EXPECT_EQ(kStatusBadArgument, DateCalc(r));  // function 0x5A: refused
  r.Function = 0;
  EXPECT_EQ(kStatusOk, DateCalc(r));
  // The clear also zeroed Function, so it has to be set again after it.
  r.Function = 1;
  r.Year = static_cast<int16_t>(y);
  r.Month = static_cast<int16_t>(m);
  r.Day = static_cast<int16_t>(d);
  r.Date = date;
  return r;
}

TEST(DateCalc, ClearIsZeroBytes) {
  DateRequest r;
  std::memset(&r, 0x5A, sizeof r);
  r.Function = 0;
  EXPECT_EQ(kStatusOk, DateCalc(r));
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&r);
  // Looking at raw bytes covers any padding between fields as well, so a cleared request can be
  // compared or stored as a block.
  for (size_t i = 0; i < sizeof r; ++i) EXPECT_EQ(0, bytes[i]) << i;
  r.Function = 2;
  EXPECT_EQ(kStatusBadArgument, DateCalc(r));
}

TEST(DateCalc, CompletesFromTheDateOrFromItsParts) {
  // From a date: all fields.
  DateRequest r = Request(0, 0, 0, DateOf(2024, 2, 10));
  ASSERT_EQ(kStatusOk, DateCalc(r));
  EXPECT_EQ(2024, r.Year);
  EXPECT_EQ(2, r.Month);
  EXPECT_EQ(10, r.Day);
  EXPECT_EQ(29, r.MonthDays);
  EXPECT_EQ(1, r.LeapYear);
  // 31 days of January plus 10.
  EXPECT_EQ(41, r.YearDay);
  EXPECT_EQ(6, r.WeekDay);  // a Saturday

  // From year, month, day.
  struct Case {
    int y, m, d;
    Status status;
    int monthDays;
    int32_t date;
  } cases[] = {
      {2027, 1, 31, kStatusOk, 31, DateOf(2027, 1, 31)},
      {2027, 2, 28, kStatusOk, 28, DateOf(2027, 2, 28)},
      {2027, 2, 31, kStatusOk, 28, 0},  // past the month's end: only its length
      {2024, 2, 30, kStatusOk, 29, 0},
      {2027, 4, 31, kStatusOk, 30, 0},
      {2027, 13, 1, kStatusBadArgument, 0, 0},
      {2027, 2, 32, kStatusBadArgument, 0, 0},
      {2027, 2, 0, kStatusBadArgument, 0, 0},
      {0, 2, 1, kStatusBadArgument, 0, 0},
  };
  for (const auto& c : cases) {
    DateRequest q = Request(c.y, c.m, c.d);
    EXPECT_EQ(c.status, DateCalc(q)) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(c.monthDays, q.MonthDays) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(c.date, q.Date) << c.y << "-" << c.m << "-" << c.d;
  }

  DateRequest bad = Request(0, 0, 0, -3);
  EXPECT_EQ(kStatusBadArgument, DateCalc(bad));
}

// Due dates as the payment terms compute them: "E" is the last day of the base month, and
// "M" moves to the next month after asking for its length with the base day.
TEST(DateCalc, TermsArithmetic) {
  DateRequest r = Request(0, 0, 0, DateOf(2027, 2, 10));
  ASSERT_EQ(kStatusOk, DateCalc(r));
  // The first call's MonthDays, 28, becomes the day of the second request, which gives the last
  // day of the base month.
  DateRequest e = Request(r.Year, r.Month, r.MonthDays);
  ASSERT_EQ(kStatusOk, DateCalc(e));
  EXPECT_EQ(DateOf(2027, 2, 28), e.Date);

  DateRequest jan31 = Request(0, 0, 0, DateOf(2027, 1, 31));
  ASSERT_EQ(kStatusOk, DateCalc(jan31));
  // Asks for February with day 31. There is no such date, yet the call succeeds and supplies the
  // length 28 that the terms need.
  DateRequest feb = Request(2027, 2, jan31.Day);
  ASSERT_EQ(kStatusOk, DateCalc(feb));
  EXPECT_EQ(28, feb.MonthDays);
  // Day numbers add across month ends: 21 days reach January 31 and 9 more reach February 9.
  EXPECT_EQ(DateOf(2027, 1, 10) + 30, DateOf(2027, 2, 9));
}

}  // namespace
}  // namespace host
