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

  bool Plausible() const { return IsPlausibleInterval(Length); }
  bool operator==(const CycleSpan&) const = default;
};

// Where the next first day is expected: the nearest prediction give or take the deviation in
// whole days, never narrower than a day either side, since a calendar cannot pin it.
struct PredictedWindow {
  DayNumber LastFirstDay = 0;  // where the cycle now running began
  DayNumber Predicted = 0;
  std::int32_t Margin = 1;

  DayCount32 Earliest() const { return DayCount32{Predicted} - Margin; }
  DayCount32 Latest() const { return DayCount32{Predicted} + Margin; }
  // The predicted length of the running cycle, and its shortest and longest in the window.
  std::int32_t Length() const { return std::int32_t{Predicted} - std::int32_t{LastFirstDay}; }

  bool operator==(const PredictedWindow&) const = default;
};

// The numbers a doctor asks for, taken from the same intervals as the statistics.
struct CycleSummary {
  std::vector<CycleSpan> Cycles;  // in stored order
  std::string AverageText;        // as the reports write it; empty without a cycle
  std::string DeviationText;      // likewise
  std::optional<std::int32_t> Shortest;
  std::optional<std::int32_t> Longest;
  std::optional<double> Median;         // the mean of the middle two for an even count
  std::optional<PredictedWindow> Next;  // when there is a prediction

  std::size_t CycleCount() const { return Cycles.size(); }
  std::size_t ImplausibleCount() const;
};

// The stats and the record's predictions must be those RecomputeCycleStats derived from the
// same days.
CycleSummary SummarizeCycles(const CycleRecord& record, const CycleStats& stats);

}  // namespace quindra
