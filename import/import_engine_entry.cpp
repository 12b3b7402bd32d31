// The one symbol the program looks up in the loadable import library.
#include <QtGlobal>

#include "import/import_engine.h"

extern "C" Q_DECL_EXPORT const quindra::ImportEngine* quindra_import_engine_v2() {
  return &quindra::LinkedImportEngine();
}
