#pragma once

#include <string>

#include "core/cycle_record.h"
#include "core/day_number.h"
#include "core/display_options.h"

namespace quindra {

// A day cell's text in the parts it is made of, in their order: the shortened date padded to
// eight characters, the recorded first day ("M"), the predictions ("?", "+", "!") and the
// other marks. The window draws what was recorded stronger than what is only predicted, from
// these parts, while the text stays their plain sequence.
struct DayCellParts {
  std::string Date;
  std::string FirstDay;
  std::string Predictions;
  std::string OtherMarks;

  std::string Text() const { return Date + FirstDay + Predictions + OtherMarks; }
  bool operator==(const DayCellParts&) const = default;
};

DayCellParts ComposeDayCellParts(DayNumber day, const CycleRecord& record,
                                 const DisplayOptions& options, const DateTextFn& date_text);

}  // namespace quindra
