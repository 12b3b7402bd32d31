#include "core/cycle_summary_text.h"

#include "core/day_count_text.h"
#include "core/slovenian_date.h"

namespace quindra {
namespace {

std::string Bounds() {
  return std::to_string(kShortestPlausibleInterval) + "–" +
         std::to_string(kLongestPlausibleInterval) + " dni";
}

}  // namespace

std::string CycleSummaryText(const CycleSummary& summary) {
  if (summary.Cycles.empty()) return kTooFewCyclesForChart;
  std::string text = "Število ciklusov: " + std::to_string(summary.CycleCount()) + ", najkrajši " +
                     DayCountText(*summary.Shortest) + ", najdaljši " +
                     DayCountText(*summary.Longest) + ", mediana " +
                     MedianDayCountText(*summary.Median) + ", povprečna dolžina " +
                     DecimalDayCountText(summary.AverageText) + ", standardni odklon " +
                     DecimalDayCountText(summary.DeviationText) + ".";
  if (const std::size_t implausible = summary.ImplausibleCount(); implausible > 0) {
    text += " Zunaj " + Bounds() + ": " + std::to_string(implausible) + ".";
  }
  if (summary.Next) {
    text += ' ';
    text += PredictedWindowText(*summary.Next);
  }
  return text;
}

std::string CycleSpanText(const CycleSpan& cycle) {
  std::string text = SlovenianDate(cycle.FirstDay) + " – " + SlovenianDate(cycle.NextFirstDay) +
                     ": " + DayCountText(cycle.Length);
  if (!cycle.Plausible()) text += " (zunaj " + Bounds() + ")";
  return text;
}

std::string PredictedWindowText(const PredictedWindow& window) {
  return "Pričakovana naslednja menstruacija: " + SlovenianDate(window.Predicted) + " ± " +
         DayCountText(window.Margin) + " (od " + SlovenianDate(window.Earliest()) + " do " +
         SlovenianDate(window.Latest()) + ").";
}

}  // namespace quindra
