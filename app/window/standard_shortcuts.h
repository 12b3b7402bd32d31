#pragma once

#include <QKeySequence>

class QAction;

namespace quindra {

// Gives the action the platform's keys for a standard command, or fallback where the platform
// has none. The action's caption and access key stay as they are.
void SetStandardShortcut(QAction& action, QKeySequence::StandardKey key,
                         const QKeySequence& fallback);

}  // namespace quindra
