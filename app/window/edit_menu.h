#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace quindra {

class CalendarHistory;

// The menu Uredi with Razveljavi and Uveljavi, placed after the menu `after`. Their texts name
// the step they take back or bring again and follow the history; the caller binds
// `triggered` to the history and shows the document after it.
struct EditMenu {
  QMenu* Menu = nullptr;
  QAction* Undo = nullptr;
  QAction* Redo = nullptr;
};

EditMenu AddEditMenu(QMenuBar& bar, QMenu& after, const CalendarHistory& history);

// Names the steps of `history` in the menu again, or, without a history, gives both commands
// their bare verbs: a locked calendar shows no date there.
void NameSteps(const EditMenu& edit, const CalendarHistory* history);

}  // namespace quindra
