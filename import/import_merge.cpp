#include "import/import_merge.h"

#include <algorithm>

namespace quindra {
namespace {

// Hand-made calendar files may hold first days out of order; a new day goes before the first
// one not below it, as a click would put it.
void InsertFirstDay(std::vector<DayNumber>& days, DayNumber day) {
  const auto position =
      std::find_if(days.begin(), days.end(), [day](DayNumber recorded) { return recorded >= day; });
  days.insert(position, day);
}

bool HasOtherMark(const CycleRecord& record, const OtherMark& mark) {
  return std::find(record.OtherMarks.begin(), record.OtherMarks.end(), mark) !=
         record.OtherMarks.end();
}

}  // namespace

MergeResult MergeImport(const CycleRecord& record, const ImportedMarks& imported,
                        SourceFormat format) {
  MergeResult result{record, {}};
  ImportSummary& summary = result.Summary;
  summary.Format = format;
  summary.Skipped = imported.Skipped;
  summary.FirstDay = imported.SourceFirstDay;
  summary.LastDay = imported.SourceLastDay;
  for (const OtherMark& mark : imported.Marks) {
    if (mark.Kind == kMenstruationMark) {
      if (result.Record.IsMenstruationDay(mark.Day)) {
        ++summary.FirstDays.AlreadyThere;
        continue;
      }
      InsertFirstDay(result.Record.FirstDays, mark.Day);
      summary.NewFirstDays.push_back(mark.Day);
      ++summary.FirstDays.Added;
    } else if (HasOtherMark(result.Record, mark)) {
      ++summary.OtherMarks.AlreadyThere;
    } else {
      result.Record.OtherMarks.push_back(mark);
      ++summary.OtherMarks.Added;
    }
  }
  std::sort(summary.NewFirstDays.begin(), summary.NewFirstDays.end());
  return result;
}

}  // namespace quindra
