#include "core/calendar_document.h"

#include <utility>

namespace quindra {

CalendarDocument::CalendarDocument(DayNumber today, DateTextFn date_text)
    : today_(today), date_text_(std::move(date_text)) {}

void CalendarDocument::ToggleMark(DayNumber day, MarkKind kind) {
  modified_ = true;
  if (kind == kMenstruationMark) {
    record_.ToggleMenstruationDay(day);
    Recompute();
  } else {
    record_.ToggleOtherMark(day, kind);
  }
}

void CalendarDocument::LoadContent(std::optional<CalendarContent> content) {
  if (content) {
    record_ = std::move(content->Record);
    if (content->Tab) tab_ = *content->Tab;
  }
  Recompute();
  modified_ = false;
}

void CalendarDocument::ReplaceRecord(CycleRecord record) {
  record_ = std::move(record);
  Recompute();
  modified_ = true;
}

void CalendarDocument::Clear() {
  record_.Clear();
  reports_ = Reports{};
  ++reports_revision_;
  modified_ = false;
}

void CalendarDocument::Recompute() {
  RecomputeCycleStats(record_, stats_);
  reports_ = BuildReports(record_, stats_, today_, date_text_);
  ++reports_revision_;
}

}  // namespace quindra
