#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/cycle_record.h"
#include "core/cycle_stats.h"
#include "core/cycle_summary.h"
#include "core/day_number.h"
#include "core/prediction_rules.h"

namespace quindra {

// A cycle that looks like two or more: where a first day was likely missed, as days from the
// cycle's first day, with the question that asks her.
struct ChartHint {
  std::size_t Slot = 0;
  std::int32_t Offset = 0;
  DayNumber Day = 0;
  QString Question;
};

// What the cycle chart shows, the texts already written: the window, the print and the PDF
// draw the same data.
struct CycleChartData {
  std::vector<CycleSpan> Cycles;  // in stored order
  QStringList FirstDayTexts;      // one per cycle, for the date axis
  QStringList CycleTexts;         // one per cycle, for its tooltip
  double Average = 28.0;
  double Deviation = 0.0;  // the sample deviation; 0 with one cycle
  std::optional<PredictedWindow> Next;
  // The next first day's 80 and 90 % windows, as lengths of the running cycle.
  std::optional<DayRange> Window80;
  std::optional<DayRange> Window90;
  std::vector<ChartHint> Hints;
  QString NextFirstDayText;  // the running cycle's first day, under the predicted window
  QString NextText;          // the predicted window in words
  QString Summary;           // the line above the chart; says why it is empty when it is

  bool IsEmpty() const { return Cycles.empty(); }
};

// The record's predictions must be those RecomputeCycleStats wrote with these stats. The
// windows are those of `today`; without it, of the day the running cycle began.
CycleChartData BuildCycleChartData(const CycleRecord& record, const CycleStats& stats,
                                   std::optional<DayCount32> today = std::nullopt);

}  // namespace quindra
