#pragma once

#include <cstdio>
#include <string>

#include "core/day_number.h"

namespace quindra {

// A short date format of day, month and two-digit year ("15.03.23"), as the grid usually meets
// it; tests use it instead of the machine's locale.
inline std::string DayMonthYearText(DayCount32 day) {
  const CivilDate date = ToCivilDate(day);
  char text[16];
  std::snprintf(text, sizeof text, "%02u.%02u.%02d", date.day, date.month, date.year % 100);
  return text;
}

}  // namespace quindra
