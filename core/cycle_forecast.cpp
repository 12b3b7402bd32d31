#include "core/cycle_forecast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/round_half_even.h"
#include "core/student_t_quantiles.h"

namespace quindra {
namespace {

// A hint needs this many usual cycles to compare with.
constexpr std::size_t kHintReferenceCycles = 4;
// The usual spread for a hint is never taken as less than this, in days.
constexpr double kHintSpreadFloor = 1.5;
// How far, in spreads of the parts, a cycle may lie from two or three usual ones.
constexpr double kHintTolerance = 1.75;
// A cycle this many spreads above the usual is hard to take for one long cycle.
constexpr double kHintExcess = 4.0;
// The tail kept when a late cycle's windows are found day by day.
constexpr std::int32_t kConditionedHorizonDays = 2000;

// Whole-day rounding in integers: the window computes at start, and a call into the maths
// library for floor or ceil would load its pages, which the window's memory goal cannot spare.
// Days and their offsets lie far inside the 64-bit range.
double FloorOf(double value) {
  const auto whole = static_cast<std::int64_t>(value);  // toward zero
  return static_cast<double>(static_cast<double>(whole) > value ? whole - 1 : whole);
}
double CeilOf(double value) { return -FloorOf(-value); }

// Plausible lengths and their running sums; integer sums keep the deviation exact.
struct LengthSums {
  std::int64_t Count = 0;
  std::int64_t Sum = 0;
  std::int64_t SquareSum = 0;

