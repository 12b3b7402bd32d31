/*
 * Converts between day counts and dates from one fixed day zero, and makes the function that
 * writes a day as the locale's short date.
 */
#include "app/system_calendar.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace quindra {
namespace {

// Day 2 is therefore 1 January 1900.
const QDate kDayZero(1899, 12, 30);

}  // namespace

QDate DateOfDay(DayCount32 day) { return kDayZero.addDays(day); }

DayCount32 DayOfDate(const QDate& date) { return static_cast<DayCount32>(kDayZero.daysTo(date)); }

DayNumber DayNumberOfToday(const QDate& today) {
  const qint64 day = kDayZero.daysTo(today);
  // Clamped before the cast, so a date before day zero gives 0 and one past the range gives the
  // largest DayNumber instead of wrapping.
  return static_cast<DayNumber>(std::clamp<qint64>(day, 0, std::numeric_limits<DayNumber>::max()));
}

DateTextFn MakeDateText(const QLocale& locale) {
  const QString format = locale.dateFormat(QLocale::ShortFormat);
  // One slot for each DayNumber from 0 up, filled on first use and shared by copies of the
  // returned function.
  auto cache = std::make_shared<std::vector<std::optional<std::string>>>(
      std::size_t{std::numeric_limits<DayNumber>::max()} + 1);
  return [locale, format, cache](DayCount32 day) -> std::string {
    const auto make = [&] { return locale.toString(DateOfDay(day), format).toStdString(); };
    if (day < 0 || static_cast<std::size_t>(day) >= cache->size()) return make();
    std::optional<std::string>& text = (*cache)[static_cast<std::size_t>(day)];
    if (!text) text = make();
    return *text;
  };
}

}  // namespace quindra
