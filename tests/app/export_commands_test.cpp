/*
 * Runs the export and print commands of the File menu in a real main window, with the file dialog
 * and the print preview replaced by a fake. Each test writes a small calendar to the test
 * directory, starts the window on it, queues the dialog's answers where it needs them and looks at
 * or triggers menu actions. It then compares what the fake recorded, the files on disk and the
 * error messages. One fake serves all tests, so init empties it, and cleanup fails a test that
 * left an unexpected question or an uncleared error behind.
 */
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>

#include "app/window/export_prompts.h"
#include "app/window/main_window.h"
#include "tests/app/window_test_base.h"

namespace quindra {
namespace {

// 14 March 2026, ten days after the last first day of the calendar below.
const DayNumber kToday = static_cast<DayNumber>(FromCivilDate(2026, 3, 14));
// First days 28, 29 and 28 days apart.
const QByteArray kCycle = "1\r\nM46000\r\nM46028\r\nM46057\r\nM46085\r\no46071\r\n";

// Queued file answers (a null QString cancels); a question with nothing queued is recorded as
// unexpected and fails the test.
class FakeExportPrompts : public ExportPrompts {
 public:
  std::optional<ExportTarget> ChooseExportFile(ExportFormat format, const QString& folder,
                                               const QString& suggested_name) override {
    // An empty queue and a queued null both cancel, but only the empty queue counts as unexpected.
    // An expected call is recorded before its answer is looked at, so a cancelled question still
    // shows up in formats, suggested_names and folders.
    if (files.empty()) {
      unexpected.append(QStringLiteral("ChooseExportFile"));
      return std::nullopt;
    }
    formats.push_back(format);
    suggested_names.append(suggested_name);
    folders.append(folder);
    const QString answer = files.front();
    files.pop_front();
    if (answer.isNull()) return std::nullopt;
    return ExportTarget{answer, discreet};
  }
  void ShowPrintPreview(const DoctorSheet& sheet) override { printed.push_back(sheet); }

  std::deque<QString> files;
  // Not queued: it goes with every answered file until init replaces the fake.
  bool discreet = false;
  std::vector<ExportFormat> formats;
  QStringList suggested_names;
  QStringList folders;
  std::vector<DoctorSheet> printed;
  QStringList unexpected;
};

}  // namespace

class ExportCommandsTest : public testing::WindowTestBase {
  Q_OBJECT

 private:
  FakeExportPrompts fake_export_prompts_;

  void StartWithCycle() {
    WriteFile(QStringLiteral("ana.tvk"), kCycle);
    export_prompts_ = &fake_export_prompts_;
    Start({Path(QStringLiteral("ana.tvk"))}, kToday);
  }

  QByteArray ReadFile(const char* name) const {
    return WindowTestBase::ReadFile(QString::fromLatin1(name));
  }

  // Declaring this overload hides the base class's Path, so the using line below brings the
  // QString one back.
  QString Path(const char* name) const { return WindowTestBase::Path(QString::fromLatin1(name)); }
  using WindowTestBase::Path;

  // A missing action aborts the run here, so callers can trigger the result without a null check.
  QAction* Action(const char* name) const {
    auto* action = form_->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) qFatal("missing action %s", name);
    return action;
  }

  // split gives one empty line even for an empty memo, so only a size above 1 shows that there is
  // a line break in the text.
  QStringList MemoLines(const char* name) const {
    return form_->findChild<QPlainTextEdit*>(QString::fromLatin1(name))
        ->toPlainText()
        .split(QLatin1Char('\n'));
  }

 private slots:
  void init() {
    SetUpWindow();
    // Assigned in place, so the address given to export_prompts_ stays valid from test to test.
    fake_export_prompts_ = FakeExportPrompts();
  }

  void cleanup() {
    QCOMPARE(fake_export_prompts_.unexpected, QStringList());
    QCOMPARE(prompts_.errors, QStringList());
    TearDownWindow();
  }