  void Add(std::int64_t length) {
    ++Count;
    Sum += length;
    SquareSum += length * length;
  }
  double Mean() const { return static_cast<double>(Sum) / static_cast<double>(Count); }
  // Sum of squared differences from the mean.
  double SquaredDeviations() const {
    const std::int64_t scaled = Count * SquareSum - Sum * Sum;  // Count times the sum
    return static_cast<double>(scaled) / static_cast<double>(Count);
  }
};

// The next cycle's length as a scaled Student t: her mean, a spread that mixes her deviation
// with the typical one, widened by sqrt(1 + 1/n) for the uncertain mean.
struct Predictive {
  double Mean = 0;
  double Scale = 0;
  std::size_t Degrees = 1;
};

Predictive PredictiveOf(const LengthSums& sums) {
  const double prior = kPriorCycleWeight * kPriorDeviationDays * kPriorDeviationDays;
  const auto degrees = static_cast<std::size_t>(kPriorCycleWeight + sums.Count - 1);
  const double variance = (prior + sums.SquaredDeviations()) / static_cast<double>(degrees);
  const double n = static_cast<double>(sums.Count);
  return {sums.Mean(), std::sqrt(variance * (1.0 + 1.0 / n)), degrees};
}

// Whole days from `from` whose day-long spans (a day d stands for d - 0.5 to d + 0.5) come
// nearest the central interval of half width `half` around `centre`, a tie going outward;
// never narrower than a day either side of the centre's day.
DayRange CentralWindow(DayCount32 from, double centre, double half) {
  const double low = FloorOf(centre - half + 1.0);
  const double high = CeilOf(centre + half - 1.0);
  const double middle = FloorOf(centre + 0.5);
  return {from + static_cast<DayCount32>(std::min(low, middle - 1)),
          from + static_cast<DayCount32>(std::max(high, middle + 1))};
}

DayRange WindowOf(DayCount32 from, const Predictive& p, const std::array<double, 60>& table) {
  return CentralWindow(from, p.Mean, StudentTQuantile(table, p.Degrees) * p.Scale);
}

// The t density up to its constant, by whole powers and a square root: the maths library's
// pow would load at start for a late cycle.
double Density(double z, std::size_t degrees) {
  double base = 1.0 / (1.0 + z * z / static_cast<double>(degrees));
  double value = degrees % 2 == 0 ? std::sqrt(base) : 1.0;
  for (std::size_t power = (degrees + 1) / 2; power > 0; power /= 2) {  // by squaring
    if (power % 2 == 1) value *= base;
    base *= base;
  }
  return value;
}

// A late cycle: the shortest run of days from today on that holds the share of what is left
// after today, found day by day from the likeliest day.
DayRange ConditionedWindow(DayCount32 from, const Predictive& p, DayCount32 today, double share) {
  const DayCount32 first = today - from;
  std::vector<double> mass;
  double total = 0;
  for (DayCount32 day = first; day < first + kConditionedHorizonDays; ++day) {
    mass.push_back(Density((day - p.Mean) / p.Scale, p.Degrees));
    total += mass.back();
    // Past the likeliest day, a tail too thin to move a window ends the search.
    if (day > p.Mean && mass.back() < total * 1e-9) break;
  }
  std::size_t low =
      static_cast<std::size_t>(std::max_element(mass.begin(), mass.end()) - mass.begin());
  std::size_t high = low;
  double held = mass[low];
  while (held < share * total && (low > 0 || high + 1 < mass.size())) {
    const bool up = low == 0 || (high + 1 < mass.size() && mass[high + 1] >= mass[low - 1]);
    held += up ? mass[++high] : mass[--low];
  }
  return {today + static_cast<DayCount32>(low), today + static_cast<DayCount32>(high)};
}

double Median(std::vector<std::int32_t> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return (static_cast<double>(values[middle - 1]) + values[middle]) / 2.0;
}

// The usual cycle and its spread from the plausible ones, robust to a few odd ones: the median
// and the median absolute deviation scaled to a normal deviation.
struct UsualCycle {
  double Length = 0;
  double Spread = 0;
};

std::optional<UsualCycle> UsualCycleOf(const std::vector<CycleSpan>& cycles) {
  std::vector<std::int32_t> lengths;
  for (const CycleSpan& cycle : cycles)
    if (cycle.Plausible()) lengths.push_back(cycle.Length);
  if (lengths.size() < kHintReferenceCycles) return std::nullopt;
  const double median = Median(lengths);
  std::vector<std::int32_t> distances;
  // Twice the distance is whole: the median is whole or a half.
  for (std::int32_t length : lengths) {
    const double distance = length > median ? length - median : median - length;
    distances.push_back(static_cast<std::int32_t>(2 * distance));
  }
  const double spread = 1.4826 * Median(distances) / 2;
  return UsualCycle{median, std::max(spread, kHintSpreadFloor)};
}

// Two or three usual cycles in one, each part plausible: where the missed first days likely
// were, dividing the cycle evenly.
std::optional<MissedFirstDayHint> HintFor(const CycleSpan& cycle, const UsualCycle& usual) {
  const double excess = cycle.Length - usual.Length;
  if (excess < kHintExcess * usual.Spread) return std::nullopt;
  for (std::int32_t parts = 2; parts <= 3; ++parts) {
    const double part = static_cast<double>(cycle.Length) / parts;
    const double off = cycle.Length - parts * usual.Length;
    const double distance = off < 0 ? -off : off;
    if (!IsPlausibleInterval(static_cast<std::int32_t>(FloorOf(part + 0.5)))) continue;
    if (distance > kHintTolerance * usual.Spread * std::sqrt(static_cast<double>(parts))) continue;
    MissedFirstDayHint hint{cycle, {}};
    for (std::int32_t j = 1; j < parts; ++j)
      hint.LikelyDays.push_back(
          DayCount32{cycle.FirstDay} +
          static_cast<DayCount32>(QuotientRoundedHalfEven(std::int64_t{j} * cycle.Length, parts)));
    return hint;
  }
  return std::nullopt;
}

std::vector<CycleSpan> CyclesOf(const std::vector<DayNumber>& days) {
  std::vector<CycleSpan> cycles;
  for (std::size_t i = 1; i < days.size(); ++i)
    cycles.push_back({days[i - 1], days[i], std::int32_t{days[i]} - std::int32_t{days[i - 1]}});
  return cycles;
}

// The grid's first prediction from the first `count` days: the last of them plus the average
// interval rounded, ties to even. The exact quotient rounds as the stored double does, since
// with at most 500 intervals no quotient lies within a double's error of a half.
DayCount32 SpecifiedPrediction(const std::vector<DayNumber>& days, std::size_t count) {
  const std::int64_t span = std::int64_t{days[count - 1]} - std::int64_t{days[0]};
  const std::int64_t offset = QuotientRoundedHalfEven(span, static_cast<std::int64_t>(count - 1));
  return static_cast<DayNumber>(days[count - 1] + offset);
}

// Every cycle with three complete cycles before it, predicted as the grid would have then.
TrackRecord ReplayHistory(const std::vector<DayNumber>& days) {
  TrackRecord record;
  LengthSums sums;
  for (std::size_t next = 1; next < days.size(); ++next) {
    if (next >= 4) {
      const DayCount32 actual = days[next];
      const std::int64_t error = std::abs(std::int64_t{actual} - SpecifiedPrediction(days, next));
      ++record.Predictions;
      record.AbsoluteErrorSum += error;
      if (error <= 2) ++record.WithinTwoDays;
      if (sums.Count > 0) {
        const DayRange window = WindowOf(days[next - 1], PredictiveOf(sums), kStudentT90);
        if (actual >= window.First && actual <= window.Last) ++record.InsideWindow80;
      }
    }
    const std::int32_t length = std::int32_t{days[next]} - std::int32_t{days[next - 1]};
    if (IsPlausibleInterval(length)) sums.Add(length);
  }
  return record;
}

void SetWindows(CycleForecast& forecast, const LengthSums& sums, DayCount32 last_day) {
  if (sums.Count == 0) return;
  const Predictive predictive = PredictiveOf(sums);
  forecast.LeansOnPrior =
      static_cast<std::size_t>(sums.Count) < kCyclesToStandAlone || sums.SquaredDeviations() == 0;
  forecast.Window80 = WindowOf(last_day, predictive, kStudentT90);
  forecast.Window90 = WindowOf(last_day, predictive, kStudentT95);
  // No start before today: the windows are those of the days still to come.
  if (forecast.Window90->First < forecast.Today) {
    forecast.Window80 = ConditionedWindow(last_day, predictive, forecast.Today, 0.8);
    forecast.Window90 = ConditionedWindow(last_day, predictive, forecast.Today, 0.9);
  }
}

}  // namespace

double TrackRecord::MeanAbsoluteError() const {
  return Predictions == 0
             ? 0.0
             : static_cast<double>(AbsoluteErrorSum) / static_cast<double>(Predictions);
}

double TrackRecord::WithinTwoDaysShare() const {
  return Predictions == 0 ? 0.0
                          : static_cast<double>(WithinTwoDays) / static_cast<double>(Predictions);
}

double TrackRecord::InsideWindow80Share() const {
  return Predictions == 0 ? 0.0
                          : static_cast<double>(InsideWindow80) / static_cast<double>(Predictions);
}

bool CycleForecast::PredictedOutsideWindow80() const {
  return Predicted && Window80 && (*Predicted < Window80->First || *Predicted > Window80->Last);
}

CycleForecast ForecastNextFirstDay(const CycleRecord& record, DayCount32 today) {
  CycleForecast forecast;
  forecast.Today = today;
  const std::vector<CycleSpan> cycles = CyclesOf(record.FirstDays);
  forecast.CycleCount = cycles.size();
  if (!record.Predictions.empty()) {
    forecast.Predicted = record.Predictions.front();
    forecast.DaysLate = std::max<std::int32_t>(0, today - *forecast.Predicted);
    forecast.Late = forecast.DaysLate > 0;
  }
  const std::optional<UsualCycle> usual = UsualCycleOf(cycles);
  LengthSums sums;
  for (const CycleSpan& cycle : cycles) {
    std::optional<MissedFirstDayHint> hint = usual ? HintFor(cycle, *usual) : std::nullopt;
    if (hint) {
      forecast.Hints.push_back(std::move(*hint));
      forecast.SetAside.push_back({cycle, SetAsideReason::kLooksLikeMissedFirstDay});
    } else if (!cycle.Plausible()) {
      forecast.SetAside.push_back({cycle, SetAsideReason::kImplausibleLength});
    } else {
      sums.Add(cycle.Length);
    }
  }
  forecast.UsedCycles = static_cast<std::size_t>(sums.Count);
  if (!record.FirstDays.empty()) SetWindows(forecast, sums, record.FirstDays.back());
  forecast.Record = ReplayHistory(record.FirstDays);
  return forecast;
}

std::optional<double> SampleDeviation(const std::vector<DayNumber>& days) {
  if (days.size() < 3) return std::nullopt;
  LengthSums sums;
  for (std::size_t i = 1; i < days.size(); ++i)
    sums.Add(std::int64_t{days[i]} - std::int64_t{days[i - 1]});
  return std::sqrt(sums.SquaredDeviations() / static_cast<double>(sums.Count - 1));
}

}  // namespace quindra
