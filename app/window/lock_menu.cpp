/*
 * Builds the password commands and inserts them, led by a separator, in front of a given action of
 * the menu. The actions belong to the menu.
 */
#include "app/window/lock_menu.h"

#include <QAction>
#include <QMenu>

namespace quindra {
namespace {

QAction* AddAction(QMenu& menu, QAction* before, const char* text, const char* name) {
  auto* action = new QAction(QString::fromUtf8(text), &menu);
  action->setObjectName(QString::fromLatin1(name));
  // Inserting each one before the same action keeps them in the order of the calls.
  menu.insertAction(before, action);
  return action;
}

}  // namespace

LockMenu AddLockMenu(QMenu& file_menu, QAction* before, int idle_minutes) {
  LockMenu lock;
  file_menu.insertSeparator(before);
  lock.SetPassword = AddAction(file_menu, before, "Zakleni z &geslom …", "setPasswordAction");
  lock.RemovePassword = AddAction(file_menu, before, "Odstrani g&eslo …", "removePasswordAction");
  lock.LockNow = AddAction(file_menu, before, "Zakleni &zdaj", "lockNowAction");
  lock.LockNow->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
  lock.LockWhenIdle = AddAction(file_menu, before, "Samodejno zak&leni po %1 minutah mirovanja",
                                "lockWhenIdleAction");
  // The minutes only fill in the text, so 5 gives "po 5 minutah"; the time itself comes from
  // LockController's Times::idle_ms and must agree.
  lock.LockWhenIdle->setText(lock.LockWhenIdle->text().arg(idle_minutes));
  lock.LockWhenIdle->setCheckable(true);
  lock.LockWhenIdle->setChecked(true);
  return lock;
}

}  // namespace quindra
