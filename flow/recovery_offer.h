#pragma once

#include <QString>
#include <optional>

#include "core/calendar_document.h"
#include "core/cycle_record.h"
#include "flow/document_commands.h"
#include "flow/prompts.h"

namespace quindra {

// How many marks one record has that the other lacks, both ways, repeats counted.
int CountDifferentMarks(const CycleRecord& a, const CycleRecord& b);

// Start-up, after the calendar is loaded: offers each recovery copy that a window left behind
// when it ended before saving, for this calendar or for one without a name, to restore, keep
// for later or delete; keeping is the safe answer. A copy that holds what the calendar holds
// goes unasked, a copy whose window still runs is left alone. A restored copy makes the
// calendar changed, so it is saved as any change; a copy without a name takes the name away.
// Returns the copy restored, which the window's own copy replaces.
std::optional<QString> OfferRecoveryCopies(const QString& directory, DocumentCommands& commands,
                                           CalendarDocument& document, Prompts& prompts);

}  // namespace quindra
