#include "app/shared/import_engine_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace quindra {
namespace {

QStringList Candidates() {
  const QDir program(QCoreApplication::applicationDirPath());
  return {program.filePath(QStringLiteral("libquindra-import.so")),
          QDir::cleanPath(program.filePath(QStringLiteral(QUINDRA_IMPORT_MODULE_FROM_PROGRAM)))};
}

}  // namespace

const ImportEngine* LoadImportEngine(QString* error) {
  QString reasons;
  for (const QString& path : Candidates()) {
    QLibrary library(path);
    // QLibrary's destructor leaves the library loaded, to the end of the process; loading it
    // again only counts up.
    const auto entry = reinterpret_cast<ImportEngineEntryFn>(library.resolve(kImportEngineEntry));
    if (entry != nullptr) return entry();
    reasons += QStringLiteral("\n") + library.errorString();
  }
  if (error != nullptr) {
    *error = QStringLiteral("Uvoz ni na voljo: knjižnice za uvoz ni mogoče naložiti.") + reasons;
  }
  return nullptr;
}

}  // namespace quindra
