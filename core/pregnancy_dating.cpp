/*
 * Dates a pregnancy from the last recorded first day, which counts as day zero. AdjustingAverage
 * yields an average only when there are intervals, and NaegeleDueDate shifts the due date by its
 * difference from 28 days.
 */
#include "core/pregnancy_dating.h"

#include <cstdlib>

#include "core/day_count_text.h"
#include "core/overdue.h"
#include "core/round_half_even.h"

namespace quindra {
namespace {

constexpr std::int32_t kNaegeleDays = 280;
constexpr std::int32_t kNaegeleCycle = 28;
constexpr std::int32_t kLongestPregnancyDays = 300;

}  // namespace

GestationalAge GestationalAgeOn(DayCount32 last_first_day, DayCount32 today) {
  const std::int32_t days = today - last_first_day;
  // 40 days give 5 weeks and 5 days.
  return {days / 7, days % 7};
}

DayCount32 NaegeleDueDate(DayCount32 last_first_day, double average_cycle) {
  // An average of 30.5 differs by 2.5, which rounds to the even 2, so the due date falls 282 days
  // on.
  const auto adjustment = static_cast<std::int32_t>(RoundHalfEven(average_cycle - kNaegeleCycle));
  return last_first_day + kNaegeleDays + adjustment;
}

std::optional<double> AdjustingAverage(const CycleStats& stats) {
  if (stats.IntervalCount <= 0) return std::nullopt;
  return stats.AverageCycle;
}

bool PregnancyPossible(const PredictedWindow& expected, DayCount32 today) {
  // Day 299 is the last that passes.
  return IsOverdue(expected, today) &&
         today < DayCount32{expected.LastFirstDay} + kLongestPregnancyDays;
}

std::string WeekCountText(std::int32_t weeks) {
  // The last two digits choose the form: 101 takes "teden", but 11 takes "tednov".
  const std::int32_t last_two = std::abs(weeks % 100);
  const char* word = "tednov";
  if (last_two == 1) word = "teden";
  if (last_two == 2) word = "tedna";
  if (last_two == 3 || last_two == 4) word = "tedni";
  return std::to_string(weeks) + " " + word;
}

std::string GestationalAgeText(const GestationalAge& age) {
  return WeekCountText(age.Weeks) + " in " + DayCountText(age.Days) + " (" +
         std::to_string(age.Weeks) + " + " + std::to_string(age.Days) + ")";
}

}  // namespace quindra
