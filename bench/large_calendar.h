#pragma once

#include <string>

#include "core/cycle_record.h"
#include "core/day_number.h"

namespace quindra::bench {

// Today for every benchmark: a few days after the last recorded first day.
inline constexpr DayNumber kToday = 46010;

// A long history: 500 first days at 27 to 30 days apart, ending shortly before kToday, and
// 2 000 other marks spread over the same years, four a cycle.
CycleRecord LargeRecord();

// The same record as a calendar file: 2 501 lines with the tab line.
std::string LargeCalendarBytes();

}  // namespace quindra::bench
