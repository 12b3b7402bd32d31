#pragma once

#include <QStringList>

#include "core/result.h"
#include "import/import_engine.h"

namespace quindra {

// The import engine from its module, loaded on first use and kept loaded for the run: beside
// the program (the build), then in the library directory it is installed in. A failure says
// why, in Slovenian.
Result<const ImportEngine*> LoadImportEngine();

// The same from the first of `paths` that is an import module of this version.
Result<const ImportEngine*> LoadImportEngineFrom(const QStringList& paths);

}  // namespace quindra
