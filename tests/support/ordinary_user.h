#pragma once

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace quindra::testing {

// What the test executable printed (standard output and error) and returned as another user.
struct OrdinaryUserRun {
  int exit_code = -1;
  QString output;
};

// Permissions do not stop root, yet CI runs the suite as root. A case that relies on them
// therefore starts this test executable again, `arguments` choosing the case, as the user
// nobody through setpriv (util-linux). Empty when that cannot be done: not root, no setpriv,
// no user nobody; the case then skips.
//
// The child runs a copy of the executable from a scratch folder that anyone may read, since
// the build tree may lie where nobody cannot reach it (a checkout under /root). The copy runs
// as the original: the project's libraries are linked in statically, the rest come from the
// system. The child's home and temporary folder are a folder of its own beside it.
inline std::optional<OrdinaryUserRun> RunSelfAsOrdinaryUser(const QStringList& arguments) {
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || setpriv.isEmpty() || nobody == nullptr) return std::nullopt;

  QTemporaryDir scratch;
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  const QString copy = scratch.filePath(QFileInfo(self).fileName());
  const QString home = scratch.filePath(QStringLiteral("home"));
  const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadOther | QFileDevice::ExeOther;
  if (!scratch.isValid() || !QFile::setPermissions(scratch.path(), readable) ||
      !QFile::copy(self, copy) || !QFile::setPermissions(copy, readable) || !QDir().mkdir(home) ||
      ::chown(QFile::encodeName(home).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
    return OrdinaryUserRun{-1, QStringLiteral("cannot prepare %1 for the user nobody").arg(copy)};
  }

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("TMPDIR"), home);
  environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));  // root's, of no use to nobody
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setWorkingDirectory(home);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(setpriv, QStringList{QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                                   QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                                   QStringLiteral("--clear-groups"), QStringLiteral("--"), copy} +
                           arguments);
  const bool finished = child.waitForFinished(300'000);
  OrdinaryUserRun run;
  run.output = QString::fromLocal8Bit(child.readAll());
  if (finished && child.exitStatus() == QProcess::NormalExit) run.exit_code = child.exitCode();
  return run;
}

}  // namespace quindra::testing
