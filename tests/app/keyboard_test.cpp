#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/sheet/print_preview_keys.h"
#include "tests/app/window_test_base.h"

namespace quindra {
namespace {

const DayNumber kToday = static_cast<DayNumber>(FromCivilDate(2026, 12, 15));

// How many print dialogs the keys open; each is cancelled as soon as it shows.
int PrintDialogsOpenedBy(const std::function<void()>& keys) {
  int opened = 0;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&opened] {
    if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      ++opened;
      dialog->reject();
    }
  });
  watch.start();
  keys();
  watch.stop();
  return opened;
}

QTextBrowser* ShownHelp() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QStringLiteral("HelpWindow") && widget->isVisible())
      return qobject_cast<QTextBrowser*>(widget);
  }
  return nullptr;
}

// Records the sheets sent to the print preview.
class RecordingExportPrompts : public ExportPrompts {
 public:
  std::optional<ExportTarget> ChooseExportFile(ExportFormat, const QString&,
                                               const QString&) override {
    return std::nullopt;
  }
  void ShowPrintPreview(const DoctorSheet&) override { ++previews; }
  int previews = 0;
};

}  // namespace

// What a user without a mouse can do in the windows beside the calendar.
class KeyboardTest : public testing::WindowTestBase {
  Q_OBJECT

 private:
  RecordingExportPrompts export_dialogs_;

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  // Ctrl+P prints from the preview, and Tab reaches its print button, which Return presses.
  void printPreviewPrintsFromTheKeyboard() {
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    LetPrintPreviewUseKeys(preview);
    preview.show();
    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));

    QCOMPARE(
        PrintDialogsOpenedBy([&] { QTest::keyClick(&preview, Qt::Key_P, Qt::ControlModifier); }),
        1);

    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    QToolButton* print_button = nullptr;
    for (QToolButton* button : preview.findChildren<QToolButton*>()) {
      QVERIFY(button->focusPolicy() & Qt::TabFocus);
      if (button->defaultAction() != nullptr && button->defaultAction()->text() == print)
        print_button = button;
    }
    QVERIFY(print_button != nullptr);
    print_button->setFocus();
    QCOMPARE(PrintDialogsOpenedBy([&] { QTest::keyClick(print_button, Qt::Key_Return); }), 1);
    QCOMPARE(PrintDialogsOpenedBy([&] { QTest::keyClick(print_button, Qt::Key_Space); }), 1);
  }

  void helpClosesFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
  }

  // The help closes as a desktop window does, and its text keeps off the window's edge.
  void helpClosesFromTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Start({}, kToday);
    Child<QAction>("helpContentsAction")->trigger();
    QTextBrowser* help = ShownHelp();
    QVERIFY(help != nullptr);
    QVERIFY(help->document()->documentMargin() >= 8);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!help->isVisible());
    // Shown again, it keeps its margin on the new page.
    Child<QAction>("firstUseHelpAction")->trigger();
    QVERIFY(ShownHelp() != nullptr);
    QVERIFY(ShownHelp()->document()->documentMargin() >= 8);
  }

  // The window's keys work while the chart window is the active one.
  void chartWindowAnswersTheWindowsKeys() {
    export_prompts_ = &export_dialogs_;
    Start({}, kToday);
    Child<QAction>("cycleChartAction")->trigger();
    QWidget* chart = Child<QWidget>("GrafCiklov");
    QVERIFY(QTest::qWaitForWindowActive(chart));

    QTest::keyClick(chart, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(export_dialogs_.previews, 1);

    QTest::keyClick(chart, Qt::Key_F1);
    QVERIFY(ShownHelp() != nullptr);

    chart->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chart));
    QTest::keyClick(chart, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!form_->isVisible());
    QVERIFY(!chart->isVisible());
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::KeyboardTest)
#include "keyboard_test.moc"
