/*
 * Checks the main window from the outside: its texts and geometry, the marking of days by mouse
 * and keyboard, undo, the options, navigation, the file commands and the help. Each test starts a
 * window with a fixed today and scratch files, acts on it through clicks, keys or named actions,
 * and then compares the record behind the window with the text in the grid's cells. Questions the
 * program asks are answered from queues filled beforehand, and a test that leaves an unnamed
 * calendar changed first queues a cancelled save for the closing. Tests that write a calendar
 * close the window and compare the file byte for byte.
 */
#include "app/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "app/window/calendar_grid.h"
#include "app/window/dialog_prompts.h"
#include "app/window/main_menu.h"
#include "core/day_number.h"
#include "tests/app/window_test_base.h"
#include "view/grid_model.h"

namespace quindra {
namespace {

// 15 December 2026, a Tuesday in the middle of its fortnight.
const DayNumber kToday = static_cast<DayNumber>(FromCivilDate(2026, 12, 15));

}  // namespace

class MainWindowTest : public testing::WindowTestBase {
  Q_OBJECT

 private:
  // Hides the base class's Start to supply the fixed day by default, so that no test depends on
  // the date it runs on.
  MainWindow& Start(QStringList arguments = {}, DayNumber today = kToday) {
    return WindowTestBase::Start(std::move(arguments), today);
  }

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void layoutCarriesNamesAndTexts() {
    Start();
    const std::pair<const char*, const char*> actions[] = {
        {"newAction", "&Nova"},
        {"openAction", "&Odpri"},
        {"saveAction", "&Shrani"},
        {"saveAsAction", "Shrani &kot"},
        {"quitAction", "Iz&hod"},
        {"predictFirstDaysAction", "Napovej &menstruacijo (?)"},
        {"predictOvulationAction", "Napovej &ovulacijo (!)"},
        {"predictFertileDaysAction", "Napovej &plodne dni (+)"},
        {"firstUseHelpAction", "&Pred prvo uporabo"},
        {"helpContentsAction", "Pomoč - &splošno"},
    };
    // The ampersand marks the access key, so these comparisons fix the letters as well as the
    // words.
    for (const auto& [name, text] : actions)
      QCOMPARE(Child<QAction>(name)->text(), QString::fromUtf8(text));
    QVERIFY(Child<QAction>("predictFirstDaysAction")->isChecked());
    QVERIFY(!Child<QAction>("predictOvulationAction")->isChecked());
    QVERIFY(!Child<QAction>("predictFertileDaysAction")->isChecked());
    const QList<QAction*> file = Child<QMenu>("fileMenu")->actions();
    QVERIFY(file[file.size() - 2]->isSeparator());

    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"pageBackButton", "- -", "Pomik koledarja v preteklost"},
        {"halfPageBackButton", "-", "Pomik koledarja v preteklost"},
        {"todayButton", "D", "Pomik na današnji dan"},
        {"halfPageForwardButton", "+", "Pomik koledarja v prihodnost"},
        {"pageForwardButton", "+ +", "Pomik koledarja v prihodnost"},
    };
    for (const auto& [name, text, tip] : buttons) {
      QCOMPARE(Child<QToolButton>(name)->text(), QString::fromUtf8(text));
      QCOMPARE(Child<QToolButton>(name)->toolTip(), QString::fromUtf8(tip));
    }

    QCOMPARE(Child<QLabel>("markChoiceLabel")->text(),
             QStringLiteral("Izberi, kaj želiš označiti:"));
    auto* marks = Child<QTabWidget>("markTabs");
    QCOMPARE(marks->currentWidget()->objectName(), QStringLiteral("menstruationMarkTab"));
    const char* mark_tabs[] = {"Menstruacija - M", "Ovulacija - o", "Izcedek - i", "Drugo - x"};
    // The order counts as well: other tests choose the kind of mark by index, 0 for M, 1 for o, 2
    // for i and 3 for x.
    for (int i = 0; i < 4; ++i) QCOMPARE(marks->tabText(i), QString::fromUtf8(mark_tabs[i]));
    const std::tuple<const char*, int, const char*> labels[] = {
        {"menstruationMarkHelp", 5,
         "V koledarju označi PRVI DAN menstruacije - preprosto klikni na ustrezni "
         "datum in pojavila se bo oznaka M."},
        {"menstruationUnmarkHelp", 20,
         "Če se zmotiš, klikni še enkrat na isti datum in oznaka bo izginila."},
        {"ovulationMarkHelp", 5, "Če veš, kdaj si imela ovulacijo, lahko to označiš z oznako o."},
        {"ovulationClickHelp", 20, "Klikni na ustrezni datum."},
        {"dischargeMarkHelp", 5, "Klikni na ustrezni datum in označi izcedek."},
        {"otherMarkHelp", 5, "Po želji lahko označiš tudi druga opažanja."},
    };
    for (const auto& [name, top, text] : labels) {
      auto* label = Child<QLabel>(name);
      QCOMPARE(label->text(), QString::fromUtf8(text));
      // A tab page that has not been shown may still have its layout pending; activating it puts
      // the labels in place before their positions are read.
      label->parentWidget()->layout()->activate();
      QCOMPARE(label->pos(), QPoint(5, top));
    }
    auto* reports = Child<QTabWidget>("reportTabs");
    QCOMPARE(reports->tabText(0), QStringLiteral("Pričakovana menstruacija"));
    QCOMPARE(reports->tabText(1), QStringLiteral("Nosečnost"));
    QCOMPARE(reports->tabPosition(), QTabWidget::South);
    for (const char* memo : {"menstruationReport", "pregnancyReport"}) {
      QVERIFY(Child<QPlainTextEdit>(memo)->isReadOnly());
      QCOMPARE(Child<QPlainTextEdit>(memo)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }
  }

