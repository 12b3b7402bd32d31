/*
 * Runs the import command in a real main window, with its dialogs faked and the engine handed in
 * directly. Each test starts on a calendar with one first day, 46300; those that import write a
 * text file of dates, queue that file and the answer to the preview, and then trigger the action.
 * The outcome is read from the record, the grid, the report, the open chart, the messages and the
 * saved file. The queues must be filled before the trigger, and cleanup fails a test that leaves a
 * complaint or an error.
 */
#include <QMenu>
#include <QPlainTextEdit>

#include "app/chart/cycle_chart_window.h"
#include "import/import_engine.h"
#include "tests/app/window_test_base.h"
#include "tests/support/fake_import_prompts.h"

namespace quindra {

using testing::FakeImportPrompts;

namespace {

constexpr DayNumber kToday = 46372;     // 16 December 2026
constexpr DayNumber kRecorded = 46300;  // 5 October 2026
constexpr DayNumber kImported = 46329;  // 3 November 2026, on the first page

}  // namespace

class ImportWindowTest : public testing::WindowTestBase {
  Q_OBJECT

  FakeImportPrompts dialogs_;

  void StartWithCalendar() {
    WriteFile(QStringLiteral("ana.tvk"), "1\r\nM46300\r\n");
    import_prompts_ = &dialogs_;
    import_engine_ = &LinkedImportEngine();
    Start({Path(QStringLiteral("ana.tvk"))}, kToday);
  }

  QAction* ImportAction() const { return Child<QAction>("importAction"); }

  // Finds the day by trying the grid's cells, since its column and row depend on the page shown;
  // column 0 and row 0 are left out. A day off the page gives the words "not shown", which hold no
  // capital M.
  QString ShownTextOf(DayNumber day) const {
    for (int column = 1; column < form_->View().ColumnCount; ++column) {
      for (int row = 1; row <= 14; ++row) {
        if (DayOf(column, row) == day) return CellText(column, row);
      }
    }
    return QStringLiteral("not shown");
  }

 private slots:
  void init() {
    SetUpWindow();
    dialogs_ = FakeImportPrompts();
  }

  void cleanup() {
    QCOMPARE(dialogs_.Complaint(), QString());
    QCOMPARE(prompts_.errors, QStringList());
    TearDownWindow();
  }

  void menuItemStandsBeforeIzhod() {
    StartWithCalendar();
    QCOMPARE(ImportAction()->text(), QString::fromUtf8("&Uvozi …"));
    const QList<QAction*> file_menu = Child<QMenu>("fileMenu")->actions();
    const qsizetype at = file_menu.indexOf(ImportAction());
    QVERIFY(file_menu[at - 1]->isSeparator());
    QCOMPARE(file_menu[at + 1], Child<QMenu>("exportMenu")->menuAction());
    QVERIFY(at < file_menu.indexOf(Child<QAction>("quitAction")));
  }

  // After Uvozi the grid, the reports and the chart show the merged record, the calendar is
  // modified, and closing saves it as any change.
  void importShowsTheMergedRecordEverywhere() {
    StartWithCalendar();
    // Opened before the import, so the later check shows that a chart already open is refreshed.
    Child<QAction>("cycleChartAction")->trigger();
    auto* chart = Child<CycleChartView>("GrafCiklovSlika");
    // A cycle needs two first days, and the calendar has one.
    QCOMPARE(chart->Data().Cycles.size(), std::size_t{0});
    QVERIFY(!ShownTextOf(kImported).contains(QLatin1Char('M')));
    WriteFile(QStringLiteral("dates.txt"), "2026-09-07\n2026-11-03\n");
    dialogs_.files = {Path(QStringLiteral("dates.txt"))};
    dialogs_.confirmations = {true};

    // Only the increase is compared, so messages shown earlier do not matter.
    const qsizetype informations = prompts_.informations.size();
    ImportAction()->trigger();
    QVERIFY(form_->Commands().History().Modified());
    // 7 September is 46272, before the recorded day, so the merged list must be in date order and
    // not in order of arrival. The cycles of 28 and 29 days average the 28.5 expected in the
    // report.
    QCOMPARE(Record().FirstDays, (std::vector<DayNumber>{kRecorded - 28, kRecorded, kImported}));
    QVERIFY(ShownTextOf(kImported).contains(QLatin1Char('M')));
    QVERIFY(Child<QPlainTextEdit>("menstruationReport")
                ->toPlainText()
                .contains(QStringLiteral("28.5")));
    QCOMPARE(chart->Data().Cycles.size(), std::size_t{2});
    QCOMPARE(prompts_.informations.size(), informations + 1);

    form_->close();
    QCOMPARE(ReadFile(QStringLiteral("ana.tvk")),
             QByteArray("1\r\nM46272\r\nM46300\r\nM46329\r\n"));
  }

  // A history brought in lies in the past: the grid goes to its newest first day, and a
  // message says what was added.
  void theGridShowsTheNewestImportedFirstDay() {
    StartWithCalendar();
    constexpr DayNumber kLongAgo = 43528;  // 4 March 2019
    // Two days, so that selecting 4 March tells the newest imported day from the first one in the
    // file.
    WriteFile(QStringLiteral("dates.txt"), "2019-02-04\n2019-03-04\n");
    dialogs_.files = {Path(QStringLiteral("dates.txt"))};
    dialogs_.confirmations = {true};
    QCOMPARE(ShownTextOf(kLongAgo), QStringLiteral("not shown"));
    const qsizetype informations = prompts_.informations.size();

    ImportAction()->trigger();
    QCOMPARE(form_->View().SelectedDay, kLongAgo);
    QVERIFY(ShownTextOf(kLongAgo).contains(QLatin1Char('M')));
    QCOMPARE(prompts_.informations.size(), informations + 1);
    QVERIFY(prompts_.informations.last().contains(QString::fromUtf8("prvi dnevi menstruacije 2")));
  }

  void cancelledPreviewLeavesTheWindowAsItWas() {
    StartWithCalendar();
    WriteFile(QStringLiteral("dates.txt"), "2026-11-03\n");
    dialogs_.files = {Path(QStringLiteral("dates.txt"))};
    // The file is chosen, but the preview is answered with no, so nothing may reach the record.
    dialogs_.confirmations = {false};
    ImportAction()->trigger();
    QVERIFY(!form_->Commands().History().Modified());
    QCOMPARE(Record().FirstDays, std::vector<DayNumber>{kRecorded});
    QVERIFY(!ShownTextOf(kImported).contains(QLatin1Char('M')));
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::ImportWindowTest)
#include "import_window_test.moc"
