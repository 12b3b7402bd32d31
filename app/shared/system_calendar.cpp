#include "app/shared/system_calendar.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>

namespace quindra {
namespace {

// Enough for the days of a wide window and the pages next to it; beyond it the cache starts
// afresh rather than growing with every page the user turns.
constexpr std::size_t kRememberedDateTexts = 2048;

DateTextFn CachedDateText(const QLocale& locale, const QString& format) {
  auto cache = std::make_shared<std::unordered_map<DayCount32, std::string>>();
  return [locale, format, cache](DayCount32 day) -> std::string {
    if (const auto found = cache->find(day); found != cache->end()) return found->second;
    if (cache->size() >= kRememberedDateTexts) cache->clear();
    std::string text = locale.toString(DateOfDay(day), format).toStdString();
    return cache->emplace(day, std::move(text)).first->second;
  };
}

}  // namespace

QDate DateOfDay(DayCount32 day) {
  const CivilDate date = ToCivilDate(day);
  return QDate(date.year, static_cast<int>(date.month), static_cast<int>(date.day));
}

DayNumber DayNumberOfToday(const QDate& today) {
  const qint64 day = FromCivilDate(today.year(), static_cast<unsigned>(today.month()),
                                   static_cast<unsigned>(today.day()));
  return static_cast<DayNumber>(std::clamp<qint64>(day, 0, std::numeric_limits<DayNumber>::max()));
}

DateTextFn MakeDateText(const QLocale& locale) {
  return CachedDateText(locale, locale.dateFormat(QLocale::ShortFormat));
}

}  // namespace quindra
