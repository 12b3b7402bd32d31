#pragma once

#include <cstdint>
#include <optional>

#include "core/cycle_record.h"
#include "core/cycle_stats.h"
#include "core/day_number.h"
#include "core/reports.h"

namespace quindra {

// Which report tab shows; a calendar file keeps it on its first line.
enum class ReportTab { kMenstruation, kPregnancy };

// What a calendar file holds.
struct CalendarContent {
  CycleRecord Record;
  std::optional<ReportTab> Tab;  // the file's last tab line, if it has one
};

// The one calendar the program works on: the record with the statistics and the two reports
// derived from it, the report tab, and whether the user changed a mark since it was loaded,
// saved or emptied. Its operations are what the user did; each keeps the derived parts true.
class CalendarDocument {
 public:
  // The reports take today, fixed for the run, and the date form of the user's locale.
  CalendarDocument(DayNumber today, DateTextFn date_text);

  const CycleRecord& Record() const { return record_; }
  const CycleStats& Stats() const { return stats_; }
  // Empty until the first recomputation and after Clear.
  const Reports& CurrentReports() const { return reports_; }
  // Counts the rebuilds of the reports, so a view can tell when to show them anew.
  std::uint64_t ReportsRevision() const { return reports_revision_; }
  ReportTab Tab() const { return tab_; }
  bool Modified() const { return modified_; }
  DayNumber Today() const { return today_; }
  const DateTextFn& DateText() const { return date_text_; }

  // A click on a day: toggles the mark of the kind; a first day of menstruation recomputes the
  // statistics, the predictions and both reports, another mark changes only the record.
  void ToggleMark(DayNumber day, MarkKind kind);

  // A file was opened: its content replaces the record and sets the tab when it names one; a
  // file that does not exist yet (nullopt) leaves the record as it is. Either way statistics
  // and reports are recomputed and nothing counts as modified.
  void LoadContent(std::optional<CalendarContent> content);

  // An import: the record is replaced by one that holds the old marks and the new ones; the
  // statistics and reports are recomputed and the calendar counts as modified. One call, so
  // that the whole import is one step to take back.
  void ReplaceRecord(CycleRecord record);

  // New: no marks and no reports. The statistics keep their values; with no predictions
  // left nothing shows them.
  void Clear();

  void MarkSaved() { modified_ = false; }
  void SetTab(ReportTab tab) { tab_ = tab; }

 private:
  void Recompute();

  DayNumber today_;
  DateTextFn date_text_;
  CycleRecord record_;
  CycleStats stats_;
  Reports reports_;
  std::uint64_t reports_revision_ = 0;
  ReportTab tab_ = ReportTab::kMenstruation;
  bool modified_ = false;
};

}  // namespace quindra