  void exportAndPrintStandBeforeIzhod() {
    StartWithCycle();
    const QList<QAction*> file_menu =
        form_->findChild<QMenu*>(QStringLiteral("fileMenu"))->actions();
    QStringList names;
    for (QAction* action : file_menu)
      names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    // The submenu's action has no object name of its own; its menu has.
    names[6] = file_menu[6]->menu()->objectName();
    QCOMPARE(names, (QStringList{"newAction", "openAction", "saveAction", "saveAsAction", "-",
                                 "importAction", "exportMenu", "printAction", "-",
                                 "setPasswordAction", "removePasswordAction", "lockNowAction",
                                 "lockWhenIdleAction", "-", "quitAction"}));
    QCOMPARE(file_menu[6]->menu()->actions().size(), 3);
    QCOMPARE(Action("printAction")->text(), QStringLiteral("Na&tisni…"));
    QCOMPARE(Action("exportIcalendarAction")->text(), QStringLiteral("&iCalendar…"));
    QCOMPARE(Action("printAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  }

  void exportsWriteTheChosenFiles() {
    StartWithCycle();
    fake_export_prompts_.files = {Path("a.ics"), Path("a.csv"), Path("a.pdf")};
    Action("exportIcalendarAction")->trigger();
    Action("exportCsvAction")->trigger();
    Action("exportPdfAction")->trigger();
    QCOMPARE(fake_export_prompts_.formats,
             (std::vector{ExportFormat::kIcalendar, ExportFormat::kCsv, ExportFormat::kPdf}));
    QCOMPARE(fake_export_prompts_.suggested_names, QStringList(3, QStringLiteral("ana")));
    // Every export opens in the calendar's folder.
    QCOMPARE(fake_export_prompts_.folders, QStringList(3, dir_->path()));
    const QByteArray ics = ReadFile("a.ics");
    QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\n"));
    // Four first days, one o mark and six more events make 11.
    QCOMPARE(ics.count("BEGIN:VEVENT"), 4 + 1 + 2 * 3);
    QVERIFY(ics.contains("DTSTART;VALUE=DATE:20260401"));  // the last first day + 28
    // The row of day 46057 carries the distance to the next first day, 46085 - 46057 = 28; the
    // newest first day has no next one and gets words instead of a number.
    QVERIFY(ReadFile("a.csv").contains("2026-02-04,M,prvi dan menstruacije,28\r\n"));
    QVERIFY(ReadFile("a.csv").contains("2026-03-04,M,prvi dan menstruacije,še traja\r\n"));
    QVERIFY(ReadFile("a.pdf").startsWith("%PDF"));
    // An export is no save and no edit: it must not mark the calendar as modified.
    QVERIFY(!form_->Commands().History().Modified());
  }

  // The discreet choice of the dialog reaches the file: one neutral word for every event.
  void discreetIcalendarNamesNoMark() {
    StartWithCycle();
    fake_export_prompts_.files = {Path("a.ics")};
    fake_export_prompts_.discreet = true;
    Action("exportIcalendarAction")->trigger();
    const QByteArray ics = ReadFile("a.ics");
    QCOMPARE(ics.count("SUMMARY:Opomnik\r\n"), ics.count("BEGIN:VEVENT"));
    // The first three words lack their first letter so that both spellings match, as in
    // Menstruacija and menstruacija; ana would give away the calendar's name.
    for (const char* word : {"enstruacij", "vulacij", "lodn", "ana"})
      QVERIFY2(!ics.contains(word), word);
  }

  void cancelledExportWritesNothing() {
    StartWithCycle();
    fake_export_prompts_.files = {QString()};
    Action("exportCsvAction")->trigger();
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 1);  // only the calendar
  }

  // Every format tells why in the window's error box, with the file's name.
  void unwritableFileIsReported() {
    StartWithCycle();
    for (const char* action : {"exportIcalendarAction", "exportCsvAction", "exportPdfAction"}) {
      // The directory does not exist, so the file cannot be created, whichever format is to write
      // it.
      const QString file = Path("no/such/dir/a.ics");
      fake_export_prompts_.files = {file};
      Action(action)->trigger();
      QCOMPARE(prompts_.errors.size(), 1);
      const QString prefix = QStringLiteral("Datoteke »%1« ni mogoče shraniti: ").arg(file);
      QVERIFY2(prompts_.errors[0].startsWith(prefix), qPrintable(prompts_.errors[0]));
      // Emptied in each pass, since the next one expects exactly one error and cleanup expects
      // none.
      prompts_.errors.clear();
    }
    // Nor is the calendar itself ever written over by its export.
    fake_export_prompts_.files = {Path("ana.tvk")};
    Action("exportCsvAction")->trigger();
    QCOMPARE(prompts_.errors,
             QStringList{QStringLiteral("Datoteke »%1« ni mogoče shraniti: to je koledar, ki se "
                                        "izvaža.")
                             .arg(Path("ana.tvk"))});
    QCOMPARE(ReadFile("ana.tvk"), kCycle);
    prompts_.errors.clear();
  }

  void ctrlPPrintsTheSheetOfTheCalendarShown() {
    StartWithCycle();
    form_->activateWindow();
    // The shortcut is answered in the active window, so the key has to wait for the activation.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(fake_export_prompts_.printed.size(), std::size_t{1});
    // Refers into the printed vector, which may move its elements when the second sheet is added;
    // after that the sheets are reached by index again.
    const DoctorSheet& sheet = fake_export_prompts_.printed[0];
    // Four first days give three finished cycles and the one still running.
    QCOMPARE(sheet.Cycles.size(), 4);
    QCOMPARE(sheet.Facts.value(0), (QStringList{"Zadnja menstruacija", "4.\u00A03.\u00A02026"}));
    QVERIFY(sheet.Subtitle.contains(QStringLiteral("ana")));
    // The reports stay in the window; the sheet states the facts in a doctor's words.
    QVERIFY(MemoLines("menstruationReport").size() > 1);

    Action("newAction")->trigger();  // empties the record and both reports
    Action("printAction")->trigger();
    QVERIFY(fake_export_prompts_.printed[1].Cycles.isEmpty());
    QVERIFY(fake_export_prompts_.printed[1].Facts.isEmpty());
  }
};

}  // namespace quindra

// Widgets need the QApplication that this macro creates; the moc include below supplies the code
// for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(quindra::ExportCommandsTest)
#include "export_commands_test.moc"
