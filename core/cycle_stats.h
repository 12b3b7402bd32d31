#pragma once

#include <cstdint>

#include "core/cycle_record.h"

namespace quindra {

// Cycle lengths a body plausibly has; any interval outside marks the data as implausible.
inline constexpr std::int32_t kShortestPlausibleInterval = 15;
inline constexpr std::int32_t kLongestPlausibleInterval = 45;

inline bool IsPlausibleInterval(std::int32_t days) {
  return days >= kShortestPlausibleInterval && days <= kLongestPlausibleInterval;
}

struct CycleStats {
  double AverageCycle = 28.0;
  double Deviation = 0.0;
  // Number of intervals, or -1 when a day is missing or some interval lies outside 15..45.
  std::int32_t IntervalCount = 0;
  // The rounded average, or the implausible interval farthest from it.
  std::int32_t ReferenceInterval = 28;
};

// Derives the statistics from record.FirstDays (in stored order) and writes record.Predictions.
void RecomputeCycleStats(CycleRecord& record, CycleStats& stats);

}  // namespace quindra
