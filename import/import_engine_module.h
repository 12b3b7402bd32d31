#pragma once

#include <QObject>

#include "import/import_engine.h"

namespace quindra {

// The one object of the loadable import module: a Qt plugin whose interface id names the
// version of the table and of what it passes (the options, the readings, the summaries). The
// loader reads the id from the file before it loads it, so a module of another version is
// refused, never called.
class ImportEngineModule {
 public:
  virtual ~ImportEngineModule() = default;
  virtual const ImportEngine& Engine() const = 0;
};

}  // namespace quindra

// Raised whenever the table, or a type it passes, changes its layout.
#define QUINDRA_IMPORT_ENGINE_IID "org.quindra.ImportEngine/3"
Q_DECLARE_INTERFACE(quindra::ImportEngineModule, QUINDRA_IMPORT_ENGINE_IID)
