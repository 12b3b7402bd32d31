#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/calendar_document.h"
#include "flow/calendar_history.h"
#include "flow/import_prompts.h"
#include "flow/prompts.h"
#include "import/import_engine.h"
#include "import/import_merge.h"

namespace quindra {

// A cycle, from one first day to the next, that an import brings about.
struct NewCycle {
  DayNumber FirstDay = 0;
  DayNumber NextFirstDay = 0;
  bool operator==(const NewCycle&) const = default;
};

// The cycles of the merged record, shorter than 15 or longer than 45 days, that start or end on
// a first day the import adds: a tracker's first day a day off another gives a 1-day cycle, a
// history with a gap a cycle of months, and either would bend the averages.
std::vector<NewCycle> UnusualNewCycles(const CycleRecord& merged,
                                       const std::vector<DayNumber>& new_first_days);

// Whether the merge adds a first day or another mark; an import that adds none changes nothing.
bool AddsMarks(const MergeResult& merged);

// The preview: the summary as the command line prints it, then the new first days and the
// unusual cycles they make.
QString ImportPreviewText(const QString& summary_text, const MergeResult& merged);

// Datoteka → Uvozi …: a file, its marks read (with progress; cancelling changes nothing), the
// preview, and on Uvozi the document's record replaced by the merged one as one step of the
// history, so one Razveljavi takes the whole import back, and a message of what was added.
// Failures are shown. When the record changed, returns the day to show: the newest new first
// day, or the newest day of an added mark.
std::optional<DayNumber> ImportIntoDocument(const CalendarDocument& document,
                                            CalendarHistory& history, Prompts& prompts,
                                            ImportPrompts& dialogs, const ImportEngine& engine);

}  // namespace quindra
