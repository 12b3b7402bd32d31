#pragma once

#include "core/day_number.h"
#include "view/view_state.h"

namespace quindra {

// The range of first shown days: Mondays of the fortnight pattern that the weekday column
// assumes (remainder 2 modulo 14), from the first such day to the last one in range.
inline constexpr DayNumber kFirstViewDay = 2;
inline constexpr DayNumber kLastViewDay = 65522;

// The first shown day of the home position: six weeks less two days before the Saturday that
// closes today's fortnight, kept inside the range.
DayNumber HomeFirstShownDay(DayNumber today);

// "D": home position with today selected.
void MoveHome(ViewState& view);

// "+"/"-" move by (ColumnCount div 2) fortnights, "+ +"/"- -" by a page. A move stops at the
// ends of the range; the result tells whether the first shown day changed.
bool MoveHalfPage(ViewState& view, int direction);  // direction +1 or -1
bool MoveWholePage(ViewState& view, int direction);

}  // namespace quindra
