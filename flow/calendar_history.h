#pragma once

#include <QString>
#include <QUndoStack>

#include "core/calendar_document.h"

namespace quindra {

// The steps the user can take back: every change of marks goes through here, as one command
// on the document. The calendar counts as modified exactly while the history is away from
// the point of the last save, load or New.
class CalendarHistory {
 public:
  // How a toggle came: a click is a step of its own; the keys' moves that follow one another,
  // with nothing else between them, are one step together, since a held arrow key marks many
  // days in a moment.
  enum class Toggle { kClick, kKeyMove };

  explicit CalendarHistory(CalendarDocument& document);

  void ToggleMark(DayNumber day, MarkKind kind, Toggle how);
  // The keys moved without marking: the next key toggle starts a step of its own.
  void EndKeyRun() { key_moves_open_ = false; }
  // The record replaced as one step (an import), named by `text` in the undo item.
  void ReplaceRecord(CycleRecord record, const QString& text);

  void Undo();
  void Redo();
  // What Undo and Redo would take back or bring again ("M 16. 12. 2026"); empty when nothing.
  QString UndoText() const { return stack_.undoText(); }
  QString RedoText() const { return stack_.redoText(); }
  bool CanUndo() const { return stack_.canUndo(); }
  bool CanRedo() const { return stack_.canRedo(); }

  // Whether the record changed since the last save, load or New: the history stands away from
  // that point. The calendar's one "modified" flag.
  bool Modified() const { return !stack_.isClean(); }

  // The document is now as its file holds it.
  void MarkSaved();
  // Another calendar was loaded or emptied: nothing before it can be taken back.
  void Reset();

  // For what follows the history: the texts (undoTextChanged, canUndoChanged, …) and the
  // changes (indexChanged, cleanChanged).
  const QUndoStack& Stack() const { return stack_; }

 private:
  CalendarDocument& document_;
  QUndoStack stack_;
  int key_moves_ = 0;  // numbers the runs of key moves; a new one starts after anything else
  bool key_moves_open_ = false;
};

}  // namespace quindra
