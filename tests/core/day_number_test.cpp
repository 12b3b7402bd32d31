/*
 * Checks the conversion between day counts and civil dates in both directions. Fixed pairs tie the
 * count to the calendar, with 0 on 30 December 1899, and a sweep then shows that the two functions
 * undo each other.
 */
#include "core/day_number.h"

#include <gtest/gtest.h>

namespace quindra {
namespace {

struct DateCase {
  DayCount32 day;
  int year;
  unsigned month;
  unsigned day_of_month;
};

// Includes 1900 (no leap year), 2000 (a leap year) and days on both sides of the 16-bit range.
constexpr DateCase kDateCases[] = {
    {-1, 1899, 12, 29},  {0, 1899, 12, 30},   {2, 1900, 1, 1},      {60, 1900, 2, 28},
    {61, 1900, 3, 1},    {36526, 2000, 1, 1}, {36585, 2000, 2, 29}, {36586, 2000, 3, 1},
    {65535, 2079, 6, 4}, {65536, 2079, 6, 5}, {65800, 2080, 2, 24},
};

TEST(DayNumberTest, ConvertsBothWays) {
  for (const DateCase& c : kDateCases) {
    SCOPED_TRACE(c.day);
    const CivilDate date = ToCivilDate(c.day);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day_of_month);
    EXPECT_EQ(FromCivilDate(c.year, c.month, c.day_of_month), c.day);
  }
}

TEST(DayNumberTest, RoundTripsEveryDayOfTheRange) {
  // The signed 32-bit type lets the sweep start below zero and pass 65535. ASSERT stops at the
  // first wrong day.
  for (DayCount32 day = -400; day <= 70000; ++day) {
    const CivilDate date = ToCivilDate(day);
    ASSERT_EQ(FromCivilDate(date.year, date.month, date.day), day);
  }
}

}  // namespace
}  // namespace quindra
