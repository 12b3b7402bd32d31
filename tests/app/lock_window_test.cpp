/*
 * Drives the main window through locking a calendar with a password: setting and removing it,
 * hiding the calendar on command, on idleness or at the desktop's signal, and reading it back. A
 * test writes or names a scratch calendar, queues the answers the program will ask for, triggers
 * menu actions or types keys, and checks the window, the accessibility tree and the bytes on disk.
 * An answer has to be queued before the action that asks for it, and a field such as the idle time
 * is set before the window is created. One object runs all the tests, so init and cleanup surround
 * each of them.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/window/desktop_lock_watch.h"
#include "app/window/lock_controller.h"
#include "app/window/lock_screen.h"
#include "app/window/password_dialog.h"
#include "storage/calendar_file.h"
#include "storage/sealed_header.h"
#include "tests/app/dialogs_on_screen.h"
#include "tests/app/window_test_base.h"

namespace quindra {
namespace {

const DayNumber kToday = static_cast<DayNumber>(FromCivilDate(2026, 3, 14));
// One entry to a line: four M days, 28, 29 and 28 days apart, and an o day 14 days before the last
// M. The closing line end matters to code that splits the text at \n: the last piece is then
// empty.
const QByteArray kCycle = "1\r\nM46000\r\nM46028\r\nM46057\r\nM46085\r\no46071\r\n";

}  // namespace

class LockWindowTest : public testing::WindowTestBase {
  Q_OBJECT

 private:
  QAction* Action(const char* name) const {
    auto* action = form_->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) qFatal("missing action %s", name);
    return action;
  }

  // ana.tvk locked into ana.tvkz, the plain file deleted.
  void StartLocked() { StartLocked(prompts_); }
  // The answers have to go to the object the window really asks: prompts_ by default, or dialogs_
  // when a test has put it into other_prompts_.
  void StartLocked(testing::FakePrompts& answers) {
    WriteFile(QStringLiteral("ana.tvk"), kCycle);
    Start({Path(QStringLiteral("ana.tvk"))}, kToday);
    // Start needs none of these, so they are queued just before the action that uses them up: the
    // password, the name of the locked file, and choice 0, which deletes the plain file (choice 1
    // keeps it).
    answers.new_passwords.push_back("tajno");
    answers.save_files.push_back({Path(QStringLiteral("ana.tvkz"))});
    answers.choices.push_back(0);
    Action("setPasswordAction")->trigger();
    QVERIFY(form_->Commands().IsLocked());
  }

  // Looks the field up at each call, because the lock screen is destroyed after unlocking and a
  // pointer from an earlier round would dangle.
  void TypeIntoLockScreen(const char* password) {
    auto* field = Child<QLineEdit>("LockPassword");
    QVERIFY(field->isVisible());
    // After a wrong guess the field stays disabled for a while, and keys sent to it then would be
    // lost. The retrying check runs the event loop until the wait is over.
    QTRY_VERIFY(field->isEnabled());
    QTest::keyClicks(field, QString::fromUtf8(password));
    QTest::keyClick(field, Qt::Key_Return);
  }

  // Every text the accessibility tree gives of the window and the program's other windows,
  // hidden parts included, with the role "cell" for each table cell, and every menu text.
  QStringList ReadableTexts() const {
    QStringList texts;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node,
                                                               int depth) {
      // The limit of 40 levels ends the walk even if an accessibility tree should lead back into
      // itself; a child without an interface ends its branch.
      if (node == nullptr || depth > 40) return;
      if (node->role() == QAccessible::Cell) texts << QStringLiteral("cell");
      for (const auto kind :
           {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
        const QString text = node->text(kind);
        if (!text.isEmpty()) texts << text;
      }
      for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1);
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
      // The main window is walked even when it is not visible, other windows only while they are
      // on the screen.
      if (window == form_.get() || window->isVisible())
        walk(QAccessible::queryAccessibleInterface(window), 0);
    }
    // Actions are read directly from the window's object tree, so the texts of a closed menu count
    // too.
    for (const QAction* action : form_->findChildren<QAction*>())
      texts << action->text() << action->toolTip() << action->statusTip();
    return texts;
  }

  // Every line of every file under the scratch directory and the recovery copies.
  QStringList FilesHolding(const QByteArray& text) const {
    QStringList holding;
    QDirIterator files(dir_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next();
      // The whole file is searched as raw bytes, so a mark is found wherever it stands, in a
      // settings file or a recovery copy as well. Returning the paths makes a failed comparison
      // with an empty list name the file.
      if (QByteArray::fromStdString(testing::ReadBytes(file)).contains(text)) holding << file;
    }
    return holding;
  }

 private slots:
  void init() {
    SetUpWindow();
    // Five minutes is far longer than a test runs, so the idle lock comes only where a test sets a
    // shorter time.
    idle_lock_ms_ = 5 * 60 * 1000;
    dialogs_ = testing::DialogsOnScreen();
    other_prompts_ = nullptr;
  }
  void cleanup() {
    // The window goes first, so that whatever it asks while closing is still counted in the
    // complaint.
    TearDownWindow();
    QVERIFY2(dialogs_.Complaint().isEmpty(), qPrintable(dialogs_.Complaint()));
  }

  void passwordCommandsStandBeforeIzhodAndFollowTheLock() {
    WriteFile(QStringLiteral("ana.tvk"), kCycle);
    Start({Path(QStringLiteral("ana.tvk"))}, kToday);
    QCOMPARE(Action("setPasswordAction")->text(), QString::fromUtf8("Zakleni z &geslom …"));
    QCOMPARE(Action("lockNowAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    QVERIFY(!Action("removePasswordAction")->isEnabled());
    QVERIFY(!Action("lockNowAction")->isEnabled());
    prompts_.new_passwords.push_back("tajno");
    prompts_.save_files.push_back({Path(QStringLiteral("ana.tvkz"))});
    prompts_.choices.push_back(1);  // keep ana.tvk
    Action("setPasswordAction")->trigger();
    QVERIFY(Action("removePasswordAction")->isEnabled());
    QVERIFY(Action("lockNowAction")->isEnabled());
    // The caption drops the suffix and ends in a space: ana.tvkz gives the name "ana ".
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quindra - ana "));
  }

  // Hidden, the window shows no mark and takes no command but Izhod and help; the right
  // password shows it again as it was.
  void lockNowHidesTheCalendarUntilThePasswordIsGiven() {
    StartLocked();
    form_->activateWindow();
    // A shortcut is matched only in the active window, so Ctrl+L would do nothing before this.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(form_->CalendarHidden());
    // Searching by name finds nothing at all: the panels are out of the window's object tree while
    // it is locked, not merely invisible in it. After unlocking the same search finds the panel
    // again.
    QCOMPARE(form_->findChild<QWidget*>(QStringLiteral("calendarPanel")), nullptr);
    QCOMPARE(form_->findChild<QWidget*>(QStringLiteral("reportTabs")), nullptr);
    QVERIFY(!Action("newAction")->isEnabled());
    QVERIFY(!Action("saveAction")->isEnabled());
    QVERIFY(!Action("setPasswordAction")->isEnabled());
    QVERIFY(Action("quitAction")->isEnabled());

    TypeIntoLockScreen("napak");
    QVERIFY(form_->CalendarHidden());
    QVERIFY(Child<QLabel>("LockWrongPassword")->isVisible());
    QCOMPARE(Child<QLineEdit>("LockPassword")->text(), QString());
    // A screen reader hears the error on the field; the next guess waits, then the field has
    // the focus again.
    QCOMPARE(QAccessible::queryAccessibleInterface(Child<QLineEdit>("LockPassword"))
                 ->text(QAccessible::Description),
             QString::fromUtf8("Napačno geslo."));
    // Checked directly after the wrong guess, while its delay still runs; a check that retries
    // could miss the disabled state.
    QVERIFY(!Child<QLineEdit>("LockPassword")->isEnabled());
    QVERIFY(!Child<QPushButton>("Odkleni")->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), Child<QLineEdit>("LockPassword"));

    TypeIntoLockScreen("tajno");
    QVERIFY(!form_->CalendarHidden());
    QVERIFY(Child<QWidget>("calendarPanel")->isVisible());
    // The lock screen may outlive the unlocking until the event loop runs again, so this check
    // retries.
    QTRY_COMPARE(form_->findChild<LockScreen*>(), nullptr);
    QVERIFY(Action("newAction")->isEnabled());
    QVERIFY(Action("lockNowAction")->isEnabled());
  }

  // The delay doubles with each wrong guess and stops at 30 seconds: with a base of 1000 ms, guess
  // 3 gives 1000 * 4 = 4000, guess 5 gives 16000, and guess 6 would give 32000 but is held at
  // 30000. The case of 1000 guesses covers a count at which plain doubling would overflow an int.
  void wrongGuessesWaitLongerEachTime() {
    const std::pair<int, int> cases[] = {{0, 0},     {1, 1000},  {2, 2000},    {3, 4000},
                                         {5, 16000}, {6, 30000}, {1000, 30000}};
    for (const auto& [guesses, delay] : cases) QCOMPARE(WrongGuessDelayMs(guesses, 1000), delay);
    // A base of zero turns the waiting off, whatever the count.
    QCOMPARE(WrongGuessDelayMs(3, 0), 0);
  }

  // Nothing the accessibility tree or the menus give of the locked window tells a mark, a date,
  // a report or an undo step; unlocked, the window is as it was, its size included.
  void lockedWindowGivesNothingOfTheCalendarAway() {
    StartLocked();
    // These steps move the window away from its starting state: a mark, a shifted view, other
    // tabs, a changed option and a step to undo. A restore that fell back to the defaults would
    // then be noticed.
    Click(3, 3);
    Child<QWidget>("halfPageForwardButton")->setFocus();
    QTest::mouseClick(Child<QWidget>("halfPageForwardButton"), Qt::LeftButton);
    Child<QTabWidget>("markTabs")->setCurrentIndex(2);
    Child<QTabWidget>("reportTabs")->setCurrentIndex(1);
    Action("cycleChartAction")->trigger();
    Click(4, 2);
    // The undo text stays first in the list, because it is also the text expected after unlocking.
    QStringList secrets = {Action("undoAction")->text()};
    QVERIFY(secrets.first().startsWith(QStringLiteral("&Razveljavi: ")));
    for (int row = 0; row < Grid()->rowCount(); ++row) {
      for (int column = 0; column < Grid()->columnCount(); ++column)
        secrets << Grid()->item(row, column)->toolTip();
    }
    for (const char* memo : {"menstruationReport", "pregnancyReport"}) {
      for (const QString& line : Child<QPlainTextEdit>(memo)->toPlainText().split('\n')) {
        // Lines of five characters or fewer are left out: text that short could occur by chance in
        // a harmless label and fail the search.
        if (line.trimmed().size() > 5) secrets << line.trimmed();
      }
    }
    // Cells without a tooltip add empty strings, and every text contains the empty string, so one
    // left here would make the search below fail at once.
    secrets.removeAll(QString());
    const QSize size = form_->size();
    const std::pair<int, int> current = CurrentCell();
    const QString first_month = CellText(1, 0);

    // Locking several times shows that the state survives being put away and brought back
    // repeatedly, not just once.
    for (int round = 0; round < 3; ++round) {
      Action("lockNowAction")->trigger();
      QVERIFY(form_->CalendarHidden());
      const QStringList shown = ReadableTexts();
      // ReadableTexts adds this word for each table cell, so even a cell without text would give
      // the grid away.
      QVERIFY(!shown.contains(QStringLiteral("cell")));
      for (const QString& secret : secrets) {
        for (const QString& text : shown) QVERIFY2(!text.contains(secret), qPrintable(text));
      }
      QCOMPARE(form_->windowTitle(), QStringLiteral("Quindra - ana "));

      TypeIntoLockScreen("tajno");
      QVERIFY(!form_->CalendarHidden());
      QCOMPARE(form_->size(), size);
      QCOMPARE(CurrentCell(), current);
      QCOMPARE(CellText(1, 0), first_month);
      QCOMPARE(Child<QTabWidget>("markTabs")->currentIndex(), 2);
      QCOMPARE(Child<QTabWidget>("reportTabs")->currentIndex(), 1);
      QCOMPARE(Action("undoAction")->text(), secrets.first());
      QVERIFY(Action("undoAction")->isEnabled());
    }
  }

  // The lists name what dialogs_ records for each command. The print preview is not recorded
  // there, so its list is empty, and the other checks of the test have to cover it.
  void idleLockEndsTheDialogOnScreenFirst_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("dialogs");
    const QStringList none;
    QTest::newRow("print preview") << "printAction" << none;
    QTest::newRow("Open") << "openAction"
                          << QStringList{"open dialog shown", "open dialog returned"};
    QTest::newRow("the export question")
        << "exportCsvAction" << QStringList{"yes/no shown", "yes/no returned"};
  }

  // The lock comes while a dialog waits for an answer: the dialog is rejected, and the lock page
  // comes only after the command that opened it has returned. Unlocked, nothing opens again.
  void idleLockEndsTheDialogOnScreenFirst() {
    QFETCH(QString, command);
    QFETCH(QStringList, dialogs);
    // Open and the yes/no questions are shown as real dialogs here, while the password, file name
    // and choice that StartLocked needs are still answered from the queue.
    dialogs_.real_open = true;
    dialogs_.real_questions = true;
    other_prompts_ = &dialogs_;
    idle_lock_ms_ = 300;
    StartLocked(dialogs_);

    // The dialog runs an event loop of its own inside this call, and the 300 ms idle timer fires
    // in it. Were the dialog not ended, the test would hang here.
    Action(command.toLatin1().constData())->trigger();  // returns once its dialog was ended

    // The command has returned but the lock has not come yet; only the event loop, run by the next
    // check, brings it. This pins the order of the two.
    QVERIFY(!form_->CalendarHidden());
    QTRY_VERIFY(form_->CalendarHidden());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The lists are compared in order, so each dialog must have both appeared and returned,
    // exactly once.
    QCOMPARE(dialogs_.real_dialogs, dialogs);
    TypeIntoLockScreen("tajno");
    // Gives a dialog that was put off by the lock time to appear, if there were one.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(dialogs_.real_dialogs, dialogs);
  }

  void newLockedCalendarIsNeverInTheClear_data() {
    QTest::addColumn<bool>("saved_as");
    QTest::newRow("named at start") << false;
    QTest::newRow("saved as novo.tvkz") << true;
  }

  void newLockedCalendarIsNeverInTheClear() {
    QFETCH(bool, saved_as);
    const QString file = Path(QStringLiteral("novo.tvkz"));
    // Both cases use up this one password: a new .tvkz named at start asks for it inside Start,
    // the other case only at Save as. It is therefore queued before either.
    prompts_.new_passwords.push_back("tajno");
    Start(saved_as ? QStringList{} : QStringList{file}, kToday);
    QCOMPARE(form_->Commands().IsLocked(), !saved_as);
    if (saved_as) {
      prompts_.save_files.push_back({file});
      Action("saveAsAction")->trigger();
      QVERIFY(form_->Commands().IsLocked());
    }
    Click(3, 3);
    // The calendar was empty, so the last first day is the one just clicked. Its line, M and the
    // day number, is what would stand in a plain file.
    const QByteArray added = "M" + QByteArray::number(Record().FirstDays.back());
    // Without waiting for the recovery copy the search below would pass simply because nothing had
    // been written yet.
    QTRY_VERIFY_WITH_TIMEOUT(!RecoveryCopies().isEmpty(), 3000);
    QCOMPARE(FilesHolding(added), QStringList());
    Action("saveAction")->trigger();
    QVERIFY(ReadFile(QStringLiteral("novo.tvkz")).startsWith(QByteArray(kSealedMagic.data(), 8)));
    QCOMPARE(FilesHolding(added), QStringList());
  }

  // The desktop is listened to only while a locked calendar is open, and its lock locks it.
  void desktopLockLocksALockedCalendar() {
    desktop_lock_watch_ = [this](QObject* parent) {
      // No bus connection of this name exists, so both are unconnected and the real desktop cannot
      // interfere; the signal comes only from the test's own emit.
      auto* watch = new DesktopLockWatch(QDBusConnection(QStringLiteral("none")),
                                         QDBusConnection(QStringLiteral("none")), parent);
      watches_ << watch;
      return watch;
    };
    // A reference, not a copy: the list is still empty here and is filled when StartLocked creates
    // the window.
    const QList<QPointer<DesktopLockWatch>>& watches = watches_;
    StartLocked();
    QCOMPARE(watches.size(), 1);
    QVERIFY(watches.first()->IsActive());

    emit watches.first()->lockRequested();
    QVERIFY(form_->CalendarHidden());
    TypeIntoLockScreen("tajno");

    // Removing the password asks for a confirmation and then for the name of the plain file.
    prompts_.yes_no.push_back(true);
    prompts_.save_files.push_back({Path(QStringLiteral("ana.tvk"))});
    Action("removePasswordAction")->trigger();
    QVERIFY(!form_->Commands().IsLocked());
    QVERIFY(!watches.first()->IsActive());
    // The signal is sent by hand although the watch is off, to show that the window itself ignores
    // it once the calendar has no password.
    emit watches.first()->lockRequested();
    QVERIFY(!form_->CalendarHidden());
  }

  void idleWindowLocksItselfUnlessTurnedOff() {
    idle_lock_ms_ = 100;
    StartLocked();
    QTRY_VERIFY_WITH_TIMEOUT(form_->CalendarHidden(), 3000);
    TypeIntoLockScreen("tajno");
    QVERIFY(!form_->CalendarHidden());

    Action("lockWhenIdleAction")->trigger();
    QVERIFY(!Action("lockWhenIdleAction")->isChecked());
    // Four times the idle period, so a timer still running would have locked the window.
    QTest::qWait(400);
    QVERIFY(!form_->CalendarHidden());
  }

  // The calendar named at start (a double click, the remembered one) asks for its password.
  void lockedCalendarOpensAtStartWithItsPassword() {
    StartLocked();
    // The first window is closed and destroyed, and the plain file is gone, so the marks counted
    // below can only come from ana.tvkz.
    form_->close();
    form_.reset();
    QVERIFY(prompts_.Complaint().isEmpty());
    prompts_.passwords.push_back("tajno");
    Start({Path(QStringLiteral("ana.tvkz"))}, kToday);
    QVERIFY(form_->Commands().IsLocked());
    QCOMPARE(Record().FirstDays.size(), std::size_t{4});
  }

  // Clicks, the recovery copy, a save and the settings: none writes a mark in the clear.
  void noFileOfALockedSessionHoldsAMarkInTheClear() {
    StartLocked();
    const QList<QByteArray> lines = kCycle.split('\n');
    Click(3, 3);
    const QByteArray added = "M" + QByteArray::number(Record().FirstDays.back());
    QTRY_VERIFY_WITH_TIMEOUT(!RecoveryCopies().isEmpty(), 3000);
    // The first line is skipped: a bare 1 would turn up in almost any file.
    for (const QByteArray& line : lines.mid(1)) {
      // The empty piece after the last line end would be found in every file.
      if (line.isEmpty()) continue;
      QCOMPARE(FilesHolding(line.trimmed()), QStringList());
    }
    QCOMPARE(FilesHolding(added), QStringList());
    Action("saveAction")->trigger();
    form_->close();
    // Closing writes the settings, so the search is made once more afterwards; the check of
    // Tavrik.ini below proves that they were written and searched.
    QCOMPARE(FilesHolding(added), QStringList());
    QCOMPARE(FilesHolding("M46000"), QStringList());
    QVERIFY(ReadFile(QStringLiteral("Tavrik.ini")).contains("ana.tvkz"));
  }

  void setPasswordDialogWantsTheSamePasswordTwice() {
    QWidget parent;
    std::optional<SecretBytes> taken;
    bool ok_disabled_when_different = false;
    bool mismatch_said = false;
    // Ask blocks until the dialog closes, so the typing is queued first and runs in the dialog's
    // own event loop. What it finds goes out through the captured variables and is checked after
    // Ask has returned.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      auto* first = dialog->findChild<QLineEdit*>(QStringLiteral("Password"));
      auto* second = dialog->findChild<QLineEdit*>(QStringLiteral("RepeatedPassword"));
      QTest::keyClicks(first, QStringLiteral("geslo"));
      second->setFocus();
      QTest::keyClicks(second, QStringLiteral("gesla"));
      auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      ok_disabled_when_different = !ok->isEnabled();
      mismatch_said = dialog->findChild<QLabel*>(QStringLiteral("PasswordMismatch"))->isVisible();
      // Heard on the field she types in, which keeps the focus.
      QCOMPARE(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Description),
               QStringLiteral("Gesli se ne ujemata."));
      QCOMPARE(dialog->focusWidget(), second);
      QCOMPARE(first->echoMode(), QLineEdit::Password);
      QCOMPARE(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Name),
               QStringLiteral("Ponovi geslo"));
      second->clear();
      QTest::keyClicks(second, QStringLiteral("geslo"));
      ok->click();
    });
    // Declared after its parent and so destroyed before it; the other way round the parent would
    // try to delete a dialog that lives on the stack.
    PasswordDialog dialog(PasswordDialog::Purpose::kSet, QStringLiteral("besedilo"), &parent);
    taken = dialog.Ask();
    QVERIFY(ok_disabled_when_different);
    QVERIFY(mismatch_said);
    QVERIFY(taken.has_value());
    QCOMPARE(taken->View(), std::string_view("geslo"));
    // The typed password must not stay behind in the field once Ask has handed it over.
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("Password"))->text(), QString());
  }

 private:
  testing::DialogsOnScreen dialogs_;
  // QPointer turns null when a watch is destroyed along with its window, so the list never holds a
  // dangling pointer.
  QList<QPointer<DesktopLockWatch>> watches_;  // made for the window
};

}  // namespace quindra

// Creates the QApplication and runs the private slots as tests. The moc output is included below
// because a class with Q_OBJECT in a .cpp file needs its generated code in the same translation
// unit.
QTEST_MAIN(quindra::LockWindowTest)
#include "lock_window_test.moc"
