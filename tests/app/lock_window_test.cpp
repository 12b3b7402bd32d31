#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/window/password_dialog.h"
#include "storage/calendar_file.h"
#include "storage/sealed_header.h"
#include "tests/app/window_test_base.h"

namespace quindra {
namespace {

const DayNumber kToday = static_cast<DayNumber>(FromCivilDate(2026, 3, 14));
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
  void StartLocked() {
    WriteFile(QStringLiteral("ana.tvk"), kCycle);
    Start({Path(QStringLiteral("ana.tvk"))}, kToday);
    prompts_.new_passwords.push_back("tajno");
    prompts_.save_files.push_back({Path(QStringLiteral("ana.tvkz"))});
    prompts_.choices.push_back(0);
    Action("ZakleniZGeslom1")->trigger();
    QVERIFY(form_->Commands().IsLocked());
  }

  void TypeIntoLockScreen(const char* password) {
    auto* field = Child<QLineEdit>("LockPassword");
    QVERIFY(field->isVisible());
    QTest::keyClicks(field, QString::fromUtf8(password));
    QTest::keyClick(field, Qt::Key_Return);
  }

  // Every line of every file under the scratch directory and the recovery copies.
  QStringList FilesHolding(const QByteArray& text) const {
    QStringList holding;
    QDirIterator files(dir_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next();
      if (QByteArray::fromStdString(testing::ReadBytes(file)).contains(text)) holding << file;
    }
    return holding;
  }

 private slots:
  void init() {
    SetUpWindow();
    idle_lock_ms_ = 5 * 60 * 1000;
  }
  void cleanup() { TearDownWindow(); }

  void passwordCommandsStandBeforeIzhodAndFollowTheLock() {
    WriteFile(QStringLiteral("ana.tvk"), kCycle);
    Start({Path(QStringLiteral("ana.tvk"))}, kToday);
    QCOMPARE(Action("ZakleniZGeslom1")->text(), QString::fromUtf8("Zakleni z &geslom …"));
    QCOMPARE(Action("ZakleniZdaj1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    QVERIFY(!Action("OdstraniGeslo1")->isEnabled());
    QVERIFY(!Action("ZakleniZdaj1")->isEnabled());
    prompts_.new_passwords.push_back("tajno");
    prompts_.save_files.push_back({Path(QStringLiteral("ana.tvkz"))});
    prompts_.choices.push_back(1);  // keep ana.tvk
    Action("ZakleniZGeslom1")->trigger();
    QVERIFY(Action("OdstraniGeslo1")->isEnabled());
    QVERIFY(Action("ZakleniZdaj1")->isEnabled());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quindra - ana "));
  }

  // Hidden, the window shows no mark and takes no command but Izhod and help; the right
  // password shows it again as it was.
  void lockNowHidesTheCalendarUntilThePasswordIsGiven() {
    StartLocked();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(form_->CalendarHidden());
    QVERIFY(!Child<QWidget>("Panel1")->isVisible());
    QVERIFY(!Child<QWidget>("Izvidi")->isVisible());
    QVERIFY(!Action("Nova1")->isEnabled());
    QVERIFY(!Action("Shrani1")->isEnabled());
    QVERIFY(!Action("ZakleniZGeslom1")->isEnabled());
    QVERIFY(Action("Izhod1")->isEnabled());

    TypeIntoLockScreen("napak");
    QVERIFY(form_->CalendarHidden());
    QVERIFY(Child<QLabel>("LockWrongPassword")->isVisible());
    QCOMPARE(Child<QLineEdit>("LockPassword")->text(), QString());
    // A screen reader hears the error on the field, which has the focus again.
    QCOMPARE(QAccessible::queryAccessibleInterface(Child<QLineEdit>("LockPassword"))
                 ->text(QAccessible::Description),
             QString::fromUtf8("Napačno geslo."));
    QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>("LockPassword"));

    TypeIntoLockScreen("tajno");
    QVERIFY(!form_->CalendarHidden());
    QVERIFY(Child<QWidget>("Panel1")->isVisible());
    QVERIFY(!Child<QWidget>("LockScreen")->isVisible());
    QVERIFY(Action("Nova1")->isEnabled());
    QVERIFY(Action("ZakleniZdaj1")->isEnabled());
  }

  void idleWindowLocksItselfUnlessTurnedOff() {
    idle_lock_ms_ = 100;
    StartLocked();
    QTRY_VERIFY_WITH_TIMEOUT(form_->CalendarHidden(), 3000);
    TypeIntoLockScreen("tajno");
    QVERIFY(!form_->CalendarHidden());

    Action("SamodejnoZakleni1")->trigger();
    QVERIFY(!Action("SamodejnoZakleni1")->isChecked());
    QTest::qWait(400);
    QVERIFY(!form_->CalendarHidden());
  }

  // The calendar named at start (a double click, the remembered one) asks for its password.
  void lockedCalendarOpensAtStartWithItsPassword() {
    StartLocked();
    form_->close();
    form_.reset();
    QVERIFY(prompts_.Complaint().isEmpty());
    prompts_.passwords.push_back("tajno");
    Start({Path(QStringLiteral("ana.tvkz"))}, kToday);
    QVERIFY(form_->Commands().IsLocked());
    QCOMPARE(Record().Days.size(), std::size_t{4});
  }

  // Clicks, the recovery copy, a save and the settings: none writes a mark in the clear.
  void noFileOfALockedSessionHoldsAMarkInTheClear() {
    StartLocked();
    const QList<QByteArray> lines = kCycle.split('\n');
    Click(3, 3);
    const QByteArray added = "M" + QByteArray::number(Record().Days.back());
    QTRY_VERIFY_WITH_TIMEOUT(!RecoveryCopies().isEmpty(), 3000);
    for (const QByteArray& line : lines.mid(1)) {
      if (line.isEmpty()) continue;
      QCOMPARE(FilesHolding(line.trimmed()), QStringList());
    }
    QCOMPARE(FilesHolding(added), QStringList());
    Action("Shrani1")->trigger();
    form_->close();
    QCOMPARE(FilesHolding(added), QStringList());
    QCOMPARE(FilesHolding("M46000"), QStringList());
    QVERIFY(ReadFile(QStringLiteral("Tavrik.ini")).contains("ana.tvkz"));
  }

  void setPasswordDialogWantsTheSamePasswordTwice() {
    QWidget parent;
    std::optional<SecretBytes> taken;
    bool ok_disabled_when_different = false;
    bool mismatch_said = false;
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
    PasswordDialog dialog(PasswordDialog::Purpose::kSet, QStringLiteral("besedilo"), &parent);
    taken = dialog.Ask();
    QVERIFY(ok_disabled_when_different);
    QVERIFY(mismatch_said);
    QVERIFY(taken.has_value());
    QCOMPARE(taken->View(), std::string_view("geslo"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("Password"))->text(), QString());
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::LockWindowTest)
#include "lock_window_test.moc"
