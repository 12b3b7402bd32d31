#include "app/window/edit_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/window/standard_shortcuts.h"
#include "flow/calendar_history.h"

namespace quindra {
namespace {

// "Razveljavi", or "Razveljavi: M 16. 12. 2026" when there is a step to name.
void Follow(QAction& action, const QString& verb, const QString& step) {
  action.setText(step.isEmpty() ? verb : verb + QStringLiteral(": ") + step);
}

const QString kUndo = QStringLiteral("&Razveljavi");
const QString kRedo = QStringLiteral("&Uveljavi");

}  // namespace

EditMenu AddEditMenu(QMenuBar& bar, QMenu& after, const CalendarHistory& history) {
  EditMenu edit;
  edit.Menu = new QMenu(QStringLiteral("&Uredi"), &bar);
  edit.Menu->setObjectName(QStringLiteral("editMenu"));
  const QList<QAction*> menus = bar.actions();
  const qsizetype next = menus.indexOf(after.menuAction()) + 1;
  bar.insertMenu(next < menus.size() ? menus[next] : nullptr, edit.Menu);

  edit.Undo = edit.Menu->addAction(kUndo);
  edit.Undo->setObjectName(QStringLiteral("undoAction"));
  SetStandardShortcut(*edit.Undo, QKeySequence::Undo, QKeySequence(QStringLiteral("Ctrl+Z")));
  edit.Redo = edit.Menu->addAction(kRedo);
  edit.Redo->setObjectName(QStringLiteral("redoAction"));
  // Both desktop habits, whatever the platform's own binding.
  edit.Redo->setShortcuts(
      {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});

  const QUndoStack& stack = history.Stack();
  QObject::connect(&stack, &QUndoStack::undoTextChanged, edit.Undo,
                   [action = edit.Undo](const QString& step) { Follow(*action, kUndo, step); });
  QObject::connect(&stack, &QUndoStack::redoTextChanged, edit.Redo,
                   [action = edit.Redo](const QString& step) { Follow(*action, kRedo, step); });
  QObject::connect(&stack, &QUndoStack::canUndoChanged, edit.Undo, &QAction::setEnabled);
  QObject::connect(&stack, &QUndoStack::canRedoChanged, edit.Redo, &QAction::setEnabled);
  NameSteps(edit, &history);
  edit.Undo->setEnabled(history.CanUndo());
  edit.Redo->setEnabled(history.CanRedo());
  return edit;
}

void NameSteps(const EditMenu& edit, const CalendarHistory* history) {
  Follow(*edit.Undo, kUndo, history != nullptr ? history->UndoText() : QString());
  Follow(*edit.Redo, kRedo, history != nullptr ? history->RedoText() : QString());
}

}  // namespace quindra
