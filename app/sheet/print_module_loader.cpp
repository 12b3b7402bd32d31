#include "app/sheet/print_module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace quindra {

QStringList PrintModuleFiles() {
  const QDir program(QCoreApplication::applicationDirPath());
  return {program.filePath(QStringLiteral("libquindra-print.so")),
          QDir::cleanPath(program.filePath(QStringLiteral(QUINDRA_PRINT_MODULE_FROM_PROGRAM)))};
}

Result<const PrintModule*> LoadPrintModule(const QStringList& files) {
  QString reasons;
  for (const QString& path : files) {
    // QLibrary's destructor leaves the library loaded to the end of the process; loading it
    // again only counts up.
    QLibrary library(path);
    const auto entry = reinterpret_cast<PrintModuleEntryFn>(library.resolve(kPrintModuleEntry));
    if (entry == nullptr) {
      reasons += QStringLiteral("\n") + library.errorString();
      continue;
    }
    const PrintModule* module = entry();
    if (module->version == kPrintModuleVersion) return module;
    reasons += QStringLiteral("\n%1: različica %2 namesto %3")
                   .arg(path)
                   .arg(module->version)
                   .arg(kPrintModuleVersion);
  }
  const QString unavailable =
      QStringLiteral("Tiskanje ni na voljo: knjižnice za tiskanje ni mogoče naložiti.");
  return Failure{(unavailable + reasons).toStdString()};
}

}  // namespace quindra
