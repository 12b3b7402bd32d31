#pragma once

#include <optional>
#include <string_view>

#include "core/day_number.h"

namespace quindra {

// The date at the start of a date or date-time text: "2025-01-06", "2025-01-06 00:00:00.0",
// "2016-08-01T00:00:00Z", "2024-01-05 00:00:00 +0100". The time and its offset are not
// applied: the date part is the source's own local calendar date.
std::optional<DayCount32> IsoDatePrefix(std::string_view text);

// "20250103", as Periodical writes its dates.
std::optional<DayCount32> CompactDate(std::string_view text);

// A whole line of a list of dates: "2025-01-06", "2025-1-6", "6. 1. 2025", "6.1.2025",
// "6. 1. 25", with blanks around it. A two-digit year is the latest such year not after
// today's year.
std::optional<DayCount32> ListDate(std::string_view text, int today_year);

// Nothing when the date does not exist in the Gregorian calendar.
std::optional<DayCount32> ValidDate(int year, int month, int day);

}  // namespace quindra
