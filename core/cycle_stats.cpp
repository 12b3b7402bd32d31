#include "core/cycle_stats.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/round_half_even.h"

namespace quindra {
namespace {

std::size_t PredictionCountFor(std::int32_t interval_count) {
  if (interval_count <= 0) return 0;
  if (interval_count <= 2) return 1;
  if (interval_count == 3) return 2;
  return 3;
}

// Intervals are signed: a hand-made file may list a later day before an earlier one.
std::int32_t Difference(DayNumber later, DayNumber earlier) {
  return static_cast<std::int32_t>(later) - static_cast<std::int32_t>(earlier);
}

// Each prediction is measured from the last day; a sum past day 65535 wraps.
void WritePredictions(CycleRecord& record, double average_cycle) {
  const std::int64_t last_day = record.Days.back();
  for (std::size_t k = 1; k <= record.Predictions.size(); ++k) {
    const std::int64_t offset = RoundHalfEven(static_cast<long double>(k) * average_cycle);
    record.Predictions[k - 1] = static_cast<DayNumber>(last_day + offset);
  }
}

// Out-of-range intervals still count in the deviation. The sum is rounded to a double after
// every addition, which the last digits of the deviation depend on.
void CheckIntervals(const CycleRecord& record, CycleStats& stats) {
  const long double average = stats.AverageCycle;
  double sum = 0.0;
  for (std::size_t i = 1; i < record.Days.size(); ++i) {
    const std::int32_t interval = Difference(record.Days[i], record.Days[i - 1]);
    const long double difference = interval - average;
    if (!IsPlausibleInterval(interval)) {
      stats.IntervalCount = -1;
      if (std::fabs(difference) >= std::fabs(stats.ReferenceInterval - average)) {
        stats.ReferenceInterval = interval;
      }
    }
    sum = static_cast<double>(sum + difference * difference);
  }
  const long double intervals = static_cast<long double>(record.Days.size() - 1);
  stats.Deviation = static_cast<double>(std::sqrt(sum / intervals));
}

}  // namespace

void RecomputeCycleStats(CycleRecord& record, CycleStats& stats) {
  stats = CycleStats{};
  stats.IntervalCount = static_cast<std::int32_t>(record.Days.size()) - 1;
  record.Predictions.assign(PredictionCountFor(stats.IntervalCount), 0);
  if (stats.IntervalCount <= 0) return;

  const long double span = Difference(record.Days.back(), record.Days.front());
  stats.AverageCycle = static_cast<double>(span / stats.IntervalCount);
  WritePredictions(record, stats.AverageCycle);
  stats.ReferenceInterval = static_cast<std::int32_t>(RoundHalfEven(stats.AverageCycle));
  CheckIntervals(record, stats);
}

}  // namespace quindra
