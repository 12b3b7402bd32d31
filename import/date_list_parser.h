#pragma once

#include <string_view>

#include "import/observation.h"

namespace quindra {

// First days of menstruation, one date a line ("2025-01-06", "6. 1. 2025", "6.1.2025",
// "6. 1. 25"). Blank lines and a first line that is no date (a header) are passed over; any
// other line that is no date throws BrokenSource naming it.
Observations ParseDateList(std::string_view text, int today_year);

// Whether the start of a text reads as such a list: its first line is a date, or the one after
// a header. A later line that is no date makes the list broken, not another format.
bool IsDateListHead(std::string_view head, int today_year);

}  // namespace quindra
