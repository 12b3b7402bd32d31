/*
 * Edits and searches the calendar's lists of days and marks in memory. A toggle looks for an
 * existing entry, removes it or adds one, and returns an edit holding the position it touched.
 * Revert runs the opposite operation at that position, so several edits have to be taken back
 * newest first, or the stored indexes no longer fit. Lookups scan whole lists because file data
 * may be unsorted.
 */
#include "core/cycle_record.h"

#include <algorithm>

namespace quindra {

// Only the recorded days move here; Predictions keep their old values until the caller's
// recomputation replaces them.
MarkEdit CycleRecord::ToggleMenstruationDay(DayNumber day) {
  // A linear search for the first day not below `day`, as hand-made files may be unsorted.
  const auto position = std::find_if(FirstDays.begin(), FirstDays.end(),
                                     [day](DayNumber recorded) { return recorded >= day; });
  // Taken before the list changes, since erase and insert invalidate the iterator. With days 10,
  // 40 and 70, toggling 50 gives index 2, in front of 70.
  const auto index = static_cast<std::size_t>(position - FirstDays.begin());
  const bool recorded = position != FirstDays.end() && *position == day;
  if (recorded) {
    FirstDays.erase(position);
  } else {
    FirstDays.insert(position, day);
  }
  return {day, kMenstruationMark, !recorded, index};
}

MarkEdit CycleRecord::ToggleOtherMark(DayNumber day, MarkKind kind) {
  const OtherMark mark{day, kind};
  const auto last_equal = std::find(OtherMarks.rbegin(), OtherMarks.rend(), mark);
  if (last_equal != OtherMarks.rend()) {
    // A reverse iterator's base() lies one past its element, so the step by one comes first. For
    // equal marks at 0 and 2 this yields position 2, and the earlier duplicate stays.
    const auto position = std::next(last_equal).base();
    const auto index = static_cast<std::size_t>(position - OtherMarks.begin());
    OtherMarks.erase(position);
    return {day, kind, false, index};
  }
  OtherMarks.push_back(mark);
  return {day, kind, true, OtherMarks.size() - 1};
}

// The index is used unchecked, so the lists must be exactly as the toggle left them.
void CycleRecord::Revert(const MarkEdit& edit) {
  const auto index = static_cast<std::ptrdiff_t>(edit.Index);
  if (edit.Kind == kMenstruationMark && edit.Added) {
    FirstDays.erase(FirstDays.begin() + index);
  } else if (edit.Kind == kMenstruationMark) {
    FirstDays.insert(FirstDays.begin() + index, edit.Day);
  } else if (edit.Added) {
    OtherMarks.erase(OtherMarks.begin() + index);
  } else {
    OtherMarks.insert(OtherMarks.begin() + index, OtherMark{edit.Day, edit.Kind});
  }
}

bool CycleRecord::IsMenstruationDay(DayNumber day) const {
  return std::find(FirstDays.begin(), FirstDays.end(), day) != FirstDays.end();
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
  FirstDays.clear();
  Predictions.clear();
  OtherMarks.clear();
}

void CycleRecord::AppendMenstruationDay(DayNumber day) { FirstDays.push_back(day); }

void CycleRecord::AppendOtherMark(DayNumber day, MarkKind kind) {
  OtherMarks.push_back({day, kind});
}

}  // namespace quindra
