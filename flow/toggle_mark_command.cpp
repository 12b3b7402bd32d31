/*
 * Makes mark toggles undoable: redo toggles each day in order and keeps the edits the document
 * returns, and undo hands those edits back in reverse. Steps of one key run merge their days and
 * edits, so a single undo takes back the whole run.
 */
#include "flow/toggle_mark_command.h"

#include <algorithm>
#include <ranges>
#include <string>

#include "core/mark_kind_text.h"
#include "core/slovenian_date.h"

namespace quindra {
namespace {

constexpr int kKeyMovesId = 1;

QString DateText(DayNumber day) { return QString::fromStdString(SlovenianDate(day)); }

}  // namespace

QString ToggleStepText(MarkKind kind, DayNumber first, DayNumber last) {
  std::string mark;
  AppendMarkKindText(mark, kind);
  QString text = QString::fromStdString(mark) + QLatin1Char(' ') + DateText(first);
  if (last != first) text += QStringLiteral(" \u2013 ") + DateText(last);
  return text;
}

ToggleMarkCommand::ToggleMarkCommand(CalendarDocument& document, DayNumber day, MarkKind kind,
                                     int run)
    : document_(document), kind_(kind), run_(run), days_{day} {
  UpdateText();
}

void ToggleMarkCommand::redo() {
  // Edits left from an earlier redo would otherwise be reverted a second time.
  edits_.clear();
  for (const DayNumber day : days_) edits_.push_back(document_.ToggleMark(day, kind_));
}

void ToggleMarkCommand::undo() {
  for (const MarkEdit& edit : std::views::reverse(edits_)) document_.RevertMark(edit);
}

// QUndoStack tries no merge for -1, so a click stays a step of its own.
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
  // A run may go backwards: days 16, 15, 14 give 14 as first and 16 as last. The constructor's one
  // day keeps the list from being empty, which minmax requires.
  const auto [first, last] = std::ranges::minmax(days_);
  setText(ToggleStepText(kind_, first, last));
}

}  // namespace quindra
