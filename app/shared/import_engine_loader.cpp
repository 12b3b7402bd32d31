/*
 * Finds the import module through the shared module loader and hands out the engine inside it,
 * passing a loading failure on unchanged.
 */
#include "app/shared/import_engine_loader.h"

#include "app/shared/module_loader.h"
#include "import/import_engine_module.h"

namespace quindra {

Result<const ImportEngine*> LoadImportEngine() {
  return LoadImportEngineFrom(ModulePaths(QStringLiteral("libquindra-import.so"),
                                          QStringLiteral(QUINDRA_IMPORT_MODULE_FROM_PROGRAM)));
}

Result<const ImportEngine*> LoadImportEngineFrom(const QStringList& paths) {
  const Result<ImportEngineModule*> module = LoadModuleOf<ImportEngineModule>(
      paths, QString::fromUtf8("Uvoz ni na voljo: knjižnice za uvoz ni mogoče naložiti."));
  if (!module) return module.failure();
  // The engine belongs to the module, so the pointer is good only while the module stays loaded.
  return &(*module)->Engine();
}

}  // namespace quindra
