#pragma once

class QAction;
class QMenu;

namespace quindra {

// The password commands of Datoteka, placed before `before` (the separator above Izhod):
// Zakleni z geslom …, Odstrani geslo …, Zakleni zdaj (Ctrl+L) and the lock after minutes
// without input, which is on until she turns it off.
struct LockMenu {
  QAction* SetPassword = nullptr;     // ZakleniZGeslom1
  QAction* RemovePassword = nullptr;  // OdstraniGeslo1
  QAction* LockNow = nullptr;         // ZakleniZdaj1
  QAction* LockWhenIdle = nullptr;    // SamodejnoZakleni1, checkable
};

LockMenu AddLockMenu(QMenu& file_menu, QAction* before, int idle_minutes);

}  // namespace quindra
