#pragma once

class QMenuBar;
class QWidget;

namespace quindra {

// Lets the commands of the menu bar answer their keys also while `other`, a window of its
// own such as the chart, is active: Qt takes an action's keys only in the windows that hold
// a widget showing the action.
void ShareMenuActions(const QMenuBar& menu_bar, QWidget& other);

}  // namespace quindra
