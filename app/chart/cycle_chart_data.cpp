/*
 * Turns a record and its statistics into the data and finished texts that the chart draws. The
 * summary comes first, because with no cycles it is all that is returned. AddForecast runs once
 * Cycles and CycleTexts are filled, since it finds a hint's slot in the one and appends to the
 * other.
 */
#include "app/chart/cycle_chart_data.h"

#include "app/shared/qt_text.h"
#include "core/cycle_forecast.h"
#include "core/cycle_summary_text.h"
#include "core/forecast_text.h"
#include "core/slovenian_date.h"
#include "core/value_text.h"

namespace quindra {
namespace {

// The forecast's windows as lengths of the running cycle, its hints at their cycles' slots.
void AddForecast(CycleChartData& data, const CycleForecast& forecast, DayCount32 last_day) {
  const auto lengths = [last_day](const DayRange& window) {
    // With the last first day at 100, a window of days 126 to 131 becomes lengths 26 to 31, on the
    // same axis as the finished cycles.
    return DayRange{window.First - last_day, window.Last - last_day};
  };
  if (forecast.Window80) data.Window80 = lengths(*forecast.Window80);
  if (forecast.Window90) data.Window90 = lengths(*forecast.Window90);
  for (const MissedFirstDayHint& hint : forecast.Hints) {
    for (std::size_t slot = 0; slot < data.Cycles.size(); ++slot) {
      // A hint carries its cycle by value, so equality finds the slot; a hint that matches no
      // cycle adds nothing.
      if (!(data.Cycles[slot] == hint.Cycle)) continue;
      for (DayCount32 day : hint.LikelyDays) {
        const QString question = FromUtf8(MissedFirstDayQuestion(day));
        // Likely day 128 in a cycle begun on day 100 gets offset 28, its height on the length
        // axis.
        data.Hints.push_back(
            {slot, day - hint.Cycle.FirstDay, static_cast<DayNumber>(day), question});
        data.CycleTexts[static_cast<qsizetype>(slot)] += QLatin1Char('\n') + question;
      }
      break;
    }
  }
}

}  // namespace

CycleChartData BuildCycleChartData(const CycleRecord& record, const CycleStats& stats,
                                   std::optional<DayCount32> today) {
  CycleSummary summary = SummarizeCycles(record, stats);
  const std::optional<double> sample = SampleDeviation(record.FirstDays);
  CycleChartData data;
  // Copied before the reset below, which takes the window out of the summary's wording but must
  // not lose it for the chart.
  const std::optional<PredictedWindow> next = summary.Next;
  // The chart says the deviation of a sample, and the windows below instead of ± it.
  summary.DeviationText = sample ? DeviationText(*sample) : std::string();
  summary.Next.reset();
  data.Summary = FromUtf8(CycleSummaryText(summary, kSampleDeviationLabel));
  if (summary.Cycles.empty()) return data;
  data.Cycles = summary.Cycles;
  for (const CycleSpan& cycle : data.Cycles) {
    data.FirstDayTexts.append(FromUtf8(SlovenianDate(cycle.FirstDay)));
    data.CycleTexts.append(FromUtf8(CycleSpanText(cycle)));
  }
  data.Average = stats.AverageCycle;
  data.Deviation = sample.value_or(0.0);
  data.Next = next;
  const DayCount32 last_day = record.FirstDays.back();
  const CycleForecast forecast = ForecastNextFirstDay(record, today.value_or(last_day));
  AddForecast(data, forecast, last_day);
  for (const std::string& line : ForecastLines(forecast))
    data.Summary += QLatin1Char('\n') + FromUtf8(line);
  if (data.Next) {
    data.NextFirstDayText = FromUtf8(SlovenianDate(data.Next->LastFirstDay));
    data.NextText = FromUtf8(ForecastSentence(forecast));
  }
  return data;
}

}  // namespace quindra
