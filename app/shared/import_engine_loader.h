#pragma once

#include <QString>

#include "import/import_engine.h"

namespace quindra {

// The import engine from its loadable library, which stays loaded for the run once loaded:
// beside the program (the build), then in the library directory it is installed in. Null when
// it cannot be loaded; `error` then says why, in Slovenian.
const ImportEngine* LoadImportEngine(QString* error);

}  // namespace quindra
