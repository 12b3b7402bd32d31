/*
 * Adds keyboard use to Qt's print preview by changing the dialog's own child actions and buttons,
 * so the dialog must have built its toolbar before this runs.
 */
#include "app/sheet/print_preview_keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPrintPreviewDialog>
#include <QToolButton>

namespace quindra {
namespace {

// Return and Enter press the button they reach, as Space does.
class ReturnPressesButton : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button == nullptr || !button->isEnabled()) return false;
    button->click();
    return true;
  }
};

// The preview's print command, found by the text Qt gives it in the language it speaks.
QAction* PrintActionOf(const QPrintPreviewDialog& preview) {
  // The context must be Qt's own class name, or the text would not match the action's in a
  // translated program.
  const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  for (QAction* action : preview.findChildren<QAction*>()) {
    if (action->text() == print) return action;
  }
  return nullptr;
}

}  // namespace

void LetPrintPreviewUseKeys(QPrintPreviewDialog& preview) {
  if (QAction* print = PrintActionOf(preview)) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Print);
    // A platform may bind no key to Print; Ctrl+P then stands in.
    if (keys.isEmpty()) keys.append(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setShortcuts(keys);
    print->setShortcutContext(Qt::WindowShortcut);
  }
  // Owned by the preview, so the filter lives as long as the dialog whose buttons it watches.
  auto* presses = new ReturnPressesButton(&preview);
  for (QToolButton* button : preview.findChildren<QToolButton*>()) {
    // Tab alone gives focus: a mouse click on a button leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(presses);
  }
}

}  // namespace quindra
