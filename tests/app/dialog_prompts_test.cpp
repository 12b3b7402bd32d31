// The save dialog tells whether it completed a typed name with the default extension: only
// then has the user not seen whether a file of that name exists.
#include "app/window/dialog_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "app/window/dialog_export_prompts.h"

namespace quindra {

class DialogPromptsTest : public QObject {
  Q_OBJECT

 private slots:
  void saveChoiceTellsWhetherTheExtensionWasAdded_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("extension_added");
    QTest::newRow("bare name") << "koledar"
                               << "koledar.tvk" << true;
    QTest::newRow("whole name") << "koledar.tvk"
                                << "koledar.tvk" << false;
    QTest::newRow("other extension") << "koledar.txt"
                                     << "koledar.txt" << false;
  }

  void saveChoiceTellsWhetherTheExtensionWasAdded() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(bool, extension_added);
    QTemporaryDir dir;
    QWidget window;
    DialogPrompts prompts(&window);
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      dialog->setDirectory(dir.path());
      dialog->selectFile(typed);
      QMetaObject::invokeMethod(dialog, "accept");
    });

    const std::optional<SaveChoice> choice = prompts.ChooseFileToSave();

    QVERIFY(choice.has_value());
    QCOMPARE(choice->path, dir.filePath(chosen));
    QCOMPARE(choice->extension_added, extension_added);
  }

  // Only the iCalendar dialog offers neutral titles, and the answer carries the choice.
  void icalendarDialogOffersTheDiscreetChoice_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("offered");
    QTest::newRow("ics") << int(ExportFormat::kIcalendar) << true;
    QTest::newRow("csv") << int(ExportFormat::kCsv) << false;
    QTest::newRow("pdf") << int(ExportFormat::kPdf) << false;
  }

  void icalendarDialogOffersTheDiscreetChoice() {
    QFETCH(int, format);
    QFETCH(bool, offered);
    QTemporaryDir dir;
    QWidget window;
    DialogExportPrompts prompts(&window);
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      auto* choice = dialog->findChild<QCheckBox*>(QStringLiteral("Diskretno"));
      shown = choice != nullptr && choice->isVisible();
      if (choice) choice->setChecked(true);
      dialog->setDirectory(dir.path());
      QMetaObject::invokeMethod(dialog, "accept");
    });

    const std::optional<ExportTarget> target =
        prompts.ChooseExportFile(static_cast<ExportFormat>(format), QStringLiteral("ana"));

    QVERIFY(target.has_value());
    QCOMPARE(shown, offered);
    QCOMPARE(target->Discreet, offered);
    QVERIFY(target->File.endsWith(QStringLiteral("/ana.") + QTest::currentDataTag()));
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::DialogPromptsTest)
#include "dialog_prompts_test.moc"
