#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quindra {

// Days since 30 December 1899 (day 0, a Saturday); day 65535 is 4 June 2079.
using DayNumber = std::uint16_t;

// Reports form days past the 16-bit range (a due date near 2079), so date texts take a
// signed 32-bit count of days from the same origin.
using DayCount32 = std::int32_t;

struct CivilDate {
  int year = 1899;
  unsigned month = 12;
  unsigned day = 30;
};

// Gregorian year, month and day of a day count (negative counts lie before 1899-12-30).
CivilDate ToCivilDate(DayCount32 day);

// The day count of a Gregorian date.
DayCount32 FromCivilDate(int year, unsigned month, unsigned day);

// The date of a day count as the user's short date format writes it. The pure layers take it
// as a parameter so that tests can fix the format.
using DateTextFn = std::function<std::string(DayCount32)>;

}  // namespace quindra
