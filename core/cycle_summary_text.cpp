/*
 * Puts a finished cycle summary into Slovenian sentences, for the whole record, a single cycle or
 * the expected window. Nothing is recalculated apart from a cycle's last day; numbers and dates go
 * through shared text helpers, and the summary ends with the same window sentence that can be
 * requested alone.
 */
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

std::string CycleSummaryText(const CycleSummary& summary, std::string_view deviation_label) {
  // Also guards the dereferences below: shortest, longest and median are filled only when there is
  // a cycle.
  if (summary.Cycles.empty()) return kTooFewCyclesForChart;
  std::string text = "Število ciklusov: " + std::to_string(summary.CycleCount()) + ", najkrajši " +
                     DayCountText(*summary.Shortest) + ", najdaljši " +
                     DayCountText(*summary.Longest) + ", mediana " +
                     MedianDayCountText(*summary.Median) + ", povprečna dolžina " +
                     DecimalDayCountText(summary.AverageText);
  if (!summary.DeviationText.empty()) {
    text += ", " + std::string(deviation_label) + " " + DecimalDayCountText(summary.DeviationText);
  }
  text += ".";
  // The sentence appears only when a cycle falls outside the bounds; those cycles still count in
  // the figures above.
  if (const std::size_t implausible = summary.ImplausibleCount(); implausible > 0) {
    text += " Zunaj " + Bounds() + ": " + std::to_string(implausible) + ".";
  }
  if (summary.Next) {
    text += ' ';
    text += PredictedWindowText(*summary.Next);
  }
  return text;
}

// A cycle from day 100 to a next first day 128 is shown as days 100 to 127 with a length of 28.
std::string CycleSpanText(const CycleSpan& cycle) {
  // A cycle ends the day before the next first day; days a file stored out of order are
  // named as they are.
  const DayCount32 last = DayCount32{cycle.NextFirstDay} - (cycle.Length > 0 ? 1 : 0);
  std::string text = SlovenianDate(cycle.FirstDay) + " – " + SlovenianDate(last) + ": " +
                     DayCountText(cycle.Length);
  if (!cycle.Plausible()) text += " (zunaj " + Bounds() + ")";
  return text;
}

// With predicted day 200 and margin 3, the dates in brackets are those of days 197 and 203, both
// inside the window.
std::string PredictedWindowText(const PredictedWindow& window) {
  return "Pričakovana naslednja menstruacija: " + SlovenianDate(window.Predicted) + " ± " +
         DayCountText(window.Margin) + " (od " + SlovenianDate(window.Earliest()) + " do " +
         SlovenianDate(window.Latest()) + ").";
}

}  // namespace quindra
