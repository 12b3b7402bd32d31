#include "core/last_year_summary.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cycle_stats.h"

namespace quindra {
namespace {

const DayNumber kFirst = static_cast<DayNumber>(FromCivilDate(2020, 1, 6));

CycleSummary SummaryOf(const std::vector<int>& offsets) {
  CycleRecord record;
  for (int offset : offsets) record.FirstDays.push_back(static_cast<DayNumber>(kFirst + offset));
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return SummarizeCycles(record, stats);
}

TEST(LastYearSummaryTest, ACycleCountsWhenItStartsWithin365DaysBeforeTheDay) {
  const CycleSpan cycle{kFirst, static_cast<DayNumber>(kFirst + 28), 28};
  EXPECT_TRUE(StartsInLastYear(cycle, kFirst));
  EXPECT_TRUE(StartsInLastYear(cycle, kFirst + 365));
  EXPECT_FALSE(StartsInLastYear(cycle, kFirst + 366));
  EXPECT_FALSE(StartsInLastYear(cycle, kFirst - 1));  // not yet begun
}

// Years of 35-day cycles, then a year of 28-day ones: the last year's numbers are those of the
// 28-day cycles alone, while all of them mix both.
TEST(LastYearSummaryTest, TheLastYearHasItsOwnNumbers) {
  std::vector<int> days;
  for (int i = 0; i <= 30; ++i) days.push_back(i * 35);
  for (int i = 1; i <= 14; ++i) days.push_back(30 * 35 + i * 28);
  const CycleSummary all = SummaryOf(days);
  const DayCount32 today = kFirst + days.back() + 10;
  const CycleSummary year = SummarizeLastYear(all, today);
  // Ten days after the last first day the year goes back to the third 28-day cycle: from there
  // on 12 whole cycles.
  EXPECT_EQ(year.CycleCount(), 12u);
  EXPECT_EQ(year.AverageText, "28.0");
  EXPECT_EQ(year.DeviationText, "0.00");
  EXPECT_EQ(year.Shortest, 28);
  EXPECT_EQ(year.Longest, 28);
  EXPECT_EQ(year.Median, 28.0);
  EXPECT_EQ(year.Next, std::nullopt);
  EXPECT_EQ(year.Cycles.back(), all.Cycles.back());
  EXPECT_EQ(all.Longest, 35);
}

// A year that holds every cycle gives the very texts of the whole history, irregular lengths
// and an implausible one included.
TEST(LastYearSummaryTest, AYearWithEveryCycleAgreesWithAllOfThem) {
  const CycleSummary all = SummaryOf({0, 26, 57, 83, 133, 160});
  const CycleSummary year = SummarizeLastYear(all, kFirst + 170);
  EXPECT_EQ(year.Cycles, all.Cycles);
  EXPECT_EQ(year.AverageText, all.AverageText);
  EXPECT_EQ(year.DeviationText, all.DeviationText);
  EXPECT_EQ(year.Median, all.Median);
  EXPECT_EQ(year.ImplausibleCount(), 1u);
  // A year without a cycle has nothing to count.
  const CycleSummary empty = SummarizeLastYear(all, kFirst + 160 + 400);
  EXPECT_EQ(empty.CycleCount(), 0u);
  EXPECT_EQ(empty.AverageText, "");
  EXPECT_EQ(empty.Shortest, std::nullopt);
}

}  // namespace
}  // namespace quindra
