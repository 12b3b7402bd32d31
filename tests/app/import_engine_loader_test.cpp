// The import module is loaded on first use, and only when it is a plugin of the interface
// version this program was built with.
#include "app/shared/import_engine_loader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace quindra {
namespace {

const QString kRealModule = QStringLiteral(QUINDRA_IMPORT_MODULE_FILE);
const QString kOtherVersion = QStringLiteral(QUINDRA_OTHER_VERSION_MODULE_FILE);
const QString kUnavailable =
    QString::fromUtf8("Uvoz ni na voljo: knjižnice za uvoz ni mogoče naložiti.");

// Tells whether a file whose path contains the given part is mapped into this process, from the
// list Linux keeps in /proc/self/maps. Loaded libraries appear there with their paths, so a bare
// library name works as well as a full path. An unreadable list aborts the run, since it would
// otherwise look like a library that is not loaded.
bool Mapped(const QString& part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) qFatal("/proc/self/maps cannot be read");
  return QString::fromUtf8(maps.readAll()).contains(part);
}

}  // namespace

class ImportEngineLoaderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // It bears the name the import module is looked for by, so its contents must be what gets it
    // refused.
    not_a_plugin_ = dir_.filePath(QStringLiteral("libquindra-import.so"));
    QFile file(not_a_plugin_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a library\n");
  }

  // Runs first: the window and the command line link nothing of the import.
  void nothingOfTheImportIsLoadedBeforeFirstUse() {
    // Qt Test runs the slots in the order of their declaration; placed later, this check would
    // find the module already loaded by the rows below.
    QVERIFY(!Mapped(QStringLiteral("libquindra-import")));
    QVERIFY(!Mapped(QStringLiteral("libzip")));
  }

  void refusesWhatIsNoImportModuleOfThisVersion_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("reasons");  // empty: the engine is loaded
    const QString missing = dir_.filePath(QStringLiteral("missing/libquindra-import.so"));
    QTest::newRow("missing") << QStringList{missing}
                             << QStringList{kUnavailable,
                                            QString::fromUtf8("»%1«: datoteke ni").arg(missing)};
    QTest::newRow("no plugin") << QStringList{not_a_plugin_}
                               << QStringList{kUnavailable, not_a_plugin_};
    QTest::newRow("another version")
        << QStringList{kOtherVersion}
        << QStringList{kUnavailable, kOtherVersion,
                       QString::fromUtf8("knjižnica je iz druge različice programa (vmesnik "
                                         "org.quindra.ImportEngine/2 namesto "
                                         "org.quindra.ImportEngine/3)")};
    // Both paths tried must be named in the message, not just the last one.
    QTest::newRow("missing, then no plugin")
        << QStringList{missing, not_a_plugin_} << QStringList{kUnavailable, missing, not_a_plugin_};
    QTest::newRow("this version") << QStringList{kRealModule} << QStringList{};
    // A refused path does not end the search: the loader must go on to the third one.
    QTest::newRow("this version after another")
        << QStringList{kOtherVersion, not_a_plugin_, kRealModule} << QStringList{};
  }

  void refusesWhatIsNoImportModuleOfThisVersion() {
    QFETCH(QStringList, paths);
    QFETCH(QStringList, reasons);
    const Result<const ImportEngine*> engine = LoadImportEngineFrom(paths);
    if (!reasons.isEmpty()) {
      QVERIFY(!engine);
      const QString told = QString::fromStdString(engine.reason());
      QVERIFY2(told.startsWith(kUnavailable), qPrintable(told));
      // Each reason must occur somewhere in the text; their order is left open.
      for (const QString& reason : reasons) QVERIFY2(told.contains(reason), qPrintable(told));
    } else {
      // The conditional asks for the reason only when there is no engine.
      QVERIFY2(engine, engine ? "" : engine.reason().c_str());
      // A call through the interface shows that the pointer leads to a working engine, not merely
      // that loading reported success.
      QVERIFY((*engine)->FormatFromName("clue") == std::optional(SourceFormat::kClue));
      QVERIFY(Mapped(QStringLiteral("libzip")));
    }
    // A module of another version is refused from what it declares, never loaded.
    QVERIFY(!Mapped(kOtherVersion));
  }

 private:
  QTemporaryDir dir_;
  QString not_a_plugin_;
};

}  // namespace quindra

// No window is opened here, so the QCoreApplication this macro creates is enough.
QTEST_GUILESS_MAIN(quindra::ImportEngineLoaderTest)
#include "import_engine_loader_test.moc"
