/*
 * Routes changes through one QUndoStack and groups successive key moves under a shared run number.
 * Every operation except a key move closes the open run, so a later key move cannot join a step
 * from before an undo or a save.
 */
#include "flow/calendar_history.h"

#include <memory>
#include <utility>

#include "flow/replace_record_command.h"
#include "flow/toggle_mark_command.h"

namespace quindra {

CalendarHistory::CalendarHistory(CalendarDocument& document) : document_(document) {}

void CalendarHistory::ToggleMark(DayNumber day, MarkKind kind, Toggle how) {
  // Runs are numbered from 1, so 0 marks a click.
  int run = 0;
  if (how == Toggle::kKeyMove) {
    if (!key_moves_open_) ++key_moves_;
    key_moves_open_ = true;
    run = key_moves_;
  } else {
    key_moves_open_ = false;
  }
  // The stack owns the command and carries it out at once by calling its redo().
  stack_.push(new ToggleMarkCommand(document_, day, kind, run));
}

void CalendarHistory::ReplaceRecord(CycleRecord record, const QString& text) {
  key_moves_open_ = false;
  stack_.push(new ReplaceRecordCommand(document_, std::move(record), text));
}

void CalendarHistory::Undo() {
  key_moves_open_ = false;
  stack_.undo();
}

void CalendarHistory::Redo() {
  key_moves_open_ = false;
  stack_.redo();
}

void CalendarHistory::MarkSaved() {
  key_moves_open_ = false;
  stack_.setClean();
  document_.MarkSaved();
}

void CalendarHistory::Reset() {
  key_moves_open_ = false;
  stack_.clear();
  document_.MarkSaved();
}

}  // namespace quindra
