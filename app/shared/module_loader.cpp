#include "app/shared/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include "storage/visible_text.h"

namespace quindra {
namespace {

// Why the module at `path` does not serve; empty when `object` is had.
QString TryModule(const QString& path, const QString& iid, QObject*& object) {
  if (!QFileInfo::exists(path)) return QStringLiteral("datoteke ni");
  QPluginLoader loader(path);
  // Qt reads the id from the file without loading it; a missing file or one that is no plugin
  // has none and is left to instance() to tell why.
  const QString found = loader.metaData().value(QStringLiteral("IID")).toString();
  if (!found.isEmpty() && found != iid) {
    return QString::fromUtf8("knjižnica je iz druge različice programa (vmesnik %1 namesto %2)")
        .arg(found, iid);
  }
  object = loader.instance();
  if (object == nullptr) return loader.errorString();
  if (object->qt_metacast(iid.toLatin1().constData()) != nullptr) return {};
  object = nullptr;
  return QString::fromUtf8("knjižnica ne ponuja vmesnika %1").arg(iid);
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
    QObject* object = nullptr;
    const QString reason = TryModule(path, iid, object);
    if (object != nullptr) return object;
    reasons += QString::fromUtf8("\n»%1«: %2").arg(VisibleText(path), reason);
  }
  return Failure{(unavailable + reasons).toStdString()};
}

}  // namespace quindra
