#include "core/cycle_stats.h"

#include <cstddef>
#include <cstdint>

#include "core/extended_float.h"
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

// Each prediction is measured from the last day; a sum past day 65535 wraps. The product
// k * average is exact in the extended format.
void WritePredictions(CycleRecord& record, double average_cycle) {
  const std::int64_t last_day = record.FirstDays.back();
  for (std::size_t k = 1; k <= record.Predictions.size(); ++k) {
    const std::int64_t offset =
        (ExtendedFloat(static_cast<std::int64_t>(k)) * ExtendedFloat(average_cycle))
            .RoundHalfEven();
    record.Predictions[k - 1] = static_cast<DayNumber>(last_day + offset);
  }
}

// Out-of-range intervals still count in the deviation. The sum is rounded to a double after
// every addition, which the last digits of the deviation depend on; everything else is done
// in the extended format, distances compared exactly.
void CheckIntervals(const CycleRecord& record, CycleStats& stats) {
  const ExtendedFloat average(stats.AverageCycle);
  double sum = 0.0;
  for (std::size_t i = 1; i < record.FirstDays.size(); ++i) {
    const std::int32_t interval = Difference(record.FirstDays[i], record.FirstDays[i - 1]);
    const ExtendedFloat difference = ExtendedFloat(interval) - average;
    if (!IsPlausibleInterval(interval)) {
      stats.IntervalCount = -1;
      if (Abs(difference) >= Abs(ExtendedFloat(stats.ReferenceInterval) - average)) {
        stats.ReferenceInterval = interval;
      }
    }
    sum = (ExtendedFloat(sum) + difference * difference).ToDouble();
  }
  const ExtendedFloat intervals(static_cast<std::int64_t>(record.FirstDays.size() - 1));
  stats.Deviation = Sqrt(ExtendedFloat(sum) / intervals).ToDouble();
}

}  // namespace

void RecomputeCycleStats(CycleRecord& record, CycleStats& stats) {
  stats = CycleStats{};
  stats.IntervalCount = static_cast<std::int32_t>(record.FirstDays.size()) - 1;
  record.Predictions.assign(PredictionCountFor(stats.IntervalCount), 0);
  if (stats.IntervalCount <= 0) return;

  const ExtendedFloat span(Difference(record.FirstDays.back(), record.FirstDays.front()));
  stats.AverageCycle = (span / ExtendedFloat(stats.IntervalCount)).ToDouble();
  WritePredictions(record, stats.AverageCycle);
  stats.ReferenceInterval = static_cast<std::int32_t>(RoundHalfEven(stats.AverageCycle));
  CheckIntervals(record, stats);
}

}  // namespace quindra
