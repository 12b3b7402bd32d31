#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/cycle_stats.h"
#include "core/cycle_summary.h"
#include "core/day_number.h"

namespace quindra {

// How far a pregnancy has gone, counted as obstetrics counts it: from the first day of the
// last menstruation, that day itself being 0 weeks and 0 days.
struct GestationalAge {
  std::int32_t Weeks = 0;
  std::int32_t Days = 0;  // 0 to 6

  bool operator==(const GestationalAge&) const = default;
};

// Today must not lie before the last first day.
GestationalAge GestationalAgeOn(DayCount32 last_first_day, DayCount32 today);

// Naegele's rule adjusted for the cycle: the last first day + 280 days + (average cycle − 28),
// the difference rounded to whole days, ties to even.
DayCount32 NaegeleDueDate(DayCount32 last_first_day, double average_cycle);

// The average cycle the due date is adjusted for: the recorded one when every cycle is
// plausible, otherwise (no cycle, or an implausible one) the 28 days of the plain rule.
std::optional<double> AdjustingAverage(const CycleStats& stats);

// Whether the sheet dates a possible pregnancy: the next first day is overdue (IsOverdue) and
// today lies before the 300th day after the last first day, beyond which a pregnancy would
// have ended.
bool PregnancyPossible(const PredictedWindow& expected, DayCount32 today);

// "1 teden", "2 tedna", "3 tedni", "5 tednov": the word agrees with the last two digits.
std::string WeekCountText(std::int32_t weeks);

// "41 tednov in 2 dneva (41 + 2)": in words and in the notation of a maternity record.
std::string GestationalAgeText(const GestationalAge& age);

}  // namespace quindra
