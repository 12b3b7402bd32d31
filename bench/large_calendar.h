#pragma once

#include "core/cycle_record.h"
#include "core/day_number.h"

namespace quindra::bench {

// Today for every benchmark: a few days after the last recorded first day.
inline constexpr DayNumber kToday = 46010;

// A long history: 500 first days at 27 to 30 days apart, ending shortly before kToday, and
// 2 000 other marks spread over the same years, four a cycle.
CycleRecord LargeRecord();

}  // namespace quindra::bench
