// The print module the program loads when she first prints: found, checked and working.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/sheet/print_module_loader.h"

namespace quindra {
namespace {

const QString kBuiltModule = QStringLiteral(QUINDRA_BUILT_PRINT_MODULE);

}  // namespace

class PrintModuleTest : public QObject {
  Q_OBJECT

 private slots:
  // The first file that is the print module is taken; anything else is passed over, and with
  // nothing left the failure names every file tried.
  void loadsTheFirstFileThatIsTheModule() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("libquindra-print.so"));
    const QString not_a_library = dir.filePath(QStringLiteral("text.so"));
    QFile text(not_a_library);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
    text.close();

    const Result<const PrintModule*> found =
        LoadPrintModuleFrom({missing, not_a_library, kBuiltModule});
    QVERIFY2(found.ok(), found.ok() ? "" : found.reason().c_str());

    const Result<const PrintModule*> none = LoadPrintModuleFrom({missing, not_a_library});
    QVERIFY(!none.ok());
    const QString reason = QString::fromStdString(none.reason());
    QVERIFY2(reason.startsWith(QStringLiteral("Tiskanje ni na voljo")), qPrintable(reason));
    QVERIFY2(reason.contains(missing) && reason.contains(not_a_library), qPrintable(reason));
  }

  // The module's preview shows the pages the program paints, on the paper and under the title
  // it is given.
  void previewShowsThePagesPainted() {
    const Result<const PrintModule*> module = LoadPrintModuleFrom({kBuiltModule});
    QVERIFY(module.ok());
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                         QPageLayout::Millimeter);
    int painted = 0;
    QRectF page;
    QString title;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, [&] {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      if (preview == nullptr || painted == 0) return;
      title = preview->printer()->docName();
      preview->reject();
    });
    watch.start();
    QTimer::singleShot(20'000, [] {
      if (QWidget* stuck = QApplication::activeModalWidget()) stuck->close();
    });
    module.value()->ShowPreview(
        nullptr, QStringLiteral("List za zdravnika"), a4,
        [&](QPainter& painter, const QRectF& area, const std::function<bool()>& new_page) {
          ++painted;
          page = area;
          painter.drawText(area, QStringLiteral("1"));
          new_page();
          painter.drawText(area, QStringLiteral("2"));
        });
    QVERIFY(painted > 0);
    QCOMPARE(title, QStringLiteral("List za zdravnika"));
    // A4 less 15 mm on each side is 180 by 267 mm: taller than wide by that ratio.
    QVERIFY(!page.isEmpty());
    QVERIFY(qAbs(page.height() / page.width() - 267.0 / 180.0) < 0.01);
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::PrintModuleTest)
#include "print_module_test.moc"
