#pragma once

#include <QString>
#include <QStringList>

namespace quindra {

// Where the recovery copies live: $XDG_STATE_HOME/quindra, or ~/.local/state/quindra when the
// variable is unset or not an absolute path. Qt names no state location, so it is computed.
QString RecoveryDirectory();

// Creates the directory, readable by its owner alone (the copies hold health data); false when
// it cannot be made.
bool MakeRecoveryDirectory(const QString& directory);

// The copy one window keeps of a calendar: named after the file the name reaches (whatever
// name reaches it, a relative one or a symbolic link), so two calendars never share one, and
// after the window, so two windows never write over each other's. A calendar without a name
// has one of its own per window as well.
QString RecoveryCopyPath(const QString& directory, const QString& calendar_name,
                         const QString& window_id);

// The copies in the directory that belong to the calendar (an empty name: to calendars without
// a name), whichever window wrote them, the oldest first.
QStringList RecoveryCopiesOf(const QString& directory, const QString& calendar_name);

// A fresh identity for a window's copies.
QString NewRecoveryWindowId();

}  // namespace quindra
