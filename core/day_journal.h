#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/day_entry.h"
#include "core/day_number.h"
#include "core/result.h"

namespace quindra {

// How her days were, beside the marks: one entry for each day that has one.
struct DayJournal {
  std::map<DayNumber, DayEntry> Days;  // no entry is empty
  // A journal a newer version of the program wrote in a layout this one cannot read: its text
  // as the file holds it, written back unchanged. While it is here the journal is read-only.
  std::optional<std::string> NewerVersionText;

  bool IsEmpty() const { return Days.empty() && !NewerVersionText; }
  bool IsReadOnly() const { return NewerVersionText.has_value(); }
  // The day's entry; nullptr when the day has none.
  const DayEntry* Find(DayNumber day) const;

  // The day's entry becomes one typed or imported, checked by CheckDayEntry against the entry
  // the day has; an empty entry removes the day. Refused, with nothing changed, when the entry
  // does not pass or the journal is read-only.
  Status Set(DayNumber day, DayEntry entry);

  bool operator==(const DayJournal&) const = default;
};

}  // namespace quindra
