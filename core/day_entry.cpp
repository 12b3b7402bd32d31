/*
 * Tells whether a day holds anything by comparing it with a default entry, so a field added to
 * DayEntry is covered too.
 */
#include "core/day_entry.h"

namespace quindra {

bool DayEntry::IsEmpty() const { return *this == DayEntry{}; }

}  // namespace quindra
