#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/cycle_record.h"
#include "core/day_number.h"

namespace quindra {

// One field of one day of a calendar. A mark is a field whose value is whether the day has it:
// the day as a recorded first day, or one kind of other mark on it. The fields of a day's
// journal are to join here as fields with a text for their value, merged by the same rules.
struct DayField {
  enum class Type : unsigned char { kFirstDay, kOtherMark };

  DayNumber Day = 0;
  Type FieldType = Type::kFirstDay;
  MarkKind Kind = kMenstruationMark;  // with kOtherMark: which mark

  bool operator==(const DayField&) const = default;
};

// A field's value: nothing where the day lacks it; a mark that is there holds the empty text.
using FieldValue = std::optional<std::string>;

// A field that went from one value to another.
struct FieldChange {
  DayField Field;
  FieldValue Before;
  FieldValue After;

  bool operator==(const FieldChange&) const = default;
};

// What `changed` did to `base`, field by field: the fields it set, in its own order (the first
// days, then the other marks as they were added), then the fields it cleared, in the base's
// order. A mark repeated on one day (a hand-made file) is one field.
std::vector<FieldChange> ChangesBetween(const CycleRecord& base, const CycleRecord& changed);

struct MergedChanges {
  CycleRecord Record;
  std::vector<FieldChange> Applied;  // the changes that changed the record, in their order
  // Fields the record has changed otherwise since: it keeps its own value. A mark has only two
  // values, so only a field with a text can end here.
  std::vector<FieldChange> Conflicts;
};

// Applies changes, in their order, onto a record as it is now: a field that still holds a
// change's earlier value takes the new one, a field that holds the new value already stays,
// and a field the record has changed otherwise keeps what it has. So nothing the record gained
// since the changes' base is taken away. Predictions are left as they were.
MergedChanges ApplyChanges(const CycleRecord& record, const std::vector<FieldChange>& changes);

}  // namespace quindra
