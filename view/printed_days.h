#pragma once

#include "core/day_number.h"
#include "core/prediction_rules.h"
#include "view/view_state.h"

namespace quindra {

// The days a printed calendar is meant to show: from four weeks before the last first day of
// menstruation to today or the expected next first day, whichever is later.
DayRange PrintedCalendarDays(DayNumber last_first_day, DayNumber expected_first_day,
                             DayNumber today);

// The view that shows the days in whole fortnights from the first one on, as far as
// `max_data_columns` fortnights reach; today is selected.
ViewState ViewOfDays(const DayRange& days, int max_data_columns, DayNumber today);

}  // namespace quindra
