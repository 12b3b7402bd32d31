#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/result.h"

namespace quindra {

// Where one of the program's loadable modules is looked for, in order: beside the program (the
// build), then where it is installed, `installed_from_program` being relative to the
// program's folder.
QStringList ModulePaths(const QString& file_name, const QString& installed_from_program);

// The object of the first of `paths` that is a Qt plugin of the interface `iid`. The id is read
// from the file before the file is loaded, so a module of another version is never loaded; a
// loaded module stays loaded to the end of the run. A failure gives `unavailable`, then the
// reason of each path on a line of its own.
Result<QObject*> LoadModule(const QStringList& paths, const QString& iid,
                            const QString& unavailable);

// The same, as the interface the module declares with Q_DECLARE_INTERFACE.
template <typename Interface>
Result<Interface*> LoadModuleOf(const QStringList& paths, const QString& unavailable) {
  const Result<QObject*> module =
      LoadModule(paths, QString::fromLatin1(qobject_interface_iid<Interface*>()), unavailable);
  if (!module) return module.failure();
  return qobject_cast<Interface*>(*module);
}

}  // namespace quindra
