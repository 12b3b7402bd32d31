/*
 * Checks the arithmetic and wording of pregnancy dating, with all dates counted from one last
 * first day. The tests cover the gestational age, the due date and the average cycle that may
 * adjust it, the span of days in which a pregnancy is considered possible, and the Slovenian forms
 * for weeks and days.
 */
#include "core/pregnancy_dating.h"

#include <gtest/gtest.h>

#include <utility>

namespace quindra {
namespace {

// 4 March 2026, a Wednesday.
const DayCount32 kLast = FromCivilDate(2026, 3, 4);

TEST(PregnancyDatingTest, GestationalAgeCountsFromTheLastFirstDay) {
  const std::pair<int, GestationalAge> cases[] = {
      {0, {0, 0}}, {6, {0, 6}}, {7, {1, 0}}, {41, {5, 6}}, {280, {40, 0}}, {289, {41, 2}},
  };
  // Whole weeks and the days left over: 289 is 41 * 7 + 2.
  for (const auto& [days, age] : cases) EXPECT_EQ(GestationalAgeOn(kLast, kLast + days), age);
}

// Worked by hand: 4 March 2026 + 280 days is 9 December 2026; a cycle longer than 28 days
// moves the date later by the difference, a shorter one earlier.
TEST(PregnancyDatingTest, NaegelesRuleAdjustedForTheAverageCycle) {
  EXPECT_EQ(NaegeleDueDate(kLast, 28.0), FromCivilDate(2026, 12, 9));
  EXPECT_EQ(NaegeleDueDate(kLast, 31.0), FromCivilDate(2026, 12, 12));
  EXPECT_EQ(NaegeleDueDate(kLast, 24.0), FromCivilDate(2026, 12, 5));
  EXPECT_EQ(NaegeleDueDate(kLast, 28.0 + 1.0 / 3.0), FromCivilDate(2026, 12, 9));
  // Half days round to even, as every rounding of the program does.
  EXPECT_EQ(NaegeleDueDate(kLast, 28.5), kLast + 280);
  // The 1.5 days beyond 28 round to 2, giving 282.
  EXPECT_EQ(NaegeleDueDate(kLast, 29.5), kLast + 282);
}

TEST(PregnancyDatingTest, OnlyPlausibleCyclesAdjustTheRule) {
  CycleStats stats;
  stats.AverageCycle = 31.0;
  stats.IntervalCount = 3;
  EXPECT_EQ(AdjustingAverage(stats), 31.0);
  // The average is still 31.0 here and below, so the interval count alone decides whether it is
  // used.
  stats.IntervalCount = 0;  // one first day
  EXPECT_EQ(AdjustingAverage(stats), std::nullopt);
  stats.IntervalCount = -1;  // an implausible cycle
  EXPECT_EQ(AdjustingAverage(stats), std::nullopt);
}

TEST(PregnancyDatingTest, APregnancyIsPossibleOnceTheNextFirstDayIsOverdue) {
  const PredictedWindow expected{static_cast<DayNumber>(kLast), static_cast<DayNumber>(kLast + 28),
                                 1};
  // The predicted day 28 plus the window's one day; day 30 is the first overdue one, and day 299
  // is still accepted.
  const DayCount32 latest = kLast + 29;
  EXPECT_FALSE(PregnancyPossible(expected, latest));
  EXPECT_TRUE(PregnancyPossible(expected, latest + 1));
  EXPECT_TRUE(PregnancyPossible(expected, kLast + 299));
  EXPECT_FALSE(PregnancyPossible(expected, kLast + 300));
}

TEST(PregnancyDatingTest, WeeksAgreeWithTheirNumber) {
  const std::pair<int, const char*> forms[] = {
      {0, "0 tednov"}, {1, "1 teden"},    {2, "2 tedna"},    {3, "3 tedni"},     {4, "4 tedni"},
      {5, "5 tednov"}, {11, "11 tednov"}, {41, "41 tednov"}, {101, "101 teden"}, {102, "102 tedna"},
  };
  // The form follows the last two digits: 101 goes like 1 and 102 like 2, but 11 does not go like
  // 1.
  for (const auto& [weeks, text] : forms) EXPECT_EQ(WeekCountText(weeks), text);
  EXPECT_EQ(GestationalAgeText({41, 2}), "41 tednov in 2 dneva (41 + 2)");
  EXPECT_EQ(GestationalAgeText({1, 1}), "1 teden in 1 dan (1 + 1)");
  EXPECT_EQ(GestationalAgeText({6, 0}), "6 tednov in 0 dni (6 + 0)");
}

}  // namespace
}  // namespace quindra
