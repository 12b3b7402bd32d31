#include "app/shared/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include "storage/failure_text.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

// The module at `path`'s object, or why it does not serve.
Result<QObject*> TryModule(const QString& path, const QString& iid) {
  if (!QFileInfo::exists(path)) return FailureOf(QStringLiteral("datoteke ni"));
  QPluginLoader loader(path);
  // Qt reads the id from the file without loading it; a missing file or one that is no plugin
  // has none and is left to instance() to tell why.
  const QString found = loader.metaData().value(QStringLiteral("IID")).toString();
  if (!found.isEmpty() && found != iid) {
    return FailureOf(
        QString::fromUtf8("knjižnica je iz druge različice programa (vmesnik %1 namesto %2)")
            .arg(found, iid));
  }
  QObject* object = loader.instance();
  if (object == nullptr) return FailureOf(loader.errorString());
  if (object->qt_metacast(iid.toLatin1().constData()) != nullptr) return object;
  return FailureOf(QString::fromUtf8("knjižnica ne ponuja vmesnika %1").arg(iid));
}

}  // namespace

QStringList ModulePaths(const QString& file_name, const QString& installed_from_program) {
  const QDir program(QCoreApplication::applicationDirPath());
  return {program.filePath(file_name), QDir::cleanPath(program.filePath(installed_from_program))};
}

Result<QObject*> LoadModule(const QStringList& paths, const QString& iid,
                            const QString& unavailable) {
  QString reasons;
  for (const QString& path : paths) {
    const Result<QObject*> module = TryModule(path, iid);
    if (module) return module;
    reasons += QString::fromUtf8("\n»%1«: %2").arg(VisibleText(path), ReasonText(module));
  }
  return FailureOf(unavailable + reasons);
}

}  // namespace quindra
