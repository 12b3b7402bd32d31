#pragma once

#include <string>

#include "core/cycle_summary.h"

namespace quindra {

// The summary above the cycle chart, in words, with the numbers the doctor's sheet shows; with
// no cycle, why there is nothing to draw. Dates and numbers in the program's own form.
std::string CycleSummaryText(const CycleSummary& summary);

// One cycle for a tooltip: its first days and its length, and whether it is implausible.
std::string CycleSpanText(const CycleSpan& cycle);

// The window of the next first day: the predicted day, the margin and its first and last day.
std::string PredictedWindowText(const PredictedWindow& window);

// Why the chart is empty.
inline constexpr char kTooFewCyclesForChart[] =
    "Za graf sta potrebna vsaj dva zabeležena prva dneva menstruacije.";

}  // namespace quindra
