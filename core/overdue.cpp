/*
 * Decides whether menstruation is late and words it. ExpectedWindow comes first, since the other
 * functions take its result.
 */
#include "core/overdue.h"

#include <algorithm>

#include "core/day_count_text.h"
#include "core/slovenian_date.h"

namespace quindra {

PredictedWindow ExpectedWindow(DayNumber last_first_day,
                               const std::optional<PredictedWindow>& prediction) {
  if (prediction) return *prediction;
  // Kept inside the day range, where a prediction also stops.
  const DayCount32 usual = std::min<DayCount32>(last_first_day + kUsualCycleDays, 65535);
  // The cap keeps this cast from wrapping: 65520 + 28 would become 12.
  return {last_first_day, static_cast<DayNumber>(usual), 1};
}

bool IsOverdue(const PredictedWindow& expected, DayCount32 today) {
  // The window's last day itself is not yet overdue.
  return today > expected.Latest();
}

std::int32_t DaysLate(const PredictedWindow& expected, DayCount32 today) {
  // The margin is not subtracted; the result is negative before the predicted day.
  return today - DayCount32{expected.Predicted};
}

std::string OverdueText(const PredictedWindow& expected, DayCount32 today) {
  return "Menstruacija zamuja " + DayCountAccusativeText(DaysLate(expected, today)) +
         " (pričakovana " + SlovenianDate(expected.Predicted) + " ± " +
         DayCountText(expected.Margin) + ")";
}

}  // namespace quindra
