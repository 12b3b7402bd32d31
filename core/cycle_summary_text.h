#pragma once

#include <cstdint>
#include <string>

#include "core/cycle_summary.h"
#include "core/day_number.h"

namespace quindra {

// "1 dan", "2 dneva", "3 dnevi", "5 dni": the Slovenian form follows the last two digits.
std::string CycleDaysText(std::int32_t days);

// The summary above the cycle chart, in words, with the numbers the reports and the doctor's
// sheet show; with no cycle, why there is nothing to draw.
std::string CycleSummaryText(const CycleSummary& summary, const DateTextFn& date_text);

// One cycle for a tooltip: its first days and its length, and whether it is implausible.
std::string CycleSpanText(const CycleSpan& cycle, const DateTextFn& date_text);

// The window of the next first day: the predicted day, the margin and its first and last day.
std::string PredictedWindowText(const PredictedWindow& window, const DateTextFn& date_text);

}  // namespace quindra
