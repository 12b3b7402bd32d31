// The save dialog tells whether it completed a typed name with the default extension: only
// then has the user not seen whether a file of that name exists.
#include "app/window/dialog_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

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
};

}  // namespace quindra

QTEST_MAIN(quindra::DialogPromptsTest)
#include "dialog_prompts_test.moc"