  // The commands the chart shares and the lock turns off are every command the menu bar
  // shows; only Izhod and the help stay on while the calendar is locked.
  void menuCommandsAreEveryItemOfTheBar() {
    QMainWindow window;
    const MainMenu menu = BuildMainMenu(window, 5);
    QList<QAction*> shown;
    // Goes down into submenus and collects only their items: neither the action that opens a
    // submenu nor a separator is a command.
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
      for (QAction* action : actions) {
        if (action->menu() != nullptr) {
          collect(action->menu()->actions());
        } else if (!action->isSeparator()) {
          shown.append(action);
        }
      }
    };
    collect(menu.Bar->actions());
    // Compares the order too, so Commands has to list the items as the bar shows them.
    QCOMPARE(menu.Commands(), shown);
    QList<QAction*> open_while_locked = shown;
    // What is left after taking out the commands the lock turns off must be exactly the three that
    // stay on. A new item missing from CalendarCommands would remain here and fail the comparison.
    for (QAction* action : menu.CalendarCommands()) open_while_locked.removeOne(action);
    QCOMPARE(open_while_locked, (QList<QAction*>{menu.Quit, menu.FirstUseHelp, menu.HelpContents}));
    QCOMPARE(window.menuBar(), menu.Bar);
  }

  // Alt and a letter reach every item, and one item only: no menu, and not the menu bar,
  // holds a key twice. Izhod closes the file menu, with a separator before it.
  void accessKeysAreUniqueWithinEachMenu() {
    Start();
    auto* bar = Child<QMenuBar>("mainMenu");
    // The bar counts as a menu of its own, since its titles share the Alt keys. Menus are then
    // found at any depth, submenus included.
    QList<QList<QAction*>> menus = {bar->actions()};
    for (QMenu* menu : bar->findChildren<QMenu*>()) menus.append(menu->actions());
    // The bar and at least four menus; otherwise a failed search would let the loop pass with
    // nothing checked.
    QVERIFY(menus.size() >= 5);
    for (const QList<QAction*>& actions : menus) {
      QSet<int> keys;
      for (const QAction* action : actions) {
        if (action->isSeparator()) continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(action->text()));
        // Only the letter is compared, without the Alt that the mnemonic carries. Two menus may
        // use the same letter, as the set is new for each.
        const int key = mnemonic[0].key();
        QVERIFY2(!keys.contains(key), qPrintable(action->text()));
        keys.insert(key);
      }
    }
    const QList<QAction*> file = Child<QMenu>("fileMenu")->actions();
    QCOMPARE(file.last()->objectName(), QStringLiteral("quitAction"));
    QVERIFY(file[file.size() - 2]->isSeparator());
  }

  // Desktop keys come beside the access keys; Ctrl+P stays printing's.
  void fileCommandsAndHelpHaveDesktopKeys() {
    Start();
    const std::tuple<const char*, const char*, const char*> keys[] = {
        {"newAction", "Ctrl+N", "&Nova"},    {"openAction", "Ctrl+O", "&Odpri"},
        {"saveAction", "Ctrl+S", "&Shrani"}, {"saveAsAction", "Ctrl+Shift+S", "Shrani &kot"},
        {"quitAction", "Ctrl+Q", "Iz&hod"},  {"helpContentsAction", "F1", "Pomoč - &splošno"},
    };
    for (const auto& [name, key, text] : keys) {
      auto* action = Child<QAction>(name);
      // An action can have several shortcuts, so the key only has to be among them.
      QVERIFY2(action->shortcuts().contains(QKeySequence(QString::fromLatin1(key))), name);
      QCOMPARE(action->text(), QString::fromUtf8(text));
    }
    QCOMPARE(Child<QAction>("printAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

    // Keys reach a shortcut only while its window is active.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_F1);
    QWidget* help = nullptr;
    // The help is a window of its own, not a child of the main one, so it is looked up among the
    // top-level windows.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QStringLiteral("HelpWindow")) help = widget;
    }
    QVERIFY(help != nullptr && help->isVisible());
  }

  // On the usual offscreen screen (800 x 600) nothing is fitted; small_screen_test runs this on a
  // screen of 640 x 520, lower than the design but not than the window's minimum.
  void startsInsideTheScreen() {
    Start();
    const QRect area = form_->screen()->availableGeometry();
    // With 600 or more available the design position and size hold: 247 + 516 = 763 fits a width
    // of 800. On a lower screen the width stays at 516 and the frame takes exactly the available
    // height.
    if (area.height() >= 600) {
      QCOMPARE(form_->pos(), QPoint(247, 4));
      QCOMPARE(form_->width(), 516);
      QCOMPARE(Child<QWidget>("calendarPanel")->height(), 392);
    } else {
      QVERIFY(area.contains(form_->frameGeometry()));
      QCOMPARE(form_->width(), 516);
      QCOMPARE(form_->frameGeometry().height(), area.height());
    }
  }

  // On any screen the window fits, and below its smallest layout the content scrolls, so
  // every control can be brought into view; the grid keeps its geometry. The scaled_screen
  // tests run this at a scale factor of 2 on 1024 x 600 and of 1.5 on 1280 x 720.
  void everyControlIsReachable() {
    Start();
    // The size of the frame around the window is reliable only once the window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(form_->screen()->availableGeometry().contains(form_->frameGeometry()));
    auto* scroll = Child<QScrollArea>("ContentScroll");
    auto* panel = Child<QWidget>("calendarPanel");
    QCOMPARE(panel->height(), 392);
    // These compare geometries inside the panel, so they hold whatever part of it is scrolled into
    // view.
    QVERIFY(panel->rect().contains(Child<QWidget>("navigationButtons")->geometry()));
    QVERIFY(panel->rect().contains(Child<QWidget>("markTabs")->geometry()));
    QVERIFY(panel->rect().contains(Grid()->geometry()));
    QCOMPARE(Grid()->height(), 289);
    // Each column is 56 wide, the weekday column included, plus 4 in all: 9 columns give 9 * 56 +
    // 4 = 508.
    QCOMPARE(Grid()->width(), form_->View().ColumnCount * 56 + 4);

    QList<QWidget*> controls = {Child<QWidget>("markChoiceLabel"),
                                Child<QTabWidget>("markTabs")->tabBar(),
                                Child<QTabWidget>("reportTabs")->tabBar()};
    for (const char* button : {"pageBackButton", "halfPageBackButton", "todayButton",
                               "halfPageForwardButton", "pageForwardButton"})
      controls.append(Child<QWidget>(button));
    // The last day of the first and of the last row, the grid's far corners.
    for (int row : {0, kDaysPerColumn - 1}) {
      // The model counts from 0 and leaves the headers out, unlike CellText and DayOf, which count
      // the days from 1.
      const QRect cell = Grid()->visualRect(Grid()->model()->index(row, Grid()->columnCount() - 1));
      // ensureVisible expects a point in the scrolled content. Once it has scrolled, the cell is
      // mapped again, this time to the viewport, to see where it really landed.
      const QPoint at = Grid()->viewport()->mapTo(scroll->widget(), cell.center());
      // The cell's own width and height serve as margins around its centre, so the whole cell
      // comes into view and not just its middle.
      scroll->ensureVisible(at.x(), at.y(), cell.width(), cell.height());
      const QRect shown(Grid()->viewport()->mapTo(scroll->viewport(), cell.topLeft()), cell.size());
      QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(QString::number(row)));
    }
    for (QWidget* control : controls) {
      scroll->ensureWidgetVisible(control, 0, 0);
      // Has to be computed after the scrolling, because the position in the viewport changes with
      // it.
      const QRect place(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
      QVERIFY2(scroll->viewport()->rect().contains(place), qPrintable(control->objectName()));
    }
  }

  void fileDialogsAreConfigured() {
    QFileDialog open;
    ConfigureOpenDialog(open);
    QCOMPARE(open.nameFilters(), (QStringList{QStringLiteral("Koledarji (*.tvk *.tvkz)"),
                                              QStringLiteral("Quindra (*.tvk)"),
                                              QStringLiteral("Zaklenjeni koledar (*.tvkz)"),
                                              QStringLiteral("Vse datoteke (*)")}));
    QCOMPARE(open.defaultSuffix(), QStringLiteral("tvk"));
    QCOMPARE(open.acceptMode(), QFileDialog::AcceptOpen);
    // AnyFile lets the open dialog return a name that does not exist yet.
    QCOMPARE(open.fileMode(), QFileDialog::AnyFile);
    QFileDialog save;
    ConfigureSaveDialog(save);
    QCOMPARE(save.nameFilters(), (QStringList{QStringLiteral("quindra (*.tvk)"),
                                              QStringLiteral("Zaklenjeni koledar (*.tvkz)")}));
    QCOMPARE(save.defaultSuffix(), QStringLiteral("tvk"));
    QCOMPARE(save.acceptMode(), QFileDialog::AcceptSave);
    // The dialog itself does not ask before an existing file is chosen, so nothing in it guards
    // against overwriting.
    QVERIFY(save.testOption(QFileDialog::DontConfirmOverwrite));
  }

  void startUpShowsTodayAndWeekdays() {
    // Each day of a fortnight: the Saturday and Sunday that close it sit in data column 3.
    const DayNumber base = static_cast<DayNumber>(kToday - kToday % 14);
    for (DayNumber today = base; today < base + 14; ++today) {
      Start({}, today);
      const auto [column, row] = CurrentCell();
      // A column begins on a day with remainder 2 and runs through 13 to 0 and 1, so the last two
      // still belong to the column begun twelve or thirteen days before. The view begins at base -
      // 40 on each of the fourteen days: for remainder 2, column 4 starts at base - 40 + 42 = base
      // + 2; for remainder 0, column 3 starts at base - 12.
      QCOMPARE(column, today % 14 <= 1 ? 3 : 4);
      QCOMPARE(DayOf(column, row), today);
      QCOMPARE(form_->View().FirstShownDay % 14, 2);
      QVERIFY(Record().IsEmpty());
      // Merely starting must not count as a change, or closing would ask about saving.
      QVERIFY(!form_->Commands().History().Modified());
      form_->close();
    }
    // Column 0 holds the weekdays. Rows 1 to 14 run from a Monday to the second Sunday, so row 4
    // is a Thursday.
    QCOMPARE(CellText(0, 4), QStringLiteral("ČET"));
    QCOMPARE(CellText(0, 14), QStringLiteral("NED"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quindra"));
  }

  // No settings file is written here. With one present, as in the test of the calendar named on
  // the command line, the message does not come.
  void firstRunShowsTheFirstUseMessageOnce() {
    Start();
    QCOMPARE(prompts_.informations.size(), 1);
    QVERIFY(prompts_.informations.first().contains(QStringLiteral("\"Pomoč/Pred prvo uporabo\"")));
    QVERIFY(Child<QPlainTextEdit>("menstruationReport")->toPlainText().isEmpty());
  }

  void clickTogglesTheActiveTabsMark() {
    Start();
    // The calendar will be changed and has no file name, so closing asks where to save; the queued
    // answer cancels that.
    ExpectCancelledSaveAtClose();
    const DayNumber day = DayOf(2, 3);
    Click(2, 3);
    QVERIFY(Record().IsMenstruationDay(day));
    QVERIFY(CellText(2, 3).endsWith(QLatin1Char('M')));
    QVERIFY(form_->Commands().History().Modified());
    QCOMPARE(form_->View().SelectedDay, day);

    Child<QTabWidget>("markTabs")->setCurrentIndex(1);
    Click(2, 3);
    // The signs of a day add up in a fixed order, M, o, then x, and each click touches only the
    // sign of its own tab.
    QVERIFY(CellText(2, 3).endsWith(QStringLiteral("Mo")));
    Child<QTabWidget>("markTabs")->setCurrentIndex(3);
    Click(2, 3);
    QVERIFY(CellText(2, 3).endsWith(QStringLiteral("Mox")));

    Child<QTabWidget>("markTabs")->setCurrentIndex(0);
    Click(2, 3);
    QVERIFY(!Record().IsMenstruationDay(day));
    QVERIFY(CellText(2, 3).endsWith(QStringLiteral("ox")));
    // Taking the M back does not restore the empty calendar, as the o and x are still there.
    QVERIFY(form_->Commands().History().Modified());
  }

  void doubleClickTogglesOnce() {
    Start();
    ExpectCancelledSaveAtClose();
    // The click is sent to the window in window coordinates instead of to the viewport, so it goes
    // through the application's normal event delivery on its way to the cell.
    const QPoint point = Grid()->viewport()->mapTo(form_.get(), CellCenter(5, 6));
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, point);
    // Toggling on both presses would set the mark and remove it again, leaving a count of 0.
    QCOMPARE(Record().FirstDayCount(), std::size_t{1});
    QVERIFY(Record().IsMenstruationDay(DayOf(5, 6)));
  }

  void ignoredPresses() {
    Start();
    const auto before = CurrentCell();
    // The headers lie outside the viewport, so these two clicks go to the grid itself; the other
    // buttons are tried on a real day cell.
    const QPoint header = Grid()->horizontalHeader()->geometry().center();
    QTest::mouseClick(Grid(), Qt::LeftButton, {}, header);
    const QPoint weekday = Grid()->verticalHeader()->geometry().center();
    QTest::mouseClick(Grid(), Qt::LeftButton, {}, weekday);
    QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, CellCenter(2, 2));
    QTest::mouseClick(Grid()->viewport(), Qt::MiddleButton, {}, CellCenter(2, 2));
    QVERIFY(Record().IsEmpty());
    QCOMPARE(CurrentCell(), before);
    QVERIFY(!form_->Commands().History().Modified());
  }

  // With Shift the press neither moves the selection nor marks the day under the pointer: it
  // toggles the cell that was current before.
  void shiftPressActsOnTheCurrentCell() {
    Start();
    ExpectCancelledSaveAtClose();
    const auto [column, row] = CurrentCell();
    Click(6, 9, Qt::ShiftModifier);
    QVERIFY(Record().IsMenstruationDay(DayOf(column, row)));
    QVERIFY(!Record().IsMenstruationDay(DayOf(6, 9)));
  }

  void arrowKeysToggleTheDayReached() {
    Start();
    ExpectCancelledSaveAtClose();
    Grid()->setFocus();
    const auto [column, row] = CurrentCell();
    QTest::keyClick(Grid(), Qt::Key_Down);
    QCOMPARE(CurrentCell(), std::make_pair(column, row + 1));
    QVERIFY(Record().IsMenstruationDay(DayOf(column, row + 1)));
    QCOMPARE(Record().FirstDayCount(), std::size_t{1});

    // At the top edge nothing moves and nothing is toggled.
    Click(1, 1);
    // One day from the Down key and one from this click. The count must then stay at 2, since a
    // key that cannot move must not toggle the current day off.
    QCOMPARE(Record().FirstDayCount(), std::size_t{2});
    QTest::keyClick(Grid(), Qt::Key_Up);
    QTest::keyClick(Grid(), Qt::Key_Left);
    QCOMPARE(Record().FirstDayCount(), std::size_t{2});
    QCOMPARE(CurrentCell(), std::make_pair(1, 1));
  }

  // Uredi stands after Datoteka; its items name the step they take back or bring again.
  void undoAndRedoFollowTheClicks() {
    // No tab line: a write would add one.
    WriteFile(QStringLiteral("k.tvk"), "M40000\r\n");
    Start({Path(QStringLiteral("k.tvk"))});
    const QList<QAction*> menus = Child<QMenuBar>("mainMenu")->actions();
    QCOMPARE(menus.at(1)->text(), QStringLiteral("&Uredi"));
    QCOMPARE(menus.at(0)->text(), Child<QMenu>("fileMenu")->title());
    auto* undo = Child<QAction>("undoAction");
    auto* redo = Child<QAction>("redoAction");
    QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                     QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QCOMPARE(undo->text(), QStringLiteral("&Razveljavi"));
    QVERIFY(!undo->isEnabled());

    Click(1, 1);
    Click(3, 1);
    // Taken before the third click, so that undoing it can be seen to bring back the reports as
    // well as the mark.
    const QString reports = Child<QPlainTextEdit>("menstruationReport")->toPlainText();
    const DayNumber day = DayOf(5, 2);
    Click(5, 2);
    const CivilDate date = ToCivilDate(day);
    // The step is named by its sign and date, with no-break spaces inside the date: the 5th of
    // March 2026 reads "M 5. 3. 2026".
    QCOMPARE(undo->text(), QStringLiteral("&Razveljavi: M %1.\u00a0%2.\u00a0%3")
                               .arg(date.day)
                               .arg(date.month)
                               .arg(date.year));
    undo->trigger();
    QVERIFY(!Record().IsMenstruationDay(day));
    QVERIFY(!CellText(5, 2).contains(QLatin1Char('M')));
    QCOMPARE(Child<QPlainTextEdit>("menstruationReport")->toPlainText(), reports);
    QVERIFY(redo->isEnabled());
    QVERIFY(redo->text().startsWith(QStringLiteral("&Uveljavi: M ")));
    redo->trigger();
    QVERIFY(CellText(5, 2).contains(QLatin1Char('M')));

    // Back to the calendar as it was read: closing writes nothing.
    for (int step = 0; step < 3; ++step) undo->trigger();
    QVERIFY(!form_->Commands().History().Modified());
    QVERIFY(!undo->isEnabled());
    form_->close();
    QCOMPARE(ReadFile(QStringLiteral("k.tvk")), QByteArray("M40000\r\n"));
  }

  // The days a run of arrow keys marked are taken back together.
  void arrowKeyRunIsOneStep() {
    Start();
    Grid()->setFocus();
    // The click marks row 5 and the four keys mark rows 6 to 9, five days in all. The first undo
    // removes the four together, the second the click, so a click is not joined to the run that
    // follows it. At the end nothing is changed, and no save question has to be expected.
    Click(2, 5);
    for (int step = 0; step < 4; ++step) QTest::keyClick(Grid(), Qt::Key_Down);
    QCOMPARE(Record().FirstDayCount(), std::size_t{5});
    Child<QAction>("undoAction")->trigger();
    QCOMPARE(Record().FirstDays, std::vector<DayNumber>{DayOf(2, 5)});
    Child<QAction>("undoAction")->trigger();
    QVERIFY(Record().IsEmpty());
  }

  // With Ctrl the keys only move the selection; Space and Return mark the selected day alone,
  // each a step of its own, and a move ends a run of arrow-key marks.
  void keysMarkOnlySelectedDay() {
    Start();
    ExpectCancelledSaveAtClose();
    Grid()->setFocus();
    // Home comes last, so wherever the other keys led, the selection ends at the first cell.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End,
                              Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Up, Qt::Key_Home})
      QTest::keyClick(Grid(), key, Qt::ControlModifier);
    QVERIFY(Record().IsEmpty());
    QCOMPARE(CurrentCell(), std::make_pair(1, 1));
    QTest::keyClick(Grid(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(Grid(), Qt::Key_Down, Qt::ControlModifier);
    const int column = 1;
    const int row = 1;
    QCOMPARE(CurrentCell(), std::make_pair(column, row + 2));
    QVERIFY(Record().IsEmpty());
    // The selection stays where the keys left it through a refill.
    Child<QAction>("predictOvulationAction")->trigger();
    QCOMPARE(CurrentCell(), std::make_pair(column, row + 2));

    const DayNumber selected = DayOf(column, row + 2);
    // Space marks the day, Return removes the mark and Enter on the keypad sets it again. These
    // are three separate steps, which the last three undos rely on.
    QTest::keyClick(Grid(), Qt::Key_Space);
    QCOMPARE(Record().FirstDays, std::vector<DayNumber>{selected});
    QTest::keyClick(Grid(), Qt::Key_Return);
    QVERIFY(Record().IsEmpty());
    QTest::keyClick(Grid(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Record().FirstDays, std::vector<DayNumber>{selected});
    QCOMPARE(CurrentCell(), std::make_pair(column, row + 2));

    // Down marks, Ctrl+Down only moves, Down marks again: two steps to take back.
    QTest::keyClick(Grid(), Qt::Key_Down);
    QTest::keyClick(Grid(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(Grid(), Qt::Key_Down);
    QCOMPARE(Record().FirstDayCount(), std::size_t{3});
    auto* undo = Child<QAction>("undoAction");
    undo->trigger();
    QCOMPARE(Record().FirstDayCount(), std::size_t{2});
    undo->trigger();
    QCOMPARE(Record().FirstDays, std::vector<DayNumber>{selected});
    // Now the three single keys are taken back in reverse: without Enter no day is marked, without
    // Return the day is back, and without Space the calendar is empty.
    undo->trigger();
    QCOMPARE(Record().FirstDays, std::vector<DayNumber>{});
    undo->trigger();
    QCOMPARE(Record().FirstDays, std::vector<DayNumber>{selected});
    undo->trigger();
    QVERIFY(Record().IsEmpty());
    QVERIFY(!undo->isEnabled());
    // Leaves the calendar changed again, so that the cancelled save expected at closing is really
    // asked for.
    Child<QAction>("redoAction")->trigger();
  }

  // The real question of New, answered with Escape: the calendar stays as it was.
  void escapeAtNewsQuestionKeepsTheCalendar() {
    // A settings file keeps the first-use message away, which here would be a real dialog and
    // would block the test.
    WriteFile(QStringLiteral("Tavrik.ini"), "\r\nA\r\nb\r\nc\r\n");
    WriteFile(QStringLiteral("k.tvk"), "1\r\n");
    // The window is built by hand instead of through Start, and no prompts are put into the
    // context, so the question comes as a real message box.
    StartupContext context;
    context.arguments = {Path(QStringLiteral("k.tvk"))};
    context.settings_path = Path(QStringLiteral("Tavrik.ini"));
    context.today = kToday;
    context.date_text = DayMonthYearText;
    form_ = std::make_unique<MainWindow>(std::move(context));
    form_->show();
    const DayNumber day = DayOf(2, 3);
    Click(2, 3);
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    // The trigger below blocks while the box is open. This runs inside the box's event loop, notes
    // its buttons and closes it; the checks follow after the trigger has returned.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // The box's own buttons are turned into standard values here, because the box is gone by the
      // time they are compared.
      for (QAbstractButton* button : box->buttons()) buttons.append(box->standardButton(button));
      default_button = box->standardButton(box->defaultButton());
      QTest::keyClick(box, Qt::Key_Escape);
    });

    Child<QAction>("newAction")->trigger();

    QCOMPARE(buttons.size(), 3);
    QVERIFY(buttons.contains(QMessageBox::Cancel));
    QCOMPARE(default_button, QMessageBox::Yes);
    QVERIFY(Record().IsMenstruationDay(day));
    QVERIFY(form_->Commands().History().Modified());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quindra - k "));
    form_->close();
    QCOMPARE(ReadFile(QStringLiteral("k.tvk")),
             QByteArray("1\r\nM") + QByteArray::number(day) + "\r\n");
  }

  void optionsToggleAndRefill() {
    Start();
    ExpectCancelledSaveAtClose();
    Click(1, 1);
    Click(3, 1);  // two first days 28 days apart: the next one is predicted
    const DayNumber predicted = Record().Predictions.front();
    // The ovulation sign is expected 11 days before the predicted first day. With 14 days to a
    // column, a prediction at column 5, row 1 puts it at column 4, row 4.
    const DayNumber ovulation = static_cast<DayNumber>(predicted - 11);
    // DayCell gives a cell only for a day in view. Both days lie close behind the clicked ones, so
    // the result can be used directly.
    const auto cell = *DayCell(form_->View(), predicted);
    const auto ovulation_cell = *DayCell(form_->View(), ovulation);
    QVERIFY(CellText(cell.column, cell.row).endsWith(QLatin1Char('?')));

    Child<QAction>("predictFirstDaysAction")->trigger();
    QVERIFY(!Child<QAction>("predictFirstDaysAction")->isChecked());
    QVERIFY(!CellText(cell.column, cell.row).contains(QLatin1Char('?')));
    Child<QAction>("predictOvulationAction")->trigger();
    Child<QAction>("predictFertileDaysAction")->trigger();
    // This day carries both signs, first the one for fertile days and then the one for ovulation.
    QVERIFY(CellText(ovulation_cell.column, ovulation_cell.row).endsWith(QStringLiteral("+!")));
  }

  // The predicted day becomes a third first day, again 28 days after the one before, so the next
  // prediction moves on by exactly 28.
  void clickOnAPredictedDayMovesPredictionsAndReports() {
    Start();
    ExpectCancelledSaveAtClose();
    Click(1, 1);
    Click(3, 1);
    const DayNumber predicted = Record().Predictions.front();
    const QString before = Child<QPlainTextEdit>("menstruationReport")->toPlainText();
    const auto cell = *DayCell(form_->View(), predicted);
    QVERIFY(CellText(cell.column, cell.row).endsWith(QLatin1Char('?')));

    Click(cell.column, cell.row);
    QVERIFY(CellText(cell.column, cell.row).endsWith(QLatin1Char('M')));
    QCOMPARE(Record().Predictions.front(), static_cast<DayNumber>(predicted + 28));
    QVERIFY(Child<QPlainTextEdit>("menstruationReport")->toPlainText() != before);
    // The report must show its beginning after being rewritten, not its end.
    QVERIFY(Child<QPlainTextEdit>("menstruationReport")->textCursor().position() == 0);
  }

  void navigationAndResize() {
    Start();
    const DayNumber home = form_->View().FirstShownDay;
    Child<QToolButton>("pageForwardButton")->click();
    // A page is 8 data columns of 14 days, 8 * 14 = 112. Half a page is 56, so two half pages back
    // return to the start.
    QCOMPARE(form_->View().FirstShownDay, static_cast<DayNumber>(home + 112));
    // A selected day that leaves the view is not followed; the first cell becomes current, and
    // today is selected again once it is back in view.
    QCOMPARE(CurrentCell(), std::make_pair(1, 1));  // today left the view
    Child<QToolButton>("halfPageBackButton")->click();
    Child<QToolButton>("halfPageBackButton")->click();
    QCOMPARE(form_->View().FirstShownDay, home);
    QCOMPARE(DayOf(CurrentCell().first, CurrentCell().second), kToday);
    QVERIFY(Record().IsEmpty());
    QVERIFY(!form_->Commands().History().Modified());

    form_->resize(1000, form_->height());
    // The count includes the weekday column: 17 * 56 + 4 = 956 fits into 1000, while 18 columns
    // would need 1012. The grid itself has one column fewer, as the weekdays are its header.
    QCOMPARE(form_->View().ColumnCount, 17);
    QCOMPARE(Grid()->columnCount(), 16);
    QCOMPARE(Grid()->width(), 956);
    // The buttons keep their distance of 150 from the window's right edge: 1000 - 850 here and 516
    // - 366 after shrinking.
    QCOMPARE(Child<QWidget>("navigationButtons")->x(), 850);
    // New columns are added on the right; the first day shown stays.
    QCOMPARE(form_->View().FirstShownDay, home);
    QCOMPARE(CellText(0, 11), QStringLiteral("ČET"));
    QVERIFY(!CellText(16, 14).isEmpty());
    QVERIFY(Child<QLabel>("menstruationMarkHelp")->width() >
            900);  // the instructions follow the width

    form_->resize(516, form_->height());
    QCOMPARE(form_->View().ColumnCount, 9);
    QCOMPARE(Grid()->width(), 508);
    QCOMPARE(Child<QWidget>("navigationButtons")->x(), 366);
    Child<QToolButton>("pageBackButton")->click();
    Child<QToolButton>("todayButton")->click();
    QCOMPARE(form_->View().FirstShownDay, home);
    QCOMPARE(form_->View().SelectedDay, kToday);
  }

  void startsWithTheCalendarNamedOnTheCommandLine() {
    // The first line is the remembered calendar, then comes one letter for each option, where a
    // capital means on: a turns the prediction of first days off and B turns that of ovulation on.
    WriteFile(QStringLiteral("Tavrik.ini"), "remembered.tvk\r\na\r\nB\r\nC\r\n");
    const QString named = Path(QStringLiteral("moj.tvk"));
    // The leading 2 chooses the second report tab, the one for pregnancy. The single M is too
    // little for an analysis, hence the message in the other report.
    WriteFile(QStringLiteral("moj.tvk"), QByteArray("2\r\nM") + QByteArray::number(kToday - 30) +
                                             "\r\no" + QByteArray::number(kToday) + "\r\n");
    // Only the first argument counts, and it goes before the calendar remembered in the settings.
    Start({named, QStringLiteral("ignored.tvk")});
    QVERIFY(prompts_.informations.isEmpty());
    QCOMPARE(form_->Commands().CurrentFileName(), named);
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quindra - moj "));
    QVERIFY(Record().IsMenstruationDay(static_cast<DayNumber>(kToday - 30)));
    QCOMPARE(Child<QTabWidget>("reportTabs")->currentWidget()->objectName(),
             QStringLiteral("pregnancyReportTab"));
    QVERIFY(!Child<QAction>("predictFirstDaysAction")->isChecked());
    QVERIFY(Child<QAction>("predictOvulationAction")->isChecked());
    QCOMPARE(Child<QPlainTextEdit>("menstruationReport")->toPlainText(),
             QStringLiteral("Premalo podatkov za analizo!"));
    QVERIFY(!form_->Commands().History().Modified());

    form_->close();
    // On closing, the opened calendar replaces the remembered one, while the letters are written
    // back as they were read.
    QCOMPARE(ReadFile(QStringLiteral("Tavrik.ini")),
             QByteArray(named.toUtf8() + "\r\na\r\nB\r\nC\r\n"));
  }

  void aBrokenCalendarIsReportedAndNeverOverwritten() {
    const QByteArray broken = "1\r\nM45000\r\nMabc\r\nM45028\r\n";
    WriteFile(QStringLiteral("broken.tvk"), broken);
    Start({Path(QStringLiteral("broken.tvk"))});
    QCOMPARE(prompts_.errors.size(), 1);
    // The message quotes the part that could not be read. The valid M lines before and after it
    // are dropped too: a calendar is taken whole or not at all.
    QVERIFY(prompts_.errors.first().contains(QStringLiteral("abc")));
    QVERIFY(Record().IsEmpty());
    // Without a file name closing has nowhere to write, which keeps the broken file as it is, byte
    // for byte.
    QVERIFY(form_->Commands().CurrentFileName().isEmpty());
    form_->close();
    QCOMPARE(ReadFile(QStringLiteral("broken.tvk")), broken);
  }

  // The title shows the file commands' caption after each of them; a failed save under a new
  // name keeps the previous one.
  void titleFollowsTheFileCommands() {
    Start();
    prompts_.save_files.push_back(SaveChoice{Path(QStringLiteral("a.tvk"))});
    Child<QAction>("saveAsAction")->trigger();
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quindra - a "));
    // The directory does not exist, so the write fails and is reported once; the calendar keeps
    // the name a.tvk.
    prompts_.save_files.push_back(SaveChoice{Path(QStringLiteral("missing/b.tvk"))});
    Child<QAction>("saveAsAction")->trigger();
    QCOMPARE(prompts_.errors.size(), 1);
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quindra - a "));
    // Nothing has changed since the save, so neither this nor opening needs an answer to a save
    // question.
    Child<QAction>("newAction")->trigger();
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quindra"));
    prompts_.open_files.push_back(Path(QStringLiteral("a.tvk")));
    Child<QAction>("openAction")->trigger();
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quindra - a "));
  }

  void closingSavesTheCalendarItWasStartedWith() {
    const QString named = Path(QStringLiteral("nova.tvk"));
    // A name without a file is accepted silently and starts an empty calendar, which takes that
    // name for saving.
    Start({named});  // does not exist yet
    QVERIFY(prompts_.errors.isEmpty());
    Click(4, 5);
    form_->close();
    QCOMPARE(ReadFile(QStringLiteral("nova.tvk")),
             QByteArray("1\r\nM") + QByteArray::number(DayOf(4, 5)) + "\r\n");
  }

  void helpOpensAtTheTopicAndContents() {
    Start();
    Child<QAction>("firstUseHelpAction")->trigger();
    QTextBrowser* help = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QStringLiteral("HelpWindow"))
        help = qobject_cast<QTextBrowser*>(widget);
    }
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QCOMPARE(help->source().fragment(), QStringLiteral("Prvic"));
    QVERIFY(help->toPlainText().contains(QStringLiteral("kontracepcije")));
    // The pointer is kept from the first look-up: the same help window must go to its contents,
    // leaving the topic, which shows as an empty fragment.
    Child<QAction>("helpContentsAction")->trigger();
    QVERIFY(help->source().fragment().isEmpty());
  }
};

}  // namespace quindra

// Supplies main with a QApplication and runs the private slots, with init and cleanup around each
// test. The generated moc code is included below because the Q_OBJECT class is defined in this
// .cpp.
QTEST_MAIN(quindra::MainWindowTest)
#include "main_window_test.moc"
