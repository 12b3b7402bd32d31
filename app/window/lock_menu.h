#pragma once

class QAction;
class QMenu;

namespace quindra {

// The password commands of Datoteka, placed before `before` (the separator above Izhod):
// Zakleni z geslom …, Odstrani geslo …, Zakleni zdaj (Ctrl+L) and the lock after minutes
// without input, which is on until she turns it off.
struct LockMenu {
  QAction* SetPassword = nullptr;     // setPasswordAction
  QAction* RemovePassword = nullptr;  // removePasswordAction
  QAction* LockNow = nullptr;         // lockNowAction
  QAction* LockWhenIdle = nullptr;    // lockWhenIdleAction, checkable
};

LockMenu AddLockMenu(QMenu& file_menu, QAction* before, int idle_minutes);

}  // namespace quindra
