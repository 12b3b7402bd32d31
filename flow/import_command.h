#pragma once

#include <QString>

#include "core/calendar_document.h"
#include "flow/calendar_history.h"
#include "flow/import_prompts.h"
#include "flow/prompts.h"
#include "import/import_engine.h"
#include "import/import_merge.h"

namespace quindra {

// The preview: the summary as the command line prints it, then the new first days.
QString ImportPreviewText(const QString& summary_text, const ImportSummary& summary);

// Datoteka → Uvozi …: a file, its marks read (with progress; cancelling changes nothing), the
// preview, and on Uvozi the document's record replaced by the merged one as one step of the
// history, so one Razveljavi takes the whole import back. Failures are shown; returns true when
// the record changed.
bool ImportIntoDocument(const CalendarDocument& document, CalendarHistory& history,
                        Prompts& prompts, ImportPrompts& dialogs, const ImportEngine& engine);

}  // namespace quindra
