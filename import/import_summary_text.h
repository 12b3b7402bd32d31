#pragma once

#include <QString>

#include "import/import_merge.h"

namespace quindra {

// The summary in Slovenian for the command line: what was added, what was already there, the
// span of the source's marks and what was skipped, per kind and reason with the first dates.
// Lines end with LF.
QString ImportSummaryText(const QString& file_name, const ImportSummary& summary);

// The words for one group of skipped observations, as the summary and the preview show them.
QString SkippedGroupTitle(const SkippedGroup& group);

// A day as "6. 1. 2025".
QString SlovenianDate(DayCount32 day);

}  // namespace quindra
