/*
 * Checks RecomputeCycleStats on small histories that can be worked by hand. ExpectStats turns
 * offsets into day numbers, runs the recomputation over stale results and compares statistics,
 * predictions and the input. Intervals are differences between neighbours in stored order, so
 * unsorted days give negative ones. The average is the last day minus the first, divided by the
 * number of intervals, and predictions count on from the last stored day.
 */
#include "core/cycle_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quindra {
namespace {

constexpr int kFirst = 40000;

// interval_count is -1 without days or once an interval lies outside 15 to 45. In the latter case
// reference_interval is the out-of-range interval farthest from the average: 28, 50, 27 average
// 35, so it is 50.
struct StatsCase {
  const char* name;
  std::vector<int> days;  // offsets from kFirst, in stored order
  std::int32_t interval_count;
  double average;
  std::vector<int> predictions;  // offsets from kFirst
  std::int32_t reference_interval;
  double deviation;
};

std::vector<DayNumber> ToDays(const std::vector<int>& offsets) {
  std::vector<DayNumber> days;
  for (int offset : offsets) days.push_back(static_cast<DayNumber>(kFirst + offset));
  return days;
}

void ExpectStats(const StatsCase& c) {
  SCOPED_TRACE(c.name);
  CycleRecord record;
  record.FirstDays = ToDays(c.days);
  record.Predictions = {1, 2, 3};  // stale values the recomputation must replace
  // Implausible starting values make a field that the recomputation leaves alone fail its check.
  CycleStats stats{-1.0, -1.0, 99, 99};
  RecomputeCycleStats(record, stats);
  EXPECT_EQ(stats.IntervalCount, c.interval_count);
  EXPECT_DOUBLE_EQ(stats.AverageCycle, c.average);
  EXPECT_EQ(record.Predictions, ToDays(c.predictions));
  EXPECT_EQ(stats.ReferenceInterval, c.reference_interval);
  EXPECT_DOUBLE_EQ(stats.Deviation, c.deviation);
  // The stored days must come through unchanged, even when they are out of order or repeated.
  EXPECT_EQ(record.FirstDays, ToDays(c.days));
}

TEST(CycleStatsTest, WorkedExamples) {
  const StatsCase cases[] = {
      {"none", {}, -1, 28.0, {}, 28, 0.0},
      {"one day", {0}, 0, 28.0, {}, 28, 0.0},
      {"one interval", {0, 28}, 1, 28.0, {56}, 28, 0.0},
      // 2 x 28.333... is rounded as 56.666..., not as twice the rounded average.
      {"28, 29, 28", {0, 28, 57, 85}, 3, 85.0 / 3, {113, 142}, 28, std::sqrt(2.0 / 9)},
      // 28.5 and 85.5 both round to the even neighbour.
      {"28, 29, 28, 29", {0, 28, 57, 85, 114}, 4, 28.5, {142, 171, 200}, 28, 0.5},
      {"28, 50, 27", {0, 28, 78, 105}, -1, 35.0, {140, 175}, 50, std::sqrt(338.0 / 3)},
      {"equally far: the later wins", {0, 10, 60}, -1, 30.0, {90}, 50, 20.0},
  };
  for (const StatsCase& c : cases) ExpectStats(c);
}

// "out of order" has intervals 56 and -28 around an average of 28 / 2 = 14. Both are 42 away, so
// the deviation is 42 and the later one, -28, becomes the reference.
TEST(CycleStatsTest, EdgeCases) {
  const StatsCase cases[] = {
      {"15 and 45 pass", {0, 15, 60}, 2, 30.0, {90}, 30, 15.0},
      {"14 and 46 fail", {0, 14, 60}, -1, 30.0, {90}, 46, 16.0},
      {"six days: still three predictions",
       {0, 28, 56, 84, 112, 140},
       5,
       28.0,
       {168, 196, 224},
       28,
       0.0},
      {"out of order", {0, 56, 28}, -1, 14.0, {42}, -28, 42.0},
      {"descending", {56, 28, 0}, -1, -28.0, {-28}, -28, 0.0},
      {"a day stored twice", {0, 28, 28}, -1, 14.0, {42}, 0, 14.0},
  };
  for (const StatsCase& c : cases) ExpectStats(c);
}

// The intervals 26, 30, 26, 30 each miss 28 by 2, so the squares sum to 16; divided by four
// intervals, not three, the root is exactly 2.
TEST(CycleStatsTest, AlternatingIntervalsGiveADeviationOfExactlyTwo) {
  CycleRecord record;
  record.FirstDays = ToDays({0, 26, 56, 82, 112});
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  EXPECT_EQ(stats.AverageCycle, 28.0);
  EXPECT_EQ(stats.Deviation, 2.0);
  EXPECT_EQ(record.Predictions, ToDays({140, 168, 196}));
}

// 65535 + 28 = 65563, which wraps at 65536 to 27. The stored days do not wrap, so the intervals
// stay 28.
TEST(CycleStatsTest, PredictionsWrapPastTheLastDayNumber) {
  CycleRecord record;
  record.FirstDays = {65423, 65451, 65479, 65507, 65535};
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  EXPECT_EQ(record.Predictions, (std::vector<DayNumber>{27, 55, 83}));
  EXPECT_EQ(stats.IntervalCount, 4);
}

}  // namespace
}  // namespace quindra
