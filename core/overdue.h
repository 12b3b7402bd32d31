#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/cycle_summary.h"
#include "core/day_number.h"

namespace quindra {

// Without a prediction (one recorded first day) the next one is expected after the usual
// 28 days, give or take a day.
inline constexpr std::int32_t kUsualCycleDays = 28;

// Where the next first day is expected: the prediction's window, or the usual one after the
// last first day.
PredictedWindow ExpectedWindow(DayNumber last_first_day,
                               const std::optional<PredictedWindow>& prediction);

// Overdue: today lies past the last day of the expected window. The sheet's "Ob morebitni
// nosečnosti", its lateness line and its calendar all ask this one question.
bool IsOverdue(const PredictedWindow& expected, DayCount32 today);

// How late the next first day is, counted from the predicted day.
std::int32_t DaysLate(const PredictedWindow& expected, DayCount32 today);

// "Menstruacija zamuja 51 dni (pričakovana 30. 11. 2026 ± 1 dan)", for an overdue window.
std::string OverdueText(const PredictedWindow& expected, DayCount32 today);

}  // namespace quindra
