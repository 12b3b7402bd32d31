/*
 * Turns the stored first days and their statistics into the figures of a summary. Neighbouring
 * days become cycles, whose lengths give the shortest, longest and median, while the average,
 * deviation and expected window come from statistics computed beforehand. With fewer than two
 * first days the summary stays at its defaults.
 */
#include "core/cycle_summary.h"

#include <algorithm>

#include "core/round_half_even.h"
#include "core/value_text.h"

namespace quindra {
namespace {

// Days 100, 128 and 157 give cycles of 28 and 29 days; a day stored before its predecessor gives a
// negative length.
std::vector<CycleSpan> CyclesOf(const CycleRecord& record) {
  std::vector<CycleSpan> cycles;
  for (std::size_t i = 1; i < record.FirstDays.size(); ++i) {
    const DayNumber first = record.FirstDays[i - 1];
    const DayNumber next = record.FirstDays[i];
    cycles.push_back({first, next, std::int32_t{next} - std::int32_t{first}});
  }
  return cycles;
}

// Needs at least one length. Lengths 31, 27, 30 and 28 sort to 27, 28, 30, 31, so the median is
// 29.0.
double MedianOf(std::vector<std::int32_t> lengths) {
  std::sort(lengths.begin(), lengths.end());
  const std::size_t middle = lengths.size() / 2;
  if (lengths.size() % 2 == 1) return lengths[middle];
  return (static_cast<double>(lengths[middle - 1]) + lengths[middle]) / 2.0;
}

std::optional<PredictedWindow> NextWindow(const CycleRecord& record, const CycleStats& stats) {
  if (record.Predictions.empty() || record.FirstDays.empty()) return std::nullopt;
  const std::int64_t rounded = RoundHalfEven(static_cast<long double>(stats.Deviation));
  // A deviation of 0.3 rounds to 0 and is raised to 1; the upper bound keeps the narrowing cast in
  // range.
  const auto margin = static_cast<std::int32_t>(std::clamp<std::int64_t>(rounded, 1, 65535));
  return PredictedWindow{record.FirstDays.back(), record.Predictions.front(), margin};
}

}  // namespace

std::size_t CycleSummary::ImplausibleCount() const {
  return static_cast<std::size_t>(std::count_if(
      Cycles.begin(), Cycles.end(), [](const CycleSpan& cycle) { return !cycle.Plausible(); }));
}

CycleSummary SummarizeCycles(const CycleRecord& record, const CycleStats& stats) {
  CycleSummary summary;
  summary.Cycles = CyclesOf(record);
  if (summary.Cycles.empty()) return summary;
  std::vector<std::int32_t> lengths;
  for (const CycleSpan& cycle : summary.Cycles) lengths.push_back(cycle.Length);
  summary.AverageText = AverageText(stats.AverageCycle);
  summary.DeviationText = DeviationText(stats.Deviation);
  summary.Shortest = *std::min_element(lengths.begin(), lengths.end());
  summary.Longest = *std::max_element(lengths.begin(), lengths.end());
  // The lengths are moved away here, so the minimum and maximum have to be read first.
  summary.Median = MedianOf(std::move(lengths));
  summary.Next = NextWindow(record, stats);
  return summary;
}

}  // namespace quindra
