#include "core/prediction_rules.h"

namespace quindra {
namespace {

DayNumber ShiftDay(DayNumber day, std::int32_t days) { return static_cast<DayNumber>(day + days); }

}  // namespace

bool IsPredictedOvulationDay(const CycleRecord& record, DayNumber day) {
  return record.IsPredictedMenstruationDay(ShiftDay(day, kLutealOffset));
}

// A day is fertile when some predicted first day lies kLutealOffset - 2 to kLutealOffset + 5
// days after it; the nearer predictions are tested first.
bool IsPredictedFertileDay(const CycleRecord& record, DayNumber day) {
  for (std::int32_t k = kFertileDaysBeforeOvulation; k >= -kFertileDaysAfterOvulation; --k) {
    if (record.IsPredictedMenstruationDay(ShiftDay(day, kLutealOffset + k))) return true;
  }
  return false;
}

}  // namespace quindra
