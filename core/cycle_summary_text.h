#pragma once

#include <string>
#include <string_view>

#include "core/cycle_summary.h"

namespace quindra {

// The summary above the cycle chart, in words, with the numbers the doctor's sheet shows; with
// no cycle, why there is nothing to draw. Dates and numbers in the program's own form. The
// deviation goes under `deviation_label`, and is left out when its text is empty.
std::string CycleSummaryText(const CycleSummary& summary,
                             std::string_view deviation_label = "standardni odklon");

// One cycle for a tooltip: its first and last day and its length, and whether it is
// implausible.
std::string CycleSpanText(const CycleSpan& cycle);

// The window of the next first day: the predicted day, the margin and its first and last day.
std::string PredictedWindowText(const PredictedWindow& window);

// Why the chart is empty.
inline constexpr char kTooFewCyclesForChart[] =
    "Za graf sta potrebna vsaj dva zabeležena prva dneva menstruacije.";

}  // namespace quindra
