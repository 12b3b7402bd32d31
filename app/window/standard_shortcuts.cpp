/*
 * Sets every binding the platform lists for the command, the first being the primary one that
 * menus show.
 */
#include "app/window/standard_shortcuts.h"

#include <QAction>

namespace quindra {

void SetStandardShortcut(QAction& action, QKeySequence::StandardKey key,
                         const QKeySequence& fallback) {
  const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (keys.isEmpty()) {
    action.setShortcut(fallback);
  } else {
    action.setShortcuts(keys);
  }
}

}  // namespace quindra
