#pragma once

#include <string>

#include "core/day_number.h"

namespace quindra {

// "2026-03-01", for files that other programs read (CSV).
std::string IsoDate(DayCount32 day);

// "20260301", the basic form iCalendar's DATE values take.
std::string IsoBasicDate(DayCount32 day);

}  // namespace quindra
