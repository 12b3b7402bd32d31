// An import module of an older interface version, as a stale installation could leave it
// beside the program.
#include <QObject>

class OlderImportEngineModule : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.quindra.ImportEngine/2")
};

#include "other_version_module.moc"
