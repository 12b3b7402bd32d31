#pragma once

#include <QDate>
#include <QLocale>

#include "core/day_number.h"

namespace quindra {

QDate DateOfDay(DayCount32 day);

// Today as a day number. A clock outside the calendar's range (after 4 June 2079) is held at
// the nearest end, so the calendar still opens and shows its last days.
DayNumber DayNumberOfToday(const QDate& today);

// Date texts in the locale's short date format. The texts of recently asked days are kept,
// since the grid asks for every shown day on each fill.
DateTextFn MakeDateText(const QLocale& locale = QLocale::system());

}  // namespace quindra
