/*
 * Ties the undo and redo entries of the menu to a calendar history's QUndoStack. Signal
 * connections carry later changes, while a pass over the present state covers what the stack
 * signalled before they existed.
 */
#include "app/window/edit_menu.h"

#include <QAction>

#include "flow/calendar_history.h"

namespace quindra {
namespace {

// "Razveljavi", or "Razveljavi: M 16. 12. 2026" when there is a step to name.
void Follow(QAction& action, const QString& verb, const QString& step) {
  // With the step "M 16. 12. 2026" the undo entry reads "&Razveljavi: M 16. 12. 2026"; an empty
  // step leaves the bare verb.
  action.setText(step.isEmpty() ? verb : verb + QStringLiteral(": ") + step);
}

const QString kUndo = QString::fromLatin1(EditMenu::kUndoText);
const QString kRedo = QString::fromLatin1(EditMenu::kRedoText);

}  // namespace

void FollowHistory(const EditMenu& edit, const CalendarHistory& history) {
  const QUndoStack& stack = history.Stack();
  // The action is also the connection's context, so the lambda goes with it and never uses a
  // deleted one.
  QObject::connect(&stack, &QUndoStack::undoTextChanged, edit.Undo,
                   [action = edit.Undo](const QString& step) { Follow(*action, kUndo, step); });
  QObject::connect(&stack, &QUndoStack::redoTextChanged, edit.Redo,
                   [action = edit.Redo](const QString& step) { Follow(*action, kRedo, step); });
  QObject::connect(&stack, &QUndoStack::canUndoChanged, edit.Undo, &QAction::setEnabled);
  QObject::connect(&stack, &QUndoStack::canRedoChanged, edit.Redo, &QAction::setEnabled);
  // The signals tell only of changes, so the current texts and states are set by hand.
  NameSteps(edit, &history);
  edit.Undo->setEnabled(history.CanUndo());
  edit.Redo->setEnabled(history.CanRedo());
}

void NameSteps(const EditMenu& edit, const CalendarHistory* history) {
  Follow(*edit.Undo, kUndo, history != nullptr ? history->UndoText() : QString());
  Follow(*edit.Redo, kRedo, history != nullptr ? history->RedoText() : QString());
}

}  // namespace quindra
