#pragma once

#include <Qt>

namespace quindra {

// What a day cell of the grid carries beside its text, for the grid's delegate.
// bool: the cell shows today.
inline constexpr int kTodayRole = Qt::UserRole + 1;
// QStringList: the cell's text in its parts, the date, the recorded first day, the
// predictions and the other marks; joined they are the text.
inline constexpr int kTextPartsRole = Qt::UserRole + 2;

}  // namespace quindra
