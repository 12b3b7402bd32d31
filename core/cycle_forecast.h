#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/cycle_record.h"
#include "core/cycle_summary.h"
#include "core/day_number.h"
#include "core/prediction_rules.h"

namespace quindra {

// When her own cycles say too little (few of them, or all alike), the windows lean on a
// typical spread of cycle lengths: this deviation, weighted as if it came from this many
// cycles. Picked from published cohorts of app users, where most women's cycles vary by two
// to three days, and checked on synthetic cohorts built from those figures.
inline constexpr double kPriorDeviationDays = 2.5;
inline constexpr std::int32_t kPriorCycleWeight = 2;
// Below this many cycles used, the words say the windows lean on the typical spread.
inline constexpr std::size_t kCyclesToStandAlone = 6;

// A cycle that looks like two or three of her usual ones with first days left unmarked.
struct MissedFirstDayHint {
  CycleSpan Cycle;
  std::vector<DayCount32> LikelyDays;  // ascending, inside the cycle
};

// Why a complete cycle is not used for the windows.
enum class SetAsideReason { kImplausibleLength, kLooksLikeMissedFirstDay };

struct SetAsideCycle {
  CycleSpan Cycle;
  SetAsideReason Reason = SetAsideReason::kImplausibleLength;
};

// Her history replayed: for every cycle with at least three complete cycles before it, the
// grid's first prediction of that moment against the first day that came.
struct TrackRecord {
  std::size_t Predictions = 0;
  std::int64_t AbsoluteErrorSum = 0;  // days
  std::size_t WithinTwoDays = 0;
  std::size_t InsideWindow80 = 0;  // inside the 80 % window of that moment

  double MeanAbsoluteError() const;
  double WithinTwoDaysShare() const;
  double InsideWindow80Share() const;
};

// Where the next first day falls with a stated probability, and what the words around the
// windows need.
struct CycleForecast {
  DayCount32 Today = 0;
  std::size_t CycleCount = 0;  // every complete cycle, set-aside ones too
  std::size_t UsedCycles = 0;
  std::optional<DayCount32> Predicted;  // the grid's first prediction
  std::optional<DayRange> Window80;     // inclusive; only with a used cycle
  std::optional<DayRange> Window90;
  bool LeansOnPrior = false;  // few cycles used, or all alike
  bool Late = false;          // today is past the grid's first prediction
  std::int32_t DaysLate = 0;
  std::vector<SetAsideCycle> SetAside;  // in stored order
  std::vector<MissedFirstDayHint> Hints;
  TrackRecord Record;

  bool PredictedOutsideWindow80() const;
};

// The record's predictions must be those RecomputeCycleStats wrote from the same days.
CycleForecast ForecastNextFirstDay(const CycleRecord& record, DayCount32 today);

// The deviation of the cycle lengths with the divisor cycles - 1; none with one cycle or none.
std::optional<double> SampleDeviation(const std::vector<DayNumber>& days);

}  // namespace quindra
