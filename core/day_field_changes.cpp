/*
 * Finds what differs between two cycle records and replays the differences on another, as a
 * three-way merge does. Records are flattened into fields keyed by day, type and mark kind, and
 * the sets of keys show which fields one side lacks. ApplyChanges then compares each field's
 * present value with the change's two values to skip it, apply it or list it as a conflict.
 */
#include "core/day_field_changes.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace quindra {

namespace {

using FieldKey = std::tuple<DayNumber, DayField::Type, MarkKind>;

FieldKey KeyOf(const DayField& field) { return {field.Day, field.FieldType, field.Kind}; }

// Every field a record sets, in its order, each once.
std::vector<DayField> FieldsOf(const CycleRecord& record) {
  std::vector<DayField> fields;
  std::set<FieldKey> seen;
  const auto add = [&](const DayField& field) {
    // A key already seen is not inserted again, so a repeated mark keeps the place of its first
    // occurrence.
    if (seen.insert(KeyOf(field)).second) fields.push_back(field);
  };
  for (const DayNumber day : record.FirstDays) {
    add({day, DayField::Type::kFirstDay, kMenstruationMark});
  }
  for (const OtherMark& mark : record.OtherMarks) {
    add({mark.Day, DayField::Type::kOtherMark, mark.Kind});
  }
  return fields;
}

std::set<FieldKey> KeysOf(const std::vector<DayField>& fields) {
  std::set<FieldKey> keys;
  for (const DayField& field : fields) keys.insert(KeyOf(field));
  return keys;
}

FieldValue ValueIn(const CycleRecord& record, const DayField& field) {
  const bool set = field.FieldType == DayField::Type::kFirstDay
                       ? record.IsMenstruationDay(field.Day)
                       : std::find(record.OtherMarks.begin(), record.OtherMarks.end(),
                                   OtherMark{field.Day, field.Kind}) != record.OtherMarks.end();
  // A mark that is there gives the same empty text that ChangesBetween writes, so plain == can
  // compare them.
  return set ? FieldValue(std::string()) : std::nullopt;
}

// A first day goes where a click would put it, another mark at the end, as the last one set;
// a cleared mark goes with all its repeats.
void SetValue(CycleRecord& record, const DayField& field, const FieldValue& value) {
  if (field.FieldType == DayField::Type::kFirstDay) {
    if (value) {
      // Toggling would clear a day that is already set; ApplyChanges skips a change whose new
      // value is there before it gets here.
      record.ToggleMenstruationDay(field.Day);
    } else {
      std::erase(record.FirstDays, field.Day);
    }
    return;
  }
  const OtherMark mark{field.Day, field.Kind};
  if (value) {
    record.OtherMarks.push_back(mark);
  } else {
    std::erase(record.OtherMarks, mark);
  }
}

}  // namespace

std::vector<FieldChange> ChangesBetween(const CycleRecord& base, const CycleRecord& changed) {
  const std::vector<DayField> base_fields = FieldsOf(base);
  const std::vector<DayField> changed_fields = FieldsOf(changed);
  const std::set<FieldKey> in_base = KeysOf(base_fields);
  const std::set<FieldKey> in_changed = KeysOf(changed_fields);
  std::vector<FieldChange> changes;
  // A first day moved from 100 to 101 gives two changes: 101 set, then 100 cleared.
  for (const DayField& field : changed_fields) {
    if (!in_base.contains(KeyOf(field))) changes.push_back({field, std::nullopt, std::string()});
  }
  for (const DayField& field : base_fields) {
    if (!in_changed.contains(KeyOf(field))) changes.push_back({field, std::string(), std::nullopt});
  }
  return changes;
}

MergedChanges ApplyChanges(const CycleRecord& record, const std::vector<FieldChange>& changes) {
  MergedChanges merged{record, {}, {}};
  for (const FieldChange& change : changes) {
    // Read from the merged copy, not from `record`, so that each change sees what the earlier ones
    // did.
    const FieldValue now = ValueIn(merged.Record, change.Field);
    // Must come before the conflict test: a mark set on both sides no longer equals Before and
    // would otherwise be listed as a conflict.
    if (now == change.After) continue;
    if (now != change.Before) {
      merged.Conflicts.push_back(change);
      continue;
    }
    SetValue(merged.Record, change.Field, change.After);
    merged.Applied.push_back(change);
  }
  return merged;
}

}  // namespace quindra
