#include "core/cycle_record.h"

#include <algorithm>

namespace quindra {

// Only the recorded days move here; Predictions keep their old values until the caller's
// recomputation replaces them.
void CycleRecord::ToggleMenstruationDay(DayNumber day) {
  // A linear search for the first day not below `day`, as hand-made files may be unsorted.
  const auto position =
      std::find_if(Days.begin(), Days.end(), [day](DayNumber recorded) { return recorded >= day; });
  if (position != Days.end() && *position == day) {
    Days.erase(position);
  } else {
    Days.insert(position, day);
  }
}

void CycleRecord::ToggleOtherMark(DayNumber day, MarkKind kind) {
  const OtherMark mark{day, kind};
  const auto last_equal = std::find(OtherMarks.rbegin(), OtherMarks.rend(), mark);
  if (last_equal != OtherMarks.rend()) {
    OtherMarks.erase(std::next(last_equal).base());
  } else {
    OtherMarks.push_back(mark);
  }
}

bool CycleRecord::IsMenstruationDay(DayNumber day) const {
  return std::find(Days.begin(), Days.end(), day) != Days.end();
}

bool CycleRecord::IsPredictedMenstruationDay(DayNumber day) const {
  return std::find(Predictions.begin(), Predictions.end(), day) != Predictions.end();
}

void CycleRecord::AppendOtherMarkKinds(std::string& text, DayNumber day) const {
  for (const OtherMark& mark : OtherMarks) {
    if (mark.Day == day) text += mark.Kind;
  }
}

void CycleRecord::Clear() {
  Days.clear();
  Predictions.clear();
  OtherMarks.clear();
}

void CycleRecord::AppendMenstruationDay(DayNumber day) { Days.push_back(day); }

void CycleRecord::AppendOtherMark(DayNumber day, MarkKind kind) {
  OtherMarks.push_back({day, kind});
}

}  // namespace quindra
