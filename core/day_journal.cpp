/*
 * Looks up and changes day entries. Set makes its refusals before it touches Days, so a failure
 * leaves the journal as it was.
 */
#include "core/day_journal.h"

#include <utility>

#include "core/day_entry_check.h"

namespace quindra {

const DayEntry* DayJournal::Find(DayNumber day) const {
  const auto found = Days.find(day);
  return found == Days.end() ? nullptr : &found->second;
}

Status DayJournal::Set(DayNumber day, DayEntry entry) {
  if (IsReadOnly()) {
    return Failure{
        "Dnevnik je zapisala novejša različica programa; ta ga lahko samo prikaže, ne pa "
        "spreminja."};
  }
  const DayEntry* kept = Find(day);
  Status checked = CheckDayEntry(entry, kept != nullptr ? *kept : DayEntry{});
  if (!checked.ok()) return checked;
  // A day with LaterFields never gets here with an empty entry: CheckDayEntry refuses to drop
  // them.
  if (entry.IsEmpty()) {
    Days.erase(day);
  } else {
    Days.insert_or_assign(day, std::move(entry));
  }
  return Succeeded();
}

}  // namespace quindra
