#pragma once

class QAction;
class QMenu;

namespace quindra {

class CalendarHistory;

// The menu Uredi with Razveljavi and Uveljavi. Their texts name the step they take back or
// bring again; the window binds `triggered` to the history and shows the document after it.
struct EditMenu {
  static constexpr char kUndoText[] = "&Razveljavi";
  static constexpr char kRedoText[] = "&Uveljavi";

  QMenu* Menu = nullptr;
  QAction* Undo = nullptr;
  QAction* Redo = nullptr;
};

// From now on the commands' texts and enabled states follow `history`.
void FollowHistory(const EditMenu& edit, const CalendarHistory& history);

// Names the steps of `history` in the menu again, or, without a history, gives both commands
// their bare verbs: a locked calendar shows no date there.
void NameSteps(const EditMenu& edit, const CalendarHistory* history);

}  // namespace quindra
