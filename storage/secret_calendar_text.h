#pragma once

#include "core/calendar_document.h"
#include "core/cycle_record.h"
#include "core/day_journal.h"
#include "storage/secret_bytes.h"

namespace quindra {

// The bytes SerializeCalendar gives, written into one buffer of their exact size in memory of
// SecretBytes (kept out of core dumps, locked against swapping up to the system's limit of
// locked memory, 8 MiB by default, and wiped when released): the form in which a locked
// calendar is sealed or compared, so that no copy of its text stays behind in the heap.
SecretBytes SerializeCalendarSecretly(const CycleRecord& record, ReportTab tab,
                                      const DayJournal& journal = {});

}  // namespace quindra
