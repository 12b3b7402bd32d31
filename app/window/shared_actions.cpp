/*
 * Walks the menu tree and adds the same action objects, not copies, to the other window.
 */
#include "app/window/shared_actions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace quindra {
namespace {

void AddCommands(const QList<QAction*>& actions, QWidget& other) {
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    // A submenu's own action only opens it, so its entries are taken instead.
    if (const QMenu* menu = action->menu()) {
      AddCommands(menu->actions(), other);
    } else {
      other.addAction(action);
    }
  }
}

}  // namespace

void ShareMenuActions(const QMenuBar& menu_bar, QWidget& other) {
  AddCommands(menu_bar.actions(), other);
}

}  // namespace quindra
