#pragma once

#include <cstdint>

#include "core/cycle_record.h"
#include "core/day_number.h"

namespace quindra {

// Days from a predicted ovulation to the first day of menstruation that follows it.
inline constexpr std::int32_t kLutealOffset = 11;
// The fertile window runs from five days before an ovulation to two days after it.
inline constexpr std::int32_t kFertileDaysBeforeOvulation = 5;
inline constexpr std::int32_t kFertileDaysAfterOvulation = 2;

struct DayRange {
  DayCount32 First = 0;
  DayCount32 Last = 0;  // inclusive
  bool operator==(const DayRange&) const = default;
};

// The ovulation that precedes a first day of menstruation. Counted in 32 bits, so a day
// formed near either end of the 16-bit range does not wrap.
constexpr DayCount32 OvulationBefore(DayCount32 first_day) { return first_day - kLutealOffset; }

constexpr DayRange FertileWindowAround(DayCount32 ovulation) {
  return {ovulation - kFertileDaysBeforeOvulation, ovulation + kFertileDaysAfterOvulation};
}

// The grid's questions about a shown day. Its day arithmetic wraps modulo 65536 like the day
// numbers it works on.
bool IsPredictedOvulationDay(const CycleRecord& record, DayNumber day);
bool IsPredictedFertileDay(const CycleRecord& record, DayNumber day);

}  // namespace quindra
