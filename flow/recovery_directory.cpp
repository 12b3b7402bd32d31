/*
 * Decides where recovery copies lie and what they are called. RecoveryCopyPath builds a name from
 * a prefix for the calendar, an id for the window and a fixed suffix, and RecoveryCopiesOf finds
 * copies again by the same prefix and suffix with a wildcard for the window. Both go through
 * CopyPrefix, so a change to the naming there also hides copies written under the old names.
 */
#include "flow/recovery_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

namespace quindra {

namespace {

// The two prefixes must not begin alike, or the search for copies of unnamed calendars would also
// match those of named ones.
constexpr char kNamedPrefix[] = "koledar-";
constexpr char kUnnamedPrefix[] = "brez-imena-";
constexpr char kSuffix[] = ".obnova";

// An unset or empty HOME falls back to the user database, and a user missing there to the root
// directory.
QString HomeDirectory() {
  const QString home = qEnvironmentVariable("HOME");
  if (!home.isEmpty()) return home;
  const passwd* user = getpwuid(getuid());
  return user != nullptr ? QFile::decodeName(user->pw_dir) : QDir::rootPath();
}

// The file a name reaches, also before it exists: the canonical directory and the name in it.
QString CanonicalCalendarPath(const QString& calendar_name) {
  // canonicalFilePath is empty for a file that does not exist, so a name not yet saved is resolved
  // through its directory. If that is missing too, the plain absolute path has to do.
  const QFileInfo info(calendar_name);
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  const QString directory = QFileInfo(info.absolutePath()).canonicalFilePath();
  if (directory.isEmpty()) return info.absoluteFilePath();
  return QDir(directory).filePath(info.fileName());
}

QString CopyPrefix(const QString& calendar_name) {
  if (calendar_name.isEmpty()) return QLatin1String(kUnnamedPrefix);
  // Hashing gives any path a fixed length without slashes. The first 32 hex digits, 128 bits, are
  // kept, so a name reads koledar-, 32 digits, a hyphen, the window id and .obnova.
  const QByteArray hash = QCryptographicHash::hash(
      QFile::encodeName(CanonicalCalendarPath(calendar_name)), QCryptographicHash::Sha256);
  return QLatin1String(kNamedPrefix) + QString::fromLatin1(hash.toHex().left(32)) +
         QLatin1Char('-');
}

}  // namespace

QString RecoveryDirectory() {
  const QString state = qEnvironmentVariable("XDG_STATE_HOME");
  const QString base = !state.isEmpty() && QDir::isAbsolutePath(state)
                           ? state
                           : HomeDirectory() + QStringLiteral("/.local/state");
  return QDir::cleanPath(base + QStringLiteral("/quindra"));
}

bool MakeRecoveryDirectory(const QString& directory) {
  // Only the parents go through mkpath. The last directory is made by mkdir with mode 0700, so it
  // is private from its first moment, and EEXIST counts as success only when the path is a
  // directory, not a file.
  const QFileInfo info(directory);
  if (!QDir().mkpath(info.absolutePath())) return false;
  const QByteArray path = QFile::encodeName(directory);
  return ::mkdir(path.constData(), 0700) == 0 || (errno == EEXIST && info.isDir());
}

QString RecoveryCopyPath(const QString& directory, const QString& calendar_name,
                         const QString& window_id) {
  return QDir(directory).filePath(CopyPrefix(calendar_name) + window_id + QLatin1String(kSuffix));
}

QStringList RecoveryCopiesOf(const QString& directory, const QString& calendar_name) {
  const QDir dir(directory);
  // QDir::Time lists the newest first, so Reversed is what puts the oldest first.
  const QStringList names =
      dir.entryList({CopyPrefix(calendar_name) + QLatin1Char('*') + QLatin1String(kSuffix)},
                    QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
  QStringList paths;
  for (const QString& name : names) paths.append(dir.filePath(name));
  return paths;
}

QString NewRecoveryWindowId() {
  // Printed in hexadecimal without padding, so an id has at most 16 digits.
  return QString::number(QRandomGenerator::system()->generate64(), 16);
}

}  // namespace quindra
