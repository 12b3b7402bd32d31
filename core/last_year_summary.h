#pragma once

#include <cstdint>

#include "core/cycle_summary.h"
#include "core/day_number.h"

namespace quindra {

// The last year before a day: the cycles that start within the 365 days before it, the day
// 365 days before and the day itself included.
inline constexpr std::int32_t kLastYearDays = 365;

bool StartsInLastYear(const CycleSpan& cycle, DayCount32 today);

// The numbers of the last year's cycles, worked out as those of all cycles are (the same
// average, deviation and rounding), without a prediction. `all` is the summary of every cycle.
CycleSummary SummarizeLastYear(const CycleSummary& all, DayCount32 today);

}  // namespace quindra
