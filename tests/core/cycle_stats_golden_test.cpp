// The statistics must come out bit for bit the same on every CPU: golden values computed with
// the x87's native 80-bit arithmetic, and, where long double is that format, a comparison
// with a straightforward long double version on many random calendars.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "core/cycle_stats.h"

namespace quindra {
namespace {

// Days from a fixed generator (std::mt19937 is specified exactly, unlike the distributions):
// `count` days starting at `first`, each step between `low` and `high`, possibly negative.
std::vector<DayNumber> GeneratedDays(std::size_t count, std::uint32_t seed, int first, int low,
                                     int high) {
  std::mt19937 rng(seed);
  std::vector<DayNumber> days;
  int day = first;
  for (std::size_t i = 0; i < count; ++i) {
    days.push_back(static_cast<DayNumber>(day));
    day += low + static_cast<int>(rng() % static_cast<std::uint32_t>(high - low + 1));
  }
  return days;
}

struct Result {
  std::int32_t interval_count;
  double average;
  double deviation;
  std::int32_t reference_interval;
  std::vector<DayNumber> predictions;
};

Result Recompute(const std::vector<DayNumber>& days) {
  CycleRecord record;
  record.FirstDays = days;
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return {stats.IntervalCount, stats.AverageCycle, stats.Deviation, stats.ReferenceInterval,
          record.Predictions};
}

void ExpectResult(const Result& actual, const Result& expected) {
  EXPECT_EQ(actual.interval_count, expected.interval_count);
  EXPECT_EQ(actual.average, expected.average) << std::hexfloat << actual.average;
  EXPECT_EQ(actual.deviation, expected.deviation) << std::hexfloat << actual.deviation;
  EXPECT_EQ(actual.reference_interval, expected.reference_interval);
  EXPECT_EQ(actual.predictions, expected.predictions);
}

// The statistics written plainly in x87 long double, as they were before the emulation.
Result NativeRecompute(const std::vector<DayNumber>& days) {
  Result r{static_cast<std::int32_t>(days.size()) - 1, 28.0, 0.0, 28, {}};
  if (r.interval_count <= 0) return r;
  const auto at = [&](std::size_t i) { return static_cast<std::int32_t>(days[i]); };
  const long double span = at(days.size() - 1) - at(0);
  r.average = static_cast<double>(span / r.interval_count);
  const std::size_t predictions = r.interval_count <= 2 ? 1 : r.interval_count == 3 ? 2 : 3;
  for (std::size_t k = 1; k <= predictions; ++k) {
    const std::int64_t offset = std::llrint(static_cast<long double>(k) * r.average);
    r.predictions.push_back(static_cast<DayNumber>(at(days.size() - 1) + offset));
  }
  r.reference_interval = static_cast<std::int32_t>(std::llrint(r.average));
  const long double average = r.average;
  double sum = 0.0;
  for (std::size_t i = 1; i < days.size(); ++i) {
    const std::int32_t interval = at(i) - at(i - 1);
    const long double difference = interval - average;
    if (interval < 15 || interval > 45) {
      r.interval_count = -1;
      if (std::fabs(difference) >= std::fabs(r.reference_interval - average)) {
        r.reference_interval = interval;
      }
    }
    sum = static_cast<double>(sum + difference * difference);
  }
  r.deviation = static_cast<double>(std::sqrt(sum / static_cast<long double>(days.size() - 1)));
  return r;
}

TEST(CycleStatsGoldenTest, AgreesWithNativeExtendedPrecision) {
  if constexpr (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "no native 80-bit long double to compare";
  }
  std::mt19937 rng(7);
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    const std::size_t count = 1 + rng() % 600;
    const int spread = static_cast<int>(1 + rng() % 3000);
    const int low = static_cast<int>(rng() % 2) == 0 ? 14 : -spread;
    const auto days =
        GeneratedDays(count, seed, static_cast<int>(rng() % 65536), low, low + spread);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ExpectResult(Recompute(days), NativeRecompute(days));
    if (HasFailure()) return;
  }
}

// Computed with long double on x86-64; awkward on purpose: days out of order, the whole day
// range, averages that are not dyadic, thousands of days.
TEST(CycleStatsGoldenTest, SameBitsOnEveryCpu) {
  const struct {
    const char* name;
    std::vector<DayNumber> days;
    Result expected;
  } cases[] = {
      {"unsorted",
       {40000, 40056, 40028, 40030, 40100, 39990},
       {-1, -0x1p+1, 0x1.02a2ecb4c508cp+6, -110, {39988, 39986, 39984}}},
      {"the whole day range", {0, 65535}, {-1, 0x1.fffep+15, 0x0p+0, 65535, {65534}}},
      {"back and forth",
       {65535, 0, 65535, 1},
       {-1, -0x1.5552aaaaaaaabp+14, 0x1.e2b5827a478fep+15, 65535, {43692, 21848}}},
      {"a third of a day",
       {1000, 1000, 1000, 1001},
       {-1, 0x1.5555555555555p-2, 0x1.e2b7dddfefa66p-2, 1, {1001, 1002}}},
      {"thirds",
       {40000, 40028, 40057, 40085},
       {3, 0x1.c555555555555p+4, 0x1.e2b7dddfefa66p-2, 28, {40113, 40142}}},
      {"sevenths",
       {40000, 40029, 40058, 40086, 40115, 40144, 40172, 40201},
       {7, 0x1.cb6db6db6db6ep+4, 0x1.ce98967d4faa8p-2, 29, {40230, 40258, 40287}}},
      {"rarely a day",
       GeneratedDays(2001, 1, 30000, 0, 1),
       {-1, 0x1.f333333333333p-2, 0x1.ffd70899e0e2ep-2, 1, {30975, 30976, 30976}}},
      {"500 plausible days",
       GeneratedDays(500, 11, 20000, 20, 40),
       {499, 0x1.e314020d56b39p+4, 0x1.7f131fa2e1d35p+2, 30, {35096, 35126, 35157}}},
      {"1500 days both ways",
       GeneratedDays(1500, 12, 30000, -3000, 3000),
       {-1, -0x1.0514aa18ef17cp+4, 0x1.8a79839de53ep+13, 65140, {5524, 5507, 5491}}},
      {"huge steps",
       GeneratedDays(300, 13, 0, -65535, 65535),
       {-1, 0x1.d3aa619af84b6p+5, 0x1.8f117596759b1p+14, 63349, {17537, 17596, 17654}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectResult(Recompute(c.days), c.expected);
  }
}

}  // namespace
}  // namespace quindra
