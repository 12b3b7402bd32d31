// The loadable import module: a Qt plugin handing out the linked engine.
#include <QObject>

#include "import/import_engine_module.h"

namespace quindra {

class ImportEnginePlugin : public QObject, public ImportEngineModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QUINDRA_IMPORT_ENGINE_IID)
  Q_INTERFACES(quindra::ImportEngineModule)

 public:
  const ImportEngine& Engine() const override { return LinkedImportEngine(); }
};

}  // namespace quindra

#include "import_engine_plugin.moc"
