#include "app/chart/cycle_chart_data.h"

#include "app/shared/qt_text.h"
#include "core/cycle_summary_text.h"

namespace quindra {

CycleChartData BuildCycleChartData(const CycleRecord& record, const CycleStats& stats,
                                   const DateTextFn& date_text) {
  const CycleSummary summary = SummarizeCycles(record, stats);
  CycleChartData data;
  data.Summary = FromUtf8(CycleSummaryText(summary, date_text));
  if (summary.Cycles.empty()) return data;
  data.Cycles = summary.Cycles;
  for (const CycleSpan& cycle : data.Cycles) {
    data.FirstDayTexts.append(FromUtf8(date_text(cycle.FirstDay)));
    data.CycleTexts.append(FromUtf8(CycleSpanText(cycle, date_text)));
  }
  data.Average = stats.AverageCycle;
  data.Deviation = stats.Deviation;
  data.Next = summary.Next;
  if (data.Next) {
    data.NextFirstDayText = FromUtf8(date_text(data.Next->LastFirstDay));
    data.NextText = FromUtf8(PredictedWindowText(*data.Next, date_text));
  }
  return data;
}

}  // namespace quindra
