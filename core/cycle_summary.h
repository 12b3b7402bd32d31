#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cycle_record.h"
#include "core/cycle_stats.h"

namespace quindra {

// One cycle: from a recorded first day to the next one in stored order.
struct CycleSpan {
  DayNumber FirstDay = 0;
  DayNumber NextFirstDay = 0;
  std::int32_t Length = 0;  // negative when a file stored the days out of order

  bool operator==(const CycleSpan&) const = default;
};

// The numbers a doctor asks for, taken from the same intervals as the statistics.
struct CycleSummary {
  std::vector<CycleSpan> Cycles;  // in stored order
  std::string AverageText;        // as the reports write it; empty without a cycle
  std::string DeviationText;      // likewise
  std::optional<std::int32_t> Shortest;
  std::optional<std::int32_t> Longest;
  std::optional<double> Median;  // the mean of the middle two for an even count

  std::size_t CycleCount() const { return Cycles.size(); }
};

// The stats must be those RecomputeCycleStats derived from the same record.
CycleSummary SummarizeCycles(const CycleRecord& record, const CycleStats& stats);

// The median with one decimal and a point, like the average.
std::string MedianText(double median);

}  // namespace quindra
