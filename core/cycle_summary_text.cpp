#include "core/cycle_summary_text.h"

#include "core/day_count_text.h"

namespace quindra {
namespace {

constexpr const char* kNoCycles =
    "Graf potrebuje vsaj en cel ciklus: zabeleži vsaj dva prva dneva menstruacije.";

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string Bounds() {
  return std::to_string(kShortestPlausibleInterval) + "–" +
         std::to_string(kLongestPlausibleInterval) + " dni";
}

}  // namespace

std::string CycleSummaryText(const CycleSummary& summary, const DateTextFn& date_text) {
  if (summary.Cycles.empty()) return kNoCycles;
  std::string text = "Število ciklusov: " + std::to_string(summary.CycleCount()) + ", najkrajši " +
                     DayCountText(*summary.Shortest) + ", najdaljši " +
                     DayCountText(*summary.Longest) + ", mediana " + MedianText(*summary.Median) +
                     " dni, povprečna dolžina " + Trimmed(summary.AverageText) +
                     " dni, odstopanje " + Trimmed(summary.DeviationText) + " dni.";
  if (const std::size_t implausible = summary.ImplausibleCount(); implausible > 0) {
    text += " Zunaj " + Bounds() + ": " + std::to_string(implausible) + ".";
  }
  if (summary.Next) {
    text += ' ';
    text += PredictedWindowText(*summary.Next, date_text);
  }
  return text;
}

std::string CycleSpanText(const CycleSpan& cycle, const DateTextFn& date_text) {
  std::string text = date_text(cycle.FirstDay) + " – " + date_text(cycle.NextFirstDay) + ": " +
                     DayCountText(cycle.Length);
  if (!cycle.Plausible()) text += " (zunaj " + Bounds() + ")";
  return text;
}

std::string PredictedWindowText(const PredictedWindow& window, const DateTextFn& date_text) {
  return "Naslednja menstruacija predvidoma " + date_text(window.Predicted) + " ± " +
         DayCountText(window.Margin) + " (od " + date_text(window.Earliest()) + " do " +
         date_text(window.Latest()) + ").";
}

}  // namespace quindra
