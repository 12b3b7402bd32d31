#pragma once

#include <cstdint>
#include <optional>

#include "core/cycle_record.h"
#include "core/cycle_stats.h"
#include "core/day_journal.h"
#include "core/day_number.h"
#include "core/reports.h"
#include "core/result.h"

namespace quindra {

// Which report tab shows; a calendar file keeps it on its first line.
enum class ReportTab { kMenstruation, kPregnancy };

// What a calendar file holds.
struct CalendarContent {
  CycleRecord Record;
  std::optional<ReportTab> Tab;  // the file's last tab line, if it has one
  DayJournal Journal = {};
};

// The one calendar the program works on: the record with the statistics and the two reports
// derived from it, the report tab, and the record and tab its file holds. Its operations are
// what the user did; each keeps the derived parts true. Whether it changed since it was
// loaded, saved or emptied is its history's to say.
class CalendarDocument {
 public:
  // The reports take today, fixed for the run, and the date form of the user's locale.
  CalendarDocument(DayNumber today, DateTextFn date_text);

  const CycleRecord& Record() const { return record_; }
  const DayJournal& Journal() const { return journal_; }
  const CycleStats& Stats() const { return stats_; }
  // Empty until the first recomputation and after Clear.
  const Reports& CurrentReports() const { return reports_; }
  // Counts the rebuilds of the reports, so a view can tell when to show them anew.
  std::uint64_t ReportsRevision() const { return reports_revision_; }
  ReportTab Tab() const { return tab_; }
  DayNumber Today() const { return today_; }
  const DateTextFn& DateText() const { return date_text_; }

  // A click on a day: toggles the mark of the kind; a first day of menstruation recomputes the
  // statistics, the predictions and both reports, another mark changes only the record.
  // Returns what it did, for taking it back.
  MarkEdit ToggleMark(DayNumber day, MarkKind kind);
  // Undo: takes back a toggle, the record being as it left it.
  void RevertMark(const MarkEdit& edit);
  // The day's journal entry becomes `entry` (DayJournal::Set): no mark and nothing derived from
  // the marks changes. Refused, with nothing changed, as Set refuses.
  Status SetDayEntry(DayNumber day, DayEntry entry);
  // A change of many marks at once (undo, redo, an import): the record becomes `record`,
  // recomputed.
  void ReplaceRecord(CycleRecord record);

  // A file was opened: its content replaces the record and the journal and sets the tab when
  // it names one; a file that does not exist yet (nullopt) leaves them as they are. Either way
  // statistics and reports are recomputed, and the record counts as the file's.
  void LoadContent(std::optional<CalendarContent> content);

  // New: no marks, no journal and no reports, which count as the file's. The statistics keep
  // their values; with no predictions left nothing shows them.
  void Clear();

  // The record and the tab are now as its file holds them.
  void MarkSaved();
  // The record and the tab as last loaded, saved or emptied: what the file holds, as far as
  // this window knows. A recovery copy counts its changes from them.
  const CycleRecord& SavedRecord() const { return saved_record_; }
  ReportTab SavedTab() const { return saved_tab_; }
  void SetTab(ReportTab tab) { tab_ = tab; }

 private:
  void Recompute();

  DayNumber today_;
  DateTextFn date_text_;
  CycleRecord record_;
  DayJournal journal_;
  CycleStats stats_;
  Reports reports_;
  std::uint64_t reports_revision_ = 0;
  ReportTab tab_ = ReportTab::kMenstruation;
  CycleRecord saved_record_;
  ReportTab saved_tab_ = ReportTab::kMenstruation;
};

}  // namespace quindra
