/*
 * Drives a calendar session through locking, opening, saving, exporting and recovering a calendar
 * sealed with a password, on real files in a temporary directory. Scripted answers stand in for
 * the dialogs and are queued before the command that asks for them. Most tests begin by turning
 * the plain a.tvk into the sealed a.tvkz, then compare what the session holds with what is on
 * disk. Sealed marks cannot be read from the bytes, so their presence is proved by opening the
 * file anew with a password, and their secrecy by searching the bytes for day numbers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "flow/calendar_session.h"
#include "flow/recovery_copy.h"
#include "flow/recovery_directory.h"
#include "flow/recovery_offer.h"
#include "storage/calendar_file.h"
#include "storage/recovery_file.h"
#include "storage/sealed_header.h"
#include "storage/settings_file.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/file_helpers.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {
namespace {

using testing::FakePrompts;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr DayNumber kToday = 40100;
// The marks' own text, which must never stand in a locked calendar's files.
constexpr char kPlain[] = "1\r\nM40000\r\nM40028\r\no40003\r\n";
// The second first day of kPlain: its digits in a written file would show that the marks went out
// unsealed.
constexpr char kSecretDay[] = "40028";

// Copies the salt out of the file's bytes, so that two saves of one path can be compared. The file
// must hold at least 26 bytes, as substr throws when it starts past the end.
std::string SaltOf(const std::string& file) { return file.substr(26, kSaltSize); }

// The session is built on document_ and prompts_, so both must stay declared before it; dir_
// exists by the time the constructor's body writes a.tvk. A test that makes prompts of its own
// must check their Complaint itself, since TearDown sees only prompts_.
class LockedCalendarCommandsTest : public ::testing::Test {
 protected:
  LockedCalendarCommandsTest() { WriteBytes(Path("a.tvk"), kPlain); }

  void TearDown() override { EXPECT_EQ(prompts_.Complaint(), QString()); }

  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  // Loads a.tvk and locks it with `password` into a.tvkz, deleting a.tvk.
  void LockPlainCalendar(const char* password = "tajno") {
    commands_.LoadAtStartup(Path("a.tvk"));
    // The three answers are used up inside SetPassword: the new password, the name to save under,
    // and what becomes of the plain file. Choice 0 deletes a.tvk, choice 1 would keep it.
    prompts_.new_passwords.push_back(password);
    prompts_.save_files.push_back({Path("a.tvkz")});
    prompts_.choices.push_back(0);  // Izbriši
    commands_.SetPassword();
    // An ASSERT leaves only the function it stands in, so after a failure here the calling test
    // still runs on.
    ASSERT_TRUE(commands_.IsLocked());
  }

  QTemporaryDir dir_;
  CalendarDocument document_{kToday, DayMonthYearText};
  FakePrompts prompts_;
  // The key derivation runs with its minimum parameters, as it does in the other sessions of these
  // tests.
  CalendarSession commands_{document_, prompts_, kMinimumKdfParams};
};

// The window's way there and back: a plain calendar locked, opened with its password, and
// saved plain again holds the very bytes it began with.
TEST_F(LockedCalendarCommandsTest, LockOpenAndUnlockGiveBackTheSameBytes) {
  LockPlainCalendar();
  const std::string locked = ReadBytes(Path("a.tvkz"));
  EXPECT_TRUE(locked.starts_with(kSealedMagic));
  EXPECT_EQ(locked.find(kSecretDay), std::string::npos);
  EXPECT_FALSE(QFileInfo::exists(Path("a.tvk")));
  struct stat status {};
  ASSERT_EQ(stat(Path("a.tvkz").toLocal8Bit().constData(), &status), 0);
  // The mask drops the file type bits from st_mode; what is left must let the owner alone read and
  // write.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(commands_.CurrentFileName(), Path("a.tvkz"));
  // The caption shows the name without its extension and ends in a space.
  EXPECT_EQ(commands_.Caption(), QStringLiteral("Quindra - a "));
  EXPECT_EQ(prompts_.save_dialog_kinds.back(), CalendarKind::kLocked);
  EXPECT_EQ(prompts_.save_dialog_files.back(), Path("a.tvkz"));

  // New drops both the marks and the lock, so what Open brings back can come only from the file
  // and the typed password.
  commands_.New();
  EXPECT_FALSE(commands_.IsLocked());
  prompts_.open_files.push_back(Path("a.tvkz"));
  prompts_.passwords.push_back("tajno");
  commands_.Open();
  ASSERT_TRUE(commands_.IsLocked());
  // Only the M lines become first days; o40003 is a mark of another kind and is not listed here.
  EXPECT_EQ(document_.Record().FirstDays, (std::vector<DayNumber>{40000, 40028}));
  EXPECT_FALSE(commands_.History().Modified());

  // RemovePassword asks for a yes first and for the plain file's name second. The old a.tvk was
  // deleted when the calendar was locked, so the bytes compared below are newly written.
  prompts_.yes_no.push_back(true);
  prompts_.save_files.push_back({Path("a.tvk")});
  commands_.RemovePassword();
  EXPECT_FALSE(commands_.IsLocked());
  EXPECT_EQ(prompts_.save_dialog_kinds.back(), CalendarKind::kPlain);
  EXPECT_EQ(prompts_.save_dialog_files.back(), Path("a.tvk"));
  EXPECT_EQ(ReadBytes(Path("a.tvk")), kPlain);
  EXPECT_EQ(commands_.CurrentFileName(), Path("a.tvk"));
}

TEST_F(LockedCalendarCommandsTest, EverySaveDrawsAFreshSaltAndStaysLocked) {
  LockPlainCalendar();
  const std::string first = ReadBytes(Path("a.tvkz"));
  commands_.History().ToggleMark(40050, kMenstruationMark, CalendarHistory::Toggle::kClick);
  commands_.Save();
  const std::string second = ReadBytes(Path("a.tvkz"));
  EXPECT_TRUE(second.starts_with(kSealedMagic));
  // The two files differ in content anyway, so the salts are compared by themselves.
  EXPECT_NE(SaltOf(second), SaltOf(first));
  EXPECT_EQ(second.find("40050"), std::string::npos);
  EXPECT_FALSE(commands_.History().Modified());

  // Reading takes two steps: ReadCalendarFile stops at kLocked, and OpenLockedCalendar goes on
  // from that result with the password. Both work without the session, so they show what really
  // reached the disk.
  const CalendarReadResult read = ReadCalendarFile(Path("a.tvkz"));
  ASSERT_EQ(read.Status, CalendarReadStatus::kLocked);
  const CalendarReadResult opened =
      OpenLockedCalendar(Path("a.tvkz"), read, SecretBytes::CopyOf("tajno"));
  ASSERT_EQ(opened.Status, CalendarReadStatus::kRead);
  EXPECT_EQ(opened.Content.Record.FirstDays, (std::vector<DayNumber>{40000, 40028, 40050}));
}

TEST_F(LockedCalendarCommandsTest, WrongPasswordIsSaidAndCancelLeavesEverythingAsItWas) {
  LockPlainCalendar();
  commands_.New();
  // An unsaved mark makes Open ask first whether to save; the queued kNo lets it go on to the
  // password.
  commands_.History().ToggleMark(40010, kMenstruationMark, CalendarHistory::Toggle::kClick);
  // Locking has already left a password text behind; without the clearing, indexes 0 and 1 below
  // would not be those of Open's two questions.
  prompts_.password_texts.clear();
  prompts_.yes_no_cancel.push_back(Answer::kNo);
  prompts_.open_files.push_back(Path("a.tvkz"));
  // A wrong password brings the question back with the reason in front, and nullopt is the cancel
  // that ends it.
  prompts_.passwords.push_back("napak");
  prompts_.passwords.push_back(std::nullopt);
  commands_.Open();

  ASSERT_EQ(prompts_.password_texts.size(), 2);
  EXPECT_FALSE(prompts_.password_texts[0].contains(QString::fromUtf8("Napačno geslo")));
  EXPECT_TRUE(prompts_.password_texts[1].startsWith(QString::fromUtf8("Napačno geslo")));
  EXPECT_TRUE(prompts_.password_texts[1].contains(Path("a.tvkz")));
  EXPECT_EQ(commands_.CurrentFileName(), QString());
  EXPECT_FALSE(commands_.IsLocked());
  EXPECT_EQ(document_.Record().FirstDays, (std::vector<DayNumber>{40010}));
  // The kNo did not throw the mark away: the old calendar is replaced only once the new one has
  // opened. It is still unsaved, so the second Open below needs its own kNo.
  EXPECT_TRUE(commands_.History().Modified());
  EXPECT_EQ(prompts_.errors, QStringList());

  // The right password after a wrong one opens it.
  prompts_.yes_no_cancel.push_back(Answer::kNo);
  prompts_.open_files.push_back(Path("a.tvkz"));
  prompts_.passwords.push_back("napak");
  prompts_.passwords.push_back("tajno");
  commands_.Open();
  EXPECT_EQ(document_.Record().FirstDays, (std::vector<DayNumber>{40000, 40028}));
}

// What no password can open is refused before any is asked; a changed byte of the content
// cannot be told from a wrong password.
// Whoever cancels the question at start, the calendar stays the one asked for next time.
TEST_F(LockedCalendarCommandsTest, CalendarLeftLockedAtStartIsStillRemembered) {
  LockPlainCalendar();
  // A second session with its own document and prompts plays the next start of the program.
  CalendarDocument later(kToday, DayMonthYearText);
  FakePrompts later_prompts;
  CalendarSession later_commands(later, later_prompts, kMinimumKdfParams);
  later_prompts.passwords.push_back(std::nullopt);
  later_commands.LoadAtStartup(Path("a.tvkz"));
  // No file counts as open after the cancel, yet Close must write the name that was asked for;
  // saving the empty name would lose the calendar at the following start.
  EXPECT_EQ(later_commands.CurrentFileName(), QString());
  EXPECT_TRUE(later_commands.Close(Path("Tavrik.ini"), DisplayOptions{}));
  Settings settings;
  ASSERT_TRUE(ReadSettingsFile(Path("Tavrik.ini"), settings));
  EXPECT_EQ(settings.CurrentFileName, Path("a.tvkz"));
  EXPECT_EQ(later_prompts.Complaint(), QString());
}

TEST_F(LockedCalendarCommandsTest, DamagedFilesAreRefusedAndChangeNothing) {
  LockPlainCalendar();
  const std::string good = ReadBytes(Path("a.tvkz"));
  // The field asks tells where the reason appears: damage seen in the header ends in an error
  // before any password, while damage to the content shows up only after one was tried.
  struct Case {
    const char* name;
    std::string bytes;
    bool asks;
    const char* reason;
  };
  // One bit is turned 20 bytes before the end, in the sealed content, so the header still reads
  // well and even the right password fails.
  std::string flipped = good;
  flipped[good.size() - 20] ^= 0x01;
  // The magic takes bytes 0 to 7, so index 8 is the first one after it; the value 9 there is
  // refused as a later format.
  std::string version = good;
  version[8] = 9;
  const std::vector<Case> cases = {
      {"truncated header", good.substr(0, 30), false, "okrnjen"},
      {"later version", version, false, "novejši obliki"},
      {"changed content", flipped, true, "Napačno geslo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path("b.tvkz"), c.bytes);
    commands_.New();
    prompts_.open_files.push_back(Path("b.tvkz"));
    if (c.asks) {
      // The correct password is turned down, which brings a second question with the reason in it;
      // nullopt then leaves it.
      prompts_.passwords.push_back("tajno");
      prompts_.passwords.push_back(std::nullopt);
    }
    prompts_.errors.clear();
    prompts_.password_texts.clear();
    commands_.Open();
    // QStringList::value gives an empty string when no error was told, so the check below fails
    // plainly instead of reading out of range.
    const QString told = c.asks ? prompts_.password_texts.back() : prompts_.errors.value(0);
    EXPECT_TRUE(told.contains(QString::fromUtf8(c.reason))) << told.toStdString();
    EXPECT_EQ(commands_.CurrentFileName(), QString());
    EXPECT_TRUE(document_.Record().FirstDays.empty());
    EXPECT_EQ(ReadBytes(Path("b.tvkz")), c.bytes);
  }
}

// Cancels at both places where locking can stop: at the password, and then at the file name, where
// an empty name means cancel.
TEST_F(LockedCalendarCommandsTest, CancelledPasswordOrSaveDialogLocksNothing) {
  commands_.LoadAtStartup(Path("a.tvk"));
  prompts_.new_passwords.push_back(std::nullopt);
  commands_.SetPassword();
  prompts_.new_passwords.push_back("tajno");
  prompts_.save_files.push_back({QString()});
  commands_.SetPassword();

  EXPECT_FALSE(commands_.IsLocked());
  EXPECT_EQ(commands_.CurrentFileName(), Path("a.tvk"));
  EXPECT_FALSE(QFileInfo::exists(Path("a.tvkz")));
  EXPECT_EQ(ReadBytes(Path("a.tvk")), kPlain);
  EXPECT_TRUE(prompts_.password_texts[0].contains(QStringLiteral("ni mogoče obnoviti")));
}

TEST_F(LockedCalendarCommandsTest, KeptPlainFileStaysAndAChangedPasswordReplacesTheOld) {
  commands_.LoadAtStartup(Path("a.tvk"));
  prompts_.new_passwords.push_back("tajno");
  prompts_.save_files.push_back({Path("a.tvkz")});
  prompts_.choices.push_back(1);  // Obdrži
  commands_.SetPassword();
  EXPECT_EQ(ReadBytes(Path("a.tvk")), kPlain);

  prompts_.new_passwords.push_back("drugo");
  // The calendar is already locked, so the new password is sealed into a.tvkz itself; no file name
  // or choice is queued for this call.
  commands_.SetPassword();  // the same file, no dialog
  const CalendarReadResult read = ReadCalendarFile(Path("a.tvkz"));
  EXPECT_EQ(OpenLockedCalendar(Path("a.tvkz"), read, SecretBytes::CopyOf("tajno")).Status,
            CalendarReadStatus::kReadError);
  EXPECT_EQ(OpenLockedCalendar(Path("a.tvkz"), read, SecretBytes::CopyOf("drugo")).Status,
            CalendarReadStatus::kRead);
  // The lock in memory has to follow the file, or the next save would go back to the old password.
  EXPECT_TRUE(commands_.Lock()->HasPassword(SecretBytes::CopyOf("drugo")));
}

// Whether the file opens with `password` and holds `day` among its first days.
bool OpensWith(const QString& path, const char* password, DayNumber day) {
  const CalendarReadResult read = ReadCalendarFile(path);
  const CalendarReadResult opened = OpenLockedCalendar(path, read, SecretBytes::CopyOf(password));
  const std::vector<DayNumber>& days = opened.Content.Record.FirstDays;
  return opened.Status == CalendarReadStatus::kRead &&
         std::find(days.begin(), days.end(), day) != days.end();
}

// A save's key is prepared in the background for the password of that moment: after a new
// password's save failed, the old password is back, and the next save is sealed with it, never
// with the key prepared for the password that was refused.
TEST_F(LockedCalendarCommandsTest, SaveAfterAFailedPasswordChangeKeepsTheOldPassword) {
  LockPlainCalendar("tajno");
  WriteBytes(Path("a.tvkz"), "x");  // changed on disk, so the save asks
  prompts_.new_passwords.push_back("drugo");
  prompts_.choices.push_back(1);  // Shrani kot …
  // The folder does not exist, so the save under the new password fails after the password was
  // accepted.
  prompts_.save_files.push_back({Path("no/such/folder/a.tvkz")});
  commands_.SetPassword();
  ASSERT_EQ(prompts_.errors.size(), 1);
  EXPECT_TRUE(commands_.Lock()->HasPassword(SecretBytes::CopyOf("tajno")));

  commands_.History().ToggleMark(40060, kMenstruationMark, CalendarHistory::Toggle::kClick);
  // The file still holds the foreign "x", so this save asks about the change too; choice 0 writes
  // over it.
  prompts_.choices.push_back(0);  // Vseeno shrani
  commands_.Save();
  EXPECT_TRUE(OpensWith(Path("a.tvkz"), "tajno", 40060));
  EXPECT_FALSE(OpensWith(Path("a.tvkz"), "drugo", 40060));
}

// Saves in the window wait for the prepared key at most once each; closing never shows the
// window busy, and what it writes opens with the password.
TEST_F(LockedCalendarCommandsTest, SavesTakeThePreparedKeyAndClosingNeverWaitsBusy) {
  LockPlainCalendar("tajno");
  for (const DayNumber day : {40070, 40100}) {
    // The count is taken anew in each round, since locking and earlier saves may have waited
    // already. A save adds 0 when its key was ready and 1 when it came too soon.
    const int waits = prompts_.busy_waits;
    commands_.History().ToggleMark(day, kMenstruationMark, CalendarHistory::Toggle::kClick);
    commands_.Save();
    EXPECT_LE(prompts_.busy_waits - waits, 1);
    EXPECT_TRUE(OpensWith(Path("a.tvkz"), "tajno", day));
  }
  const int waits = prompts_.busy_waits;
  commands_.History().ToggleMark(40130, kMenstruationMark, CalendarHistory::Toggle::kClick);
  EXPECT_TRUE(commands_.Close(Path("Tavrik.ini"), DisplayOptions{}));
  // Here the count must not move at all, though closing also has an unsaved mark to seal and
  // write.
  EXPECT_EQ(prompts_.busy_waits, waits);
  EXPECT_TRUE(OpensWith(Path("a.tvkz"), "tajno", 40130));
}

TEST_F(LockedCalendarCommandsTest, ExportOfALockedCalendarIsConfirmedOnce) {
  commands_.LoadAtStartup(Path("a.tvk"));
  EXPECT_TRUE(commands_.ConfirmUnlockedExport());  // plain: nothing to ask
  LockPlainCalendar();
  // A no is not remembered and the next call asks again; a yes is, so the third call finds no
  // queued answer and needs none.
  prompts_.yes_no.push_back(false);
  EXPECT_FALSE(commands_.ConfirmUnlockedExport());
  prompts_.yes_no.push_back(true);
  EXPECT_TRUE(commands_.ConfirmUnlockedExport());
  EXPECT_TRUE(commands_.ConfirmUnlockedExport());
  EXPECT_TRUE(prompts_.questions.back().contains(QStringLiteral("ne bo")));
}

// The copy kept while a locked calendar changes is sealed as its file is, and a later start
// that opens the calendar with its password offers it back.
TEST_F(LockedCalendarCommandsTest, RecoveryCopyIsSealedAndComesBackWithThePassword) {
  const QString state = Path("state");
  LockPlainCalendar();
  {
    RecoveryCopy copy(document_, commands_, prompts_, state);
    commands_.History().ToggleMark(40050, kMenstruationMark, CalendarHistory::Toggle::kClick);
    // Writes the copy at once instead of waiting for its timer, and leaves the file in place when
    // the object ends with this block.
    ASSERT_TRUE(copy.KeepForNextStart());
    const std::string bytes = ReadBytes(copy.CopyPath());
    const std::optional<RecoveryFile> file = ParseRecoveryFile(bytes);
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->CalendarBytes.starts_with(kSealedMagic));
    // The base is the calendar the changes are counted from; it holds the same private marks, so
    // it must be sealed as well.
    ASSERT_TRUE(file->BaseBytes.has_value());
    EXPECT_TRUE(file->BaseBytes->starts_with(kSealedMagic));
    EXPECT_EQ(bytes.find(kSecretDay), std::string::npos);
    EXPECT_EQ(bytes.find("40050"), std::string::npos);
  }

  CalendarDocument later(kToday, DayMonthYearText);
  FakePrompts later_prompts;
  CalendarSession later_commands(later, later_prompts, kMinimumKdfParams);
  later_prompts.passwords.push_back("tajno");
  later_commands.LoadAtStartup(Path("a.tvkz"));
  later_prompts.choices.push_back(0);  // Obnovi
  // The result lists the copies taken over. Taking one does not delete its file, which is why the
  // last part of the test can still find it.
  EXPECT_EQ(OfferRecoveryCopies(state, later_commands, later, later_prompts).size(), 1);
  EXPECT_EQ(later.Record().FirstDays, (std::vector<DayNumber>{40000, 40028, 40050}));
  EXPECT_EQ(later_prompts.Complaint(), QString());

  // Without the password the copy is not even offered, and stays.
  CalendarDocument plain(kToday, DayMonthYearText);
  FakePrompts plain_prompts;
  CalendarSession plain_commands(plain, plain_prompts, kMinimumKdfParams);
  EXPECT_TRUE(OfferRecoveryCopies(state, plain_commands, plain, plain_prompts).isEmpty());
  EXPECT_EQ(RecoveryCopiesOf(state, Path("a.tvkz")).size(), 1);
  EXPECT_EQ(plain_prompts.Complaint(), QString());
}

}  // namespace
}  // namespace quindra
