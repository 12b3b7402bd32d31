/*
 * Converts between day counts and Gregorian dates by moving the origin to that of sys_days and
 * leaving the calendar to std::chrono.
 */
#include "core/day_number.h"

#include <chrono>

namespace quindra {
namespace {

// Days from day 0 (1899-12-30) to the epoch of std::chrono::sys_days (1970-01-01).
constexpr DayCount32 kDaysBeforeUnixEpoch = 25569;

}  // namespace

CivilDate ToCivilDate(DayCount32 day) {
  const std::chrono::sys_days date{std::chrono::days{day - kDaysBeforeUnixEpoch}};
  const std::chrono::year_month_day ymd{date};
  return {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day())};
}

DayCount32 FromCivilDate(int year, unsigned month, unsigned day) {
  const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{month},
                                        std::chrono::day{day}};
  // A day past the month's end carries over (30 February 2023 gives 2 March), but the month must
  // be 1 to 12.
  const std::chrono::sys_days date{ymd};
  return static_cast<DayCount32>(date.time_since_epoch().count()) + kDaysBeforeUnixEpoch;
}

}  // namespace quindra
