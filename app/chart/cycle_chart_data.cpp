#include "app/chart/cycle_chart_data.h"

#include "app/shared/qt_text.h"
#include "core/cycle_summary_text.h"
#include "core/slovenian_date.h"

namespace quindra {

CycleChartData BuildCycleChartData(const CycleRecord& record, const CycleStats& stats) {
  const CycleSummary summary = SummarizeCycles(record, stats);
  CycleChartData data;
  data.Summary = FromUtf8(CycleSummaryText(summary));
  if (summary.Cycles.empty()) return data;
  data.Cycles = summary.Cycles;
  for (const CycleSpan& cycle : data.Cycles) {
    data.FirstDayTexts.append(FromUtf8(SlovenianDate(cycle.FirstDay)));
    data.CycleTexts.append(FromUtf8(CycleSpanText(cycle)));
  }
  data.Average = stats.AverageCycle;
  data.Deviation = stats.Deviation;
  data.Next = summary.Next;
  if (data.Next) {
    data.NextFirstDayText = FromUtf8(SlovenianDate(data.Next->LastFirstDay));
    data.NextText = FromUtf8(PredictedWindowText(*data.Next));
  }
  return data;
}

}  // namespace quindra
