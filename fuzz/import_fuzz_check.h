// What every import fuzz target checks of what a parser took from arbitrary bytes: the marks
// lie within the calendar's years and not after today, each on a day the bytes named, and
// merging them and writing the summary do not fail.
#pragma once

#include <cstdlib>
#include <set>

#include "core/cycle_record.h"
#include "core/day_number.h"
#include "import/import_merge.h"
#include "import/import_rules.h"
#include "import/import_summary_text.h"
#include "import/observation.h"

namespace quindra::fuzz {

inline void CheckImported(const Observations& seen, SourceFormat format) {
  static const DayCount32 kToday = FromCivilDate(2026, 12, 16);
  static const DayCount32 kFirst = FromCivilDate(1900, 1, 1);
  std::set<DayCount32> named;
  for (const Observation& o : seen) {
    if (o.Day) named.insert(*o.Day);
  }
  const ImportedMarks marks = ApplyImportRules(seen, kToday);
  for (const OtherMark& mark : marks.Marks) {
    if (mark.Day < kFirst || mark.Day > kToday || !named.contains(mark.Day)) std::abort();
  }
  const MergeResult merged = MergeImport(CycleRecord{}, marks, format);
  const std::size_t added =
      static_cast<std::size_t>(merged.Summary.FirstDays.Added + merged.Summary.OtherMarks.Added);
  if (added != marks.Marks.size()) std::abort();
  if (ImportSummaryText(QStringLiteral("fuzz"), merged.Summary).isEmpty()) std::abort();
}

}  // namespace quindra::fuzz
