#pragma once

#include <cstdint>
#include <string>

#include "core/cycle_summary.h"
#include "core/day_number.h"

namespace quindra {

// The summary above the cycle chart, in words, with the numbers the reports and the doctor's
// sheet show; with no cycle, why there is nothing to draw.
std::string CycleSummaryText(const CycleSummary& summary, const DateTextFn& date_text);

// One cycle for a tooltip: its first days and its length, and whether it is implausible.
std::string CycleSpanText(const CycleSpan& cycle, const DateTextFn& date_text);

// The window of the next first day: the predicted day, the margin and its first and last day.
std::string PredictedWindowText(const PredictedWindow& window, const DateTextFn& date_text);

}  // namespace quindra
