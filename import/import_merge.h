#pragma once

#include <optional>
#include <vector>

#include "core/cycle_record.h"
#include "import/import_format.h"
#include "import/import_rules.h"

namespace quindra {

struct MarkCounts {
  int Added = 0;
  int AlreadyThere = 0;
};

// What an import brings, for the preview and the summary.
struct ImportSummary {
  SourceFormat Format = SourceFormat::kDateList;
  MarkCounts FirstDays;
  MarkCounts OtherMarks;
  std::vector<DayNumber> NewFirstDays;  // ascending
  // The span of the source's records of the cycle, when it has any (ImportedMarks).
  std::optional<DayCount32> FirstDay;
  std::optional<DayCount32> LastDay;
  std::vector<SkippedGroup> Skipped;
};

struct MergeResult {
  CycleRecord Record;
  ImportSummary Summary;
};

// The record with the imported marks added. Nothing in it is removed, moved or changed: a new
// first day goes in its place among the recorded ones, a new other mark at the end, and a mark
// that is already there is not added again. The predictions are the caller's to recompute.
MergeResult MergeImport(const CycleRecord& record, const ImportedMarks& imported,
                        SourceFormat format);

}  // namespace quindra
