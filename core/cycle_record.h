#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/day_number.h"

namespace quindra {

// 'M' marks a first day of menstruation; 'o', 'i' and 'x' are other marks. A calendar file may
// bring any other byte as the kind of an other mark, which is kept as it is.
using MarkKind = char;

inline constexpr MarkKind kMenstruationMark = 'M';
inline constexpr MarkKind kOvulationMark = 'o';
inline constexpr MarkKind kDischargeMark = 'i';
inline constexpr MarkKind kOtherObservationMark = 'x';

// What one toggle did to the record: enough to take it back exactly, also where a hand-made
// file brought days out of order or twice.
struct MarkEdit {
  DayNumber Day = 0;
  MarkKind Kind = kMenstruationMark;
  bool Added = false;
  std::size_t Index = 0;  // where it was added or removed, in FirstDays or OtherMarks
};

struct OtherMark {
  DayNumber Day = 0;
  MarkKind Kind = kOtherObservationMark;

  bool operator==(const OtherMark&) const = default;
};

// The calendar document in memory. Recorded first days are kept ascending by the toggles;
// a calendar file may bring them in any order, and nothing sorts them. The predicted next
// first days live beside the recorded ones and are written only by RecomputeCycleStats.
struct CycleRecord {
  std::vector<DayNumber> FirstDays;
  std::vector<DayNumber> Predictions;  // nearest first; at most three
  std::vector<OtherMark> OtherMarks;   // in the order they were added

  std::size_t FirstDayCount() const { return FirstDays.size(); }
  std::size_t PredictionCount() const { return Predictions.size(); }
  bool IsEmpty() const { return FirstDays.empty() && OtherMarks.empty(); }

  // Inserts the day in order, or removes it when it is recorded. Predictions are left as they
  // were; the caller recomputes.
  MarkEdit ToggleMenstruationDay(DayNumber day);
  // Removes the last entry equal to (day, kind), or appends it when there is none.
  MarkEdit ToggleOtherMark(DayNumber day, MarkKind kind);
  // Takes back the toggle that returned `edit`, the record being as that toggle left it.
  void Revert(const MarkEdit& edit);

  bool IsMenstruationDay(DayNumber day) const;
  bool IsPredictedMenstruationDay(DayNumber day) const;
  // Appends the kind of every other mark of the day, in list order.
  void AppendOtherMarkKinds(std::string& text, DayNumber day) const;

  // Empties the days, the predictions and the other marks.
  void Clear();
  // Used by the file reader: no order or duplicate check, no recomputation.
  void AppendMenstruationDay(DayNumber day);
  void AppendOtherMark(DayNumber day, MarkKind kind);

  bool operator==(const CycleRecord&) const = default;
};

}  // namespace quindra
