#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/cycle_record.h"
#include "core/cycle_stats.h"
#include "core/cycle_summary.h"
#include "core/day_number.h"

namespace quindra {

// What the cycle chart shows, the texts already written: the window, the print and the PDF
// draw the same data.
struct CycleChartData {
  std::vector<CycleSpan> Cycles;  // in stored order
  QStringList FirstDayTexts;      // one per cycle, for the date axis
  QStringList CycleTexts;         // one per cycle, for its tooltip
  double Average = 28.0;
  double Deviation = 0.0;
  std::optional<PredictedWindow> Next;
  QString NextFirstDayText;  // the running cycle's first day, under the predicted window
  QString NextText;          // the predicted window in words
  QString Summary;           // the line above the chart; says why it is empty when it is

  bool IsEmpty() const { return Cycles.empty(); }
};

// The record's predictions must be those RecomputeCycleStats wrote with these stats.
CycleChartData BuildCycleChartData(const CycleRecord& record, const CycleStats& stats);

}  // namespace quindra
