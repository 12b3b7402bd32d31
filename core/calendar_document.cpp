/*
 * Keeps the reports in step with the marks: changes to first days go through Recompute, which
 * refreshes the statistics before building the reports from them, while Clear empties the reports
 * directly. Loading and clearing end with MarkSaved, so the saved copy is taken from the finished
 * state.
 */
#include "core/calendar_document.h"

#include <utility>

namespace quindra {

CalendarDocument::CalendarDocument(DayNumber today, DateTextFn date_text)
    : today_(today), date_text_(std::move(date_text)) {}

MarkEdit CalendarDocument::ToggleMark(DayNumber day, MarkKind kind) {
  if (kind != kMenstruationMark) return record_.ToggleOtherMark(day, kind);
  const MarkEdit edit = record_.ToggleMenstruationDay(day);
  Recompute();
  return edit;
}

void CalendarDocument::RevertMark(const MarkEdit& edit) {
  record_.Revert(edit);
  if (edit.Kind == kMenstruationMark) Recompute();
}

Status CalendarDocument::SetDayEntry(DayNumber day, DayEntry entry) {
  return journal_.Set(day, std::move(entry));
}

void CalendarDocument::ReplaceRecord(CycleRecord record) {
  record_ = std::move(record);
  Recompute();
}

void CalendarDocument::LoadContent(std::optional<CalendarContent> content) {
  if (content) {
    record_ = std::move(content->Record);
    journal_ = std::move(content->Journal);
    if (content->Tab) tab_ = *content->Tab;
  }
  Recompute();
  MarkSaved();
}

void CalendarDocument::Clear() {
  record_.Clear();
  journal_ = DayJournal{};
  reports_ = Reports{};
  // Clear does not go through Recompute, so it raises the revision itself; a view comparing
  // revisions would otherwise go on showing the old reports.
  ++reports_revision_;
  MarkSaved();
}

void CalendarDocument::MarkSaved() {
  saved_record_ = record_;
  saved_tab_ = tab_;
}

void CalendarDocument::Recompute() {
  RecomputeCycleStats(record_, stats_);
  reports_ = BuildReports(record_, stats_, today_, date_text_);
  ++reports_revision_;
}

}  // namespace quindra
