/*
 * Works out which days a printed calendar covers and builds a view of whole fortnights around
 * them. The range from PrintedCalendarDays is meant to be handed to ViewOfDays.
 */
#include "view/printed_days.h"

#include <algorithm>
#include <cstdint>

#include "view/navigation.h"

namespace quindra {
namespace {

constexpr std::int32_t kDaysBeforeLastFirstDay = 28;

}  // namespace

DayRange PrintedCalendarDays(DayNumber last_first_day, DayNumber expected_first_day,
                             DayNumber today) {
  return {DayCount32{last_first_day} - kDaysBeforeLastFirstDay,
          std::max<DayCount32>(today, expected_first_day)};
}

// A fortnight begins on a Monday of the weekday column's pattern (remainder 2 modulo 14).
ViewState ViewOfDays(const DayRange& days, int max_data_columns, DayNumber today) {
  // The remainder of a negative number is negative in C++, so 14 is added and the remainder taken
  // again. Day 20 goes back 4 days to 16; day -5 goes back 7 to -12, which the clamp then raises
  // to 2.
  const DayCount32 start =
      days.First -
      ((days.First - kFirstViewDay) % kDaysPerColumn + kDaysPerColumn) % kDaysPerColumn;
  ViewState view;
  view.Today = today;
  view.SelectedDay = today;
  view.FirstShownDay =
      static_cast<DayNumber>(std::clamp<DayCount32>(start, kFirstViewDay, kLastViewDay));
  const DayCount32 span = days.Last - view.FirstShownDay + 1;
  // Rounds up to whole fortnights: a span of 15 days needs (15 + 13) / 14 = 2 columns. The weekday
  // column is added after the limit is applied.
  const int columns = static_cast<int>((span + kDaysPerColumn - 1) / kDaysPerColumn);
  view.ColumnCount = std::clamp(columns, 1, max_data_columns) + 1;
  return view;
}

}  // namespace quindra
