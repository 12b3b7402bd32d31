/*
 * Gets the print plugin from the first usable candidate file and hands it on read-only, so callers
 * reach its const methods alone; when loading fails, the loader's failure is passed on instead.
 */
#include "app/sheet/print_module_loader.h"

#include "app/shared/module_loader.h"

namespace quindra {

Result<const PrintModule*> LoadPrintModule() {
  return LoadPrintModuleFrom(ModulePaths(QStringLiteral("libquindra-print.so"),
                                         QStringLiteral(QUINDRA_PRINT_MODULE_FROM_PROGRAM)));
}

Result<const PrintModule*> LoadPrintModuleFrom(const QStringList& paths) {
  const Result<PrintModule*> module = LoadModuleOf<PrintModule>(
      paths, QString::fromUtf8("Tiskanje ni na voljo: knjižnice za tiskanje ni mogoče naložiti."));
  if (!module) return module.failure();
  return *module;
}

}  // namespace quindra
