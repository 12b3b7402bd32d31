#include "core/cycle_forecast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>

#include "core/cycle_stats.h"
#include "core/student_t_quantiles.h"

namespace quindra {
namespace {

constexpr DayNumber kStart = 46000;  // 9 December 2025
// One cycle in two hundred is very long (12 to 70 days past her usual one).
constexpr double kLongCycleShare = 0.005;

CycleRecord RecordOf(const std::vector<std::int32_t>& lengths, DayNumber first = kStart) {
  CycleRecord record;
  record.FirstDays.push_back(first);
  for (std::int32_t length : lengths)
    record.FirstDays.push_back(static_cast<DayNumber>(record.FirstDays.back() + length));
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return record;
}

DayCount32 LastDay(const CycleRecord& record) { return record.FirstDays.back(); }

TEST(CycleForecastTest, AlikeCyclesLeanOnTheTypicalSpreadAndNeverGiveAZeroWidth) {
  const CycleRecord record = RecordOf({28, 28, 28, 28, 28});
  const CycleForecast forecast = ForecastNextFirstDay(record, LastDay(record));
  EXPECT_EQ(forecast.CycleCount, 5u);
  EXPECT_EQ(forecast.UsedCycles, 5u);
  EXPECT_TRUE(forecast.LeansOnPrior);
  EXPECT_EQ(forecast.Predicted, LastDay(record) + 28);
  // Spread sqrt(2 * 2.5² / 6 * 1.2) with t quantiles of 6 degrees: 2.28 and 3.07 days.
  EXPECT_EQ(forecast.Window80, (DayRange{LastDay(record) + 26, LastDay(record) + 30}));
  EXPECT_EQ(forecast.Window90, (DayRange{LastDay(record) + 25, LastDay(record) + 31}));
  EXPECT_FALSE(forecast.PredictedOutsideWindow80());
  EXPECT_FALSE(forecast.Late);
}

TEST(CycleForecastTest, WithoutAPlausibleCycleThereIsNoWindow) {
  const struct {
    const char* name;
    std::vector<std::int32_t> lengths;
    std::size_t set_aside;
  } cases[] = {{"one day", {}, 0}, {"implausible only", {60, 10}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CycleRecord record = RecordOf(c.lengths);
    const CycleForecast forecast = ForecastNextFirstDay(record, LastDay(record));
    EXPECT_FALSE(forecast.Window80);
    EXPECT_FALSE(forecast.Window90);
    EXPECT_EQ(forecast.SetAside.size(), c.set_aside);
  }
}

TEST(CycleForecastTest, ACycleLikeTwoIsHintedAndSetAsideAnImplausibleOneOnlySetAside) {
  const CycleRecord record = RecordOf({28, 29, 27, 28, 56, 28, 29, 100, 28});
  const CycleForecast forecast = ForecastNextFirstDay(record, LastDay(record));
  const DayNumber long_first = record.FirstDays[4];
  ASSERT_EQ(forecast.Hints.size(), 1u);
  EXPECT_EQ(forecast.Hints[0].Cycle.FirstDay, long_first);
  EXPECT_EQ(forecast.Hints[0].LikelyDays, std::vector<DayCount32>{long_first + 28});
  ASSERT_EQ(forecast.SetAside.size(), 2u);
  EXPECT_EQ(forecast.SetAside[0].Reason, SetAsideReason::kLooksLikeMissedFirstDay);
  EXPECT_EQ(forecast.SetAside[1].Cycle.Length, 100);
  EXPECT_EQ(forecast.SetAside[1].Reason, SetAsideReason::kImplausibleLength);
  EXPECT_EQ(forecast.UsedCycles, 7u);
  EXPECT_EQ(forecast.CycleCount, 9u);
  // The grid's average takes the set-aside cycles in and lands past the window.
  EXPECT_TRUE(forecast.PredictedOutsideWindow80());
}

// Late: the windows are those of the days still to come, wherever today is.
TEST(CycleForecastTest, ALateCycleNeverGetsWindowsInThePast) {
  const CycleRecord record = RecordOf({27, 29, 28, 30, 26, 28});
  for (DayCount32 after = 0; after <= 120; ++after) {
    SCOPED_TRACE(after);
    const DayCount32 today = LastDay(record) + after;
    const CycleForecast forecast = ForecastNextFirstDay(record, today);
    ASSERT_TRUE(forecast.Window80 && forecast.Window90);
    EXPECT_GE(forecast.Window80->First, today);
    EXPECT_GE(forecast.Window90->First, today);
    EXPECT_GE(forecast.Window80->First, forecast.Window90->First);
    EXPECT_LE(forecast.Window80->Last, forecast.Window90->Last);
    EXPECT_EQ(forecast.DaysLate, std::max(0, after - 28));
    EXPECT_EQ(forecast.Late, after > 28);
  }
  const CycleForecast far = ForecastNextFirstDay(record, LastDay(record) + 60);
  EXPECT_EQ(far.Window80->First, LastDay(record) + 60);
}

// Exactly as she would have seen it: 28, 28, 28 then 34 and 22; the second prediction rounds
// an average of 29.5 to 30 (ties to even).
TEST(CycleForecastTest, TrackRecordReplaysTheGridsPredictionsOfEachMoment) {
  const struct {
    const char* name;
    std::vector<std::int32_t> lengths;
    TrackRecord expected;
  } cases[] = {
      {"three cycles: nothing to replay", {28, 28, 28}, {0, 0, 0, 0}},
      {"alike", {28, 28, 28, 28, 28}, {2, 0, 2, 2}},
      {"off", {28, 28, 28, 34, 22}, {2, 6 + 8, 0, 0}},
      {"every cycle counts", {28, 28, 28, 60, 28}, {2, 32 + 8, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CycleRecord record = RecordOf(c.lengths);
    const TrackRecord got = ForecastNextFirstDay(record, LastDay(record)).Record;
    EXPECT_EQ(got.Predictions, c.expected.Predictions);
    EXPECT_EQ(got.AbsoluteErrorSum, c.expected.AbsoluteErrorSum);
    EXPECT_EQ(got.WithinTwoDays, c.expected.WithinTwoDays);
    EXPECT_EQ(got.InsideWindow80, c.expected.InsideWindow80);
  }
}

TEST(CycleForecastTest, SampleDeviationDividesByCyclesLessOne) {
  EXPECT_FALSE(SampleDeviation({kStart}));
  EXPECT_FALSE(SampleDeviation({kStart, kStart + 28}));
  EXPECT_DOUBLE_EQ(*SampleDeviation(RecordOf({26, 30, 26, 30}).FirstDays), std::sqrt(16.0 / 3.0));
}

// Women whose cycles follow published figures (mean 29.3 days, most varying by two to four
// days), with heavy tails, a few very long cycles and, where asked, first days she forgot.
class SyntheticWoman {
 public:
  explicit SyntheticWoman(std::mt19937_64& random) : random_(random) {
    mean_ = std::clamp(std::normal_distribution<double>(29.3, 2.0)(random_), 23.0, 36.0);
    spread_ = std::clamp(std::exp(std::normal_distribution<double>(std::log(2.2), 0.45)(random_)),
                         1.0, 8.0);
  }

  // A cycle length as her body makes it.
  std::int32_t NextCycle() {
    if (std::uniform_real_distribution<double>(0, 1)(random_) < kLongCycleShare)
      return static_cast<std::int32_t>(mean_ +
                                       std::uniform_real_distribution<double>(12, 70)(random_));
    // Student t with 3 degrees of freedom, scaled to her spread (its variance is 3).
    const double t = std::student_t_distribution<double>(3)(random_) / std::sqrt(3.0);
    return std::max(18, static_cast<std::int32_t>(std::lround(mean_ + spread_ * t)));
  }

  // The first days she would have marked for `cycles` cycles, missing each with `forget`.
  std::vector<DayNumber> FirstDays(std::size_t cycles, double forget) {
    std::vector<DayNumber> days{kStart};
    DayNumber day = kStart;
    for (std::size_t i = 0; i < cycles; ++i) {
      day = static_cast<DayNumber>(day + NextCycle());
      if (i + 1 < cycles && std::uniform_real_distribution<double>(0, 1)(random_) < forget)
        continue;
      days.push_back(day);
    }
    return days;
  }

 private:
  std::mt19937_64& random_;
  double mean_ = 29.3;
  double spread_ = 2.5;
};

CycleRecord Recomputed(std::vector<DayNumber> days) {
  CycleRecord record;
  record.FirstDays = std::move(days);
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return record;
}

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The textbook interval on the same cycles: Student t on the sample deviation, widened by
// sqrt(1 + 1/n), as whole days.
double BaselineWidth(const std::vector<DayNumber>& days, const std::array<double, 60>& table) {
  std::vector<double> lengths;
  for (std::size_t i = 1; i < days.size(); ++i) {
    const std::int32_t length = std::int32_t{days[i]} - std::int32_t{days[i - 1]};
    if (IsPlausibleInterval(length)) lengths.push_back(length);
  }
  const double n = static_cast<double>(lengths.size());
  double mean = 0;
  for (double length : lengths) mean += length / n;
  double squares = 0;
  for (double length : lengths) squares += (length - mean) * (length - mean);
  const double half = StudentTQuantile(table, lengths.size() - 1) * std::sqrt(squares / (n - 1)) *
                      std::sqrt(1 + 1 / n);
  return std::ceil(mean + half - 1.0) - std::floor(mean - half + 1.0) + 1;
}

// Histories of 4 to 45 cycles with forgotten first days now and then; each forecast made the
// day her last cycle began, against the first day that really came next.
TEST(CycleForecastCohortTest, WindowsHoldWhatTheySayAndAreNoWiderThanTheTextbookInterval) {
  std::mt19937_64 random(20261216);
  std::size_t forecasts = 0, inside80 = 0, inside90 = 0;
  std::vector<double> widths80, widths90, baseline80, baseline90;
  for (int woman = 0; woman < 4000; ++woman) {
    SyntheticWoman her(random);
    const auto cycles = static_cast<std::size_t>(std::uniform_int_distribution<int>(4, 45)(random));
    std::vector<DayNumber> days = her.FirstDays(cycles + 1, 0.03);
    const DayCount32 actual = days.back();
    days.pop_back();
    const CycleRecord record = Recomputed(days);
    const CycleForecast forecast = ForecastNextFirstDay(record, LastDay(record));
    if (!forecast.Window80 || forecast.UsedCycles < 2) continue;
    ++forecasts;
    inside80 += actual >= forecast.Window80->First && actual <= forecast.Window80->Last;
    inside90 += actual >= forecast.Window90->First && actual <= forecast.Window90->Last;
    widths80.push_back(forecast.Window80->Last - forecast.Window80->First + 1);
    widths90.push_back(forecast.Window90->Last - forecast.Window90->First + 1);
    baseline80.push_back(BaselineWidth(days, kStudentT90));
    baseline90.push_back(BaselineWidth(days, kStudentT95));
  }
  ASSERT_GT(forecasts, 3800u);
  const double coverage80 = static_cast<double>(inside80) / static_cast<double>(forecasts);
  const double coverage90 = static_cast<double>(inside90) / static_cast<double>(forecasts);
  EXPECT_GE(coverage80, 0.77);
  EXPECT_LE(coverage80, 0.83);
  EXPECT_GE(coverage90, 0.87);
  EXPECT_LE(coverage90, 0.93);
  EXPECT_LE(MedianOf(widths80), MedianOf(baseline80));
  EXPECT_LE(MedianOf(widths90), MedianOf(baseline90));
  std::cout << "coverage " << coverage80 << " " << coverage90 << " widths " << MedianOf(widths80)
            << "/" << MedianOf(baseline80) << " " << MedianOf(widths90) << "/"
            << MedianOf(baseline90) << "\n";
}

// A first day dropped at random from a history of at least six cycles is hinted near where it
// was; untouched histories almost never get a hint.
TEST(CycleForecastCohortTest, ForgottenFirstDaysAreHintedAndRegularHistoriesAreLeftAlone) {
  std::mt19937_64 random(31);
  int histories = 0, found = 0, false_hints = 0;
  for (int woman = 0; woman < 3000; ++woman) {
    SyntheticWoman her(random);
    const auto cycles = static_cast<std::size_t>(std::uniform_int_distribution<int>(6, 45)(random));
    std::vector<DayNumber> days = her.FirstDays(cycles, 0.0);
    ++histories;
    const CycleRecord untouched = Recomputed(days);
    if (!ForecastNextFirstDay(untouched, LastDay(untouched)).Hints.empty()) ++false_hints;

    const auto dropped_at = static_cast<std::size_t>(
        std::uniform_int_distribution<std::size_t>(1, days.size() - 2)(random));
    const DayCount32 dropped = days[dropped_at];
    days.erase(days.begin() + static_cast<std::ptrdiff_t>(dropped_at));
    const CycleRecord touched = Recomputed(days);
    for (const MissedFirstDayHint& hint : ForecastNextFirstDay(touched, LastDay(touched)).Hints) {
      if (std::any_of(hint.LikelyDays.begin(), hint.LikelyDays.end(),
                      [&](DayCount32 day) { return std::abs(day - dropped) <= 3; })) {
        ++found;
        break;
      }
    }
  }
  std::cout << "hinted " << found << " false " << false_hints << " of " << histories << "\n";
  EXPECT_GE(found, histories * 80 / 100);
  EXPECT_LE(false_hints, histories * 5 / 100);
}

}  // namespace
}  // namespace quindra
