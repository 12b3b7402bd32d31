/*
 * Writes a cycle forecast as one JSON object by joining strings. The helpers each return a
 * finished JSON value (a quoted date, a range, a number, a list or null), and ForecastJson sets
 * these behind their keys in a fixed order.
 */
#include "core/forecast_json.h"

#include <cstdint>

#include "core/iso_date.h"
#include "core/round_half_even.h"

namespace quindra {
namespace {

// Nothing is escaped, so the date text must hold no quotes or backslashes.
std::string Quoted(DayCount32 day) { return "\"" + IsoDate(day) + "\""; }

std::string DayOrNull(const std::optional<DayCount32>& day) { return day ? Quoted(*day) : "null"; }

std::string RangeOrNull(const std::optional<DayRange>& range) {
  if (!range) return "null";
  return "[" + Quoted(range->First) + ", " + Quoted(range->Last) + "]";
}

// numerator / denominator to six decimals, exact and free of the locale: "2.125", "0.75", "1".
std::string Fraction(std::int64_t numerator, std::int64_t denominator) {
  constexpr std::int64_t kScale = 1000000;
  // 17 / 8 gives 2125000: 2 before the point, 125000 after it.
  const std::int64_t scaled = QuotientRoundedHalfEven(numerator * kScale, denominator);
  std::string text = std::to_string(scaled / kScale);
  // Adding kScale keeps leading zeros: 50000 becomes "1050000", then "050000", and ends as "0.05".
  // A negative remainder would break this, so the quotient must not be negative.
  std::string decimals = std::to_string(kScale + scaled % kScale).substr(1);
  // For all zeros the search gives npos, and npos + 1 wraps to 0, so everything is erased and no
  // point is written.
  decimals.erase(decimals.find_last_not_of('0') + 1);
  return decimals.empty() ? text : text + "." + decimals;
}

std::string AccuracyOrNull(const TrackRecord& record) {
  // Also keeps a zero denominator away from Fraction.
  if (record.Predictions == 0) return "null";
  const auto n = static_cast<std::int64_t>(record.Predictions);
  return "{\"predictions\": " + std::to_string(record.Predictions) +
         ", \"mean_abs_error_days\": " + Fraction(record.AbsoluteErrorSum, n) +
         ", \"within_2_days\": " + Fraction(static_cast<std::int64_t>(record.WithinTwoDays), n) +
         ", \"inside_80\": " + Fraction(static_cast<std::int64_t>(record.InsideWindow80), n) + "}";
}

template <typename Items, typename DayOf>
std::string DayList(const Items& items, DayOf day_of) {
  std::string text = "[";
  for (const auto& item : items) {
    // A size of 1 means only the bracket is there, so the first item gets no comma.
    if (text.size() > 1) text += ", ";
    text += Quoted(day_of(item));
  }
  return text + "]";
}

}  // namespace

std::string ForecastJson(const CycleForecast& forecast) {
  std::vector<DayCount32> missed;
  // The days of all hints go into one flat list in hint order; a day in two hints appears twice.
  for (const MissedFirstDayHint& hint : forecast.Hints)
    missed.insert(missed.end(), hint.LikelyDays.begin(), hint.LikelyDays.end());
  return "{\"today\": " + Quoted(forecast.Today) +
         ", \"cycles\": " + std::to_string(forecast.CycleCount) +
         ", \"next_first_day\": " + DayOrNull(forecast.Predicted) +
         ", \"window_80\": " + RangeOrNull(forecast.Window80) +
         ", \"window_90\": " + RangeOrNull(forecast.Window90) + ", \"set_aside\": " +
         DayList(
             forecast.SetAside,
             [](const SetAsideCycle& set_aside) { return DayCount32{set_aside.Cycle.FirstDay}; }) +
         ", \"accuracy\": " + AccuracyOrNull(forecast.Record) +
         ", \"possibly_missed_first_days\": " +
         DayList(missed, [](DayCount32 day) { return day; }) + "}";
}

}  // namespace quindra
