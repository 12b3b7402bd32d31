#pragma once

class QAction;

namespace quindra {

// The password commands of Datoteka, before the separator above Izhod: Zakleni z geslom …,
// Odstrani geslo …, Zakleni zdaj (Ctrl+L) and the lock after minutes without input, which is
// on until she turns it off.
struct LockMenu {
  QAction* SetPassword = nullptr;     // setPasswordAction
  QAction* RemovePassword = nullptr;  // removePasswordAction
  QAction* LockNow = nullptr;         // lockNowAction
  QAction* LockWhenIdle = nullptr;    // lockWhenIdleAction, checkable
};

}  // namespace quindra
