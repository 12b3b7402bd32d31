#include "flow/toggle_mark_command.h"

#include <algorithm>
#include <ranges>

namespace quindra {
namespace {

constexpr int kKeyMovesId = 1;

// The program's own date form, "16. 12. 2026" with a no-break space after each full stop.
// Stands in until core offers the same (SlovenianDate); switch to it then.
QString OwnDateText(DayNumber day) {
  const CivilDate date = ToCivilDate(day);
  return QStringLiteral("%1.\u00a0%2.\u00a0%3").arg(date.day).arg(date.month).arg(date.year);
}

}  // namespace

QString ToggleStepText(MarkKind kind, DayNumber first, DayNumber last) {
  QString text = QString(QLatin1Char(kind)) + QLatin1Char(' ') + OwnDateText(first);
  if (last != first) text += QStringLiteral(" \u2013 ") + OwnDateText(last);
  return text;
}

ToggleMarkCommand::ToggleMarkCommand(CalendarDocument& document, DayNumber day, MarkKind kind,
                                     int run)
    : document_(document), kind_(kind), run_(run), days_{day} {
  UpdateText();
}

void ToggleMarkCommand::redo() {
  edits_.clear();
  for (const DayNumber day : days_) edits_.push_back(document_.ToggleMark(day, kind_));
}

void ToggleMarkCommand::undo() {
  for (const MarkEdit& edit : std::views::reverse(edits_)) document_.RevertMark(edit);
}

int ToggleMarkCommand::id() const { return run_ == 0 ? -1 : kKeyMovesId; }

bool ToggleMarkCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const ToggleMarkCommand*>(other);
  if (next == nullptr || next->run_ != run_ || next->kind_ != kind_) return false;
  // The next command has already run: its edits follow ours.
  days_.insert(days_.end(), next->days_.begin(), next->days_.end());
  edits_.insert(edits_.end(), next->edits_.begin(), next->edits_.end());
  UpdateText();
  return true;
}

void ToggleMarkCommand::UpdateText() {
  const auto [first, last] = std::ranges::minmax(days_);
  setText(ToggleStepText(kind_, first, last));
}

}  // namespace quindra
