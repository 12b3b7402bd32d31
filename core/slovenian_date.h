#pragma once

#include <string>

#include "core/day_number.h"

namespace quindra {

// The program's own dates, the same whatever the system's language: "8. 8. 2026", day and
// month without leading zeros, a four-digit year and a no-break space after each full stop, so
// a date never breaks across lines. The reports and the grid keep the system's short format.
std::string SlovenianDate(DayCount32 day);

// The date in words with the weekday and the month in the genitive, "torek, 15. decembra 2026"
// (again a no-break space after the full stop), for tool tips and screen readers.
std::string SlovenianDateInWords(DayCount32 day);

}  // namespace quindra
