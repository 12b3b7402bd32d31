// The recovery copy: where it lives, when it is written and removed, and what a start offers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/day_field_changes.h"
#include "flow/calendar_session.h"
#include "flow/recovery_copy.h"
#include "flow/recovery_directory.h"
#include "flow/recovery_offer.h"
#include "storage/calendar_file.h"
#include "storage/recovery_file.h"
#include "storage/settings_file.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/file_helpers.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {
namespace {

using testing::FakePrompts;
using testing::ReadBytes;
using testing::WriteBytes;
using Events = std::vector<std::string>;

constexpr DayNumber kToday = 40100;

// A path that cannot be read gives 0, which matches neither 0600 nor 0700, so a missing file fails
// the comparison.
unsigned ModeOf(const QString& path) {
  struct stat status {};
  if (stat(QFile::encodeName(path).constData(), &status) != 0) return 0;
  return status.st_mode & 0777;
}

// The copy's timer needs an event loop.
void RunEventsFor(int milliseconds) {
  // Sleeping would leave the timer unfired, as it fires only while events are processed. The loop
  // goes on until the time is up, because processEvents may return early when nothing is waiting.
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The fixture loads no calendar by itself, so that a test can first lay out the files its start
// should find. TearDown checks only prompts_; helpers and tests with prompts of their own check
// those themselves.
class RecoveryTest : public ::testing::Test {
 protected:
  // Timers need one application object per process. The suites derived from this class run this
  // function again and find the instance already there. The application keeps references to argc
  // and argv, so these have to live as long as it does and are static too.
  static void SetUpTestSuite() {
    if (QCoreApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "quindra_flow_tests";
      static char* argv[] = {name, nullptr};
      static QCoreApplication app(argc, argv);
    }
  }

  void TearDown() override { EXPECT_EQ(prompts_.Complaint(), QString()); }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Two levels deep and not made beforehand, so the code under test has to create the whole path;
  // a plain file named "state" is enough to make that fail.
  QString StateDir() const { return Path(QStringLiteral("state/quindra")); }

  // A copy as a window that ended left it, for the calendar (empty: one without a name).
  // With a base, as this version writes them; without one, as the first version did.
  QString LeaveCopy(const QString& calendar, const std::string& bytes,
                    std::optional<std::string> base = std::nullopt,
                    const QString& window = QStringLiteral("dead")) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // the path.
    EXPECT_TRUE(MakeRecoveryDirectory(StateDir()));
    const QString path = RecoveryCopyPath(StateDir(), calendar, window);
    // The owner is a made-up process that does not run. An owner that still runs would make the
    // offer pass over the copy as belonging to a live window.
    WriteBytes(path, SerializeRecoveryFile({calendar, RecoveryOwner{999'999'999, 1}, bytes, base}));
    return path;
  }

  // A window that changed the calendar and ended without saving: its copy stays.
  QString KillWindowAfter(const QString& calendar,
                          const std::function<void(CalendarHistory&)>& act) {
    CalendarDocument document(kToday, DayMonthYearText);
    FakePrompts prompts;
    CalendarSession commands(document, prompts);
    commands.LoadAtStartup(calendar);
    // The change is made before the RecoveryCopy exists, so the copy has to pick up a calendar
    // that is already modified. KeepForNextStart then writes it without the timer, and the file
    // outlives all the objects here.
    act(commands.History());
    RecoveryCopy copy(document, commands, prompts, StateDir());
    EXPECT_TRUE(copy.KeepForNextStart());
    EXPECT_EQ(prompts.Complaint(), QString());
    return copy.CopyPath();
  }

  void Start(const QString& calendar) {
    commands_.LoadAtStartup(calendar);
    commands_.UpdateCaption();
  }
  QStringList Offer() { return OfferRecoveryCopies(StateDir(), commands_, document_, prompts_); }

  QTemporaryDir dir_;
  CalendarDocument document_{kToday, DayMonthYearText};
  FakePrompts prompts_;
  CalendarSession commands_{document_, prompts_};
};

TEST_F(RecoveryTest, DirectoryFollowsXdgStateHomeWhenAbsolute) {
  // The environment belongs to the whole process, so both variables are put back before the test
  // goes on to the directory itself.
  const QByteArray saved_state = qgetenv("XDG_STATE_HOME");
  const QByteArray saved_home = qgetenv("HOME");
  qputenv("HOME", "/home/someone");
  // The slash at the end must not be doubled in the result; a relative value is ignored, and the
  // path falls back to the one under HOME.
  qputenv("XDG_STATE_HOME", "/var/state/");
  EXPECT_EQ(RecoveryDirectory(), QStringLiteral("/var/state/quindra"));
  qputenv("XDG_STATE_HOME", "relative/state");
  EXPECT_EQ(RecoveryDirectory(), QStringLiteral("/home/someone/.local/state/quindra"));
  qunsetenv("XDG_STATE_HOME");
  EXPECT_EQ(RecoveryDirectory(), QStringLiteral("/home/someone/.local/state/quindra"));
  qputenv("HOME", saved_home);
  // qgetenv gives a null array for a variable that was not set, which tells it apart from one set
  // to nothing; only the former is unset again.
  saved_state.isNull() ? qunsetenv("XDG_STATE_HOME") : qputenv("XDG_STATE_HOME", saved_state);

  ASSERT_TRUE(MakeRecoveryDirectory(StateDir()));
  EXPECT_EQ(ModeOf(StateDir()), 0700u);
}

// One name per file, whichever name reaches it, and one per window.
TEST_F(RecoveryTest, CopyNamesTellCalendarsAndWindowsApart) {
  WriteBytes(Path(QStringLiteral("a.tvk")), "1\r\n");
  // A link and a path through "sub/.." must lead to the name of a.tvk itself, or two windows on
  // one file would not find each other's copies.
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("a.tvk")), Path(QStringLiteral("link.tvk"))));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sub")));
  const QString dir = StateDir();
  const QString a = RecoveryCopyPath(dir, Path(QStringLiteral("a.tvk")), QStringLiteral("w"));
  EXPECT_EQ(RecoveryCopyPath(dir, Path(QStringLiteral("link.tvk")), QStringLiteral("w")), a);
  EXPECT_EQ(RecoveryCopyPath(dir, Path(QStringLiteral("sub/../a.tvk")), QStringLiteral("w")), a);
  // Before the file exists as well.
  EXPECT_EQ(RecoveryCopyPath(dir, Path(QStringLiteral("sub/../new.tvk")), QStringLiteral("w")),
            RecoveryCopyPath(dir, Path(QStringLiteral("new.tvk")), QStringLiteral("w")));
  EXPECT_NE(RecoveryCopyPath(dir, Path(QStringLiteral("b.tvk")), QStringLiteral("w")), a);
  EXPECT_NE(RecoveryCopyPath(dir, Path(QStringLiteral("a.tvk")), QStringLiteral("v")), a);
  // Without a calendar name only the window tells the copies apart, so two unnamed calendars do
  // not write over each other.
  EXPECT_NE(RecoveryCopyPath(dir, QString(), QStringLiteral("w")),
            RecoveryCopyPath(dir, QString(), QStringLiteral("v")));
  EXPECT_NE(NewRecoveryWindowId(), NewRecoveryWindowId());
}

// A click only starts the timer; the copy follows within a second and goes with the save.
TEST_F(RecoveryTest, ChangedCalendarIsCopiedWithinASecondAndSavedOneLosesItsCopy) {
  const QString calendar = Path(QStringLiteral("k.tvk"));
  // The file does not exist; the session still takes its name and starts without marks.
  commands_.LoadAtStartup(calendar);
  RecoveryCopy copy(document_, commands_, prompts_, StateDir());
  EXPECT_EQ(copy.CopyPath(), QString());

  commands_.History().ToggleMark(40000, kMenstruationMark, CalendarHistory::Toggle::kClick);
  // Still empty straight after the click, since the path is set only once a copy was written; the
  // 300 ms added below leave the timer some room.
  EXPECT_EQ(copy.CopyPath(), QString());
  RunEventsFor(RecoveryCopy::kDelayMs + 300);

  ASSERT_FALSE(copy.CopyPath().isEmpty());
  const std::optional<RecoveryFile> file = ParseRecoveryFile(ReadBytes(copy.CopyPath()));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->CalendarName, calendar);
  EXPECT_EQ(file->CalendarBytes, "1\r\nM40000\r\n");
  EXPECT_EQ(file->BaseBytes, "1\r\n");  // the file was not there yet
  EXPECT_EQ(file->Owner, CurrentRecoveryOwner());
  EXPECT_EQ(ModeOf(copy.CopyPath()), 0600u);
  EXPECT_EQ(ModeOf(StateDir()), 0700u);

  // Remembered before the save, because the copy's own path is emptied when its file goes.
  const QString path = copy.CopyPath();
  commands_.Save();
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(ReadBytes(calendar), "1\r\nM40000\r\n");
}

TEST_F(RecoveryTest, CopyMovesWithTheNameAndStaysOnlyWhenAsked) {
  RecoveryCopy copy(document_, commands_, prompts_, StateDir());
  commands_.History().ToggleMark(40000, kMenstruationMark, CalendarHistory::Toggle::kClick);
  // Keeping writes the copy at once and ends the object's work for good: later changes, the timer
  // and Remove must leave this file as it is.
  EXPECT_TRUE(copy.KeepForNextStart());
  const QString unnamed = copy.CopyPath();
  const std::optional<RecoveryFile> kept = ParseRecoveryFile(ReadBytes(unnamed));
  ASSERT_TRUE(kept.has_value());
  // This process is still alive, so the owner written at the end has to be one that counts as
  // gone; otherwise the next start would take the copy for a live window's and not offer it.
  EXPECT_FALSE(RecoveryOwnerRuns(kept->Owner));  // its window has ended
  // Stopped: nothing more happens.
  commands_.History().ToggleMark(40001, kOvulationMark, CalendarHistory::Toggle::kClick);
  RunEventsFor(RecoveryCopy::kDelayMs + 300);
  EXPECT_EQ(copy.CopyPath(), unnamed);
  EXPECT_EQ(ParseRecoveryFile(ReadBytes(unnamed))->CalendarBytes, kept->CalendarBytes);
  copy.Remove();  // a close still running behind the one that kept it
  EXPECT_TRUE(QFile::exists(unnamed));

  // A second copy object on the same changed document writes its file without any new click, under
  // a window id of its own.
  RecoveryCopy other(document_, commands_, prompts_, StateDir());
  RunEventsFor(RecoveryCopy::kDelayMs + 300);
  const QString other_unnamed = other.CopyPath();
  EXPECT_TRUE(QFile::exists(other_unnamed));
  // The calendar gets a name: its copy moves there.
  commands_.SetCurrentFileName(Path(QStringLiteral("k.tvk")));
  RunEventsFor(RecoveryCopy::kDelayMs + 300);
  EXPECT_EQ(ParseRecoveryFile(ReadBytes(other.CopyPath()))->CalendarName,
            Path(QStringLiteral("k.tvk")));
  EXPECT_FALSE(QFile::exists(other_unnamed));
  EXPECT_NE(other.CopyPath(), unnamed);
  EXPECT_TRUE(QFile::exists(other.CopyPath()));
  other.Remove();
  // Remove takes away only the object's own file; the copy kept by the first one is all that is
  // left.
  EXPECT_EQ(QDir(StateDir()).entryList(QDir::Files), QStringList{QFileInfo(unnamed).fileName()});
}

TEST_F(RecoveryTest, FailedCopyIsToldOnce) {
  // A plain file stands where the folder "state" would be made, so every attempt to write a copy
  // fails.
  WriteBytes(Path(QStringLiteral("state")), "a file, no folder");
  RecoveryCopy copy(document_, commands_, prompts_, StateDir());
  // Each change gets time for an attempt of its own, so two failures happen and only the first is
  // told.
  for (int change = 0; change < 2; ++change) {
    commands_.History().ToggleMark(40000 + change, kMenstruationMark,
                                   CalendarHistory::Toggle::kClick);
    RunEventsFor(RecoveryCopy::kDelayMs + 200);
  }
  ASSERT_EQ(prompts_.errors.size(), 1);
  EXPECT_TRUE(prompts_.errors.first().startsWith(
      QStringLiteral("Obnovitvene kopije koledarja ni mogoče shraniti.")));
  EXPECT_FALSE(copy.KeepForNextStart());
}

// One start with one left copy. The choice is the index of the button: 0 restores, 1 keeps the
// copy for later, 2 deletes it.
struct OfferCase {
  const char* name;
  bool named;                 // the copy belongs to the calendar, or to none
  bool with_base;             // a copy of this version, or of the first, without a base
  std::optional<int> choice;  // nullopt: not offered
  std::vector<DayNumber> days_after;
  const char* says;  // part of the offer
  bool copy_stays;
};

class OfferTest : public RecoveryTest, public ::testing::WithParamInterface<OfferCase> {};

// The file has M 40000 and M 40056, saved after the copy's window began from M 40000 and o
// 40001; that window added M 40028 and i 40002 and took away M 40000 and o 40001.
TEST_P(OfferTest, StartOffersTheCopysOwnChanges) {
  const OfferCase& c = GetParam();
  const QString calendar = Path(QStringLiteral("k.tvk"));
  // Restoring applies the difference between base and copy to the file's marks. The copy adds
  // 40028 and i 40002 and drops 40000 and o 40001; the file has no o 40001, so only one removal is
  // named. First days 40000 and 40056 become 40028 and 40056, and the 40056 saved by someone else
  // stays.
  WriteBytes(calendar, "1\r\nM40000\r\nM40056\r\n");
  Start(calendar);
  const QString copy = LeaveCopy(
      c.named ? calendar : QString(), "2\r\nM40028\r\ni40002\r\n",
      c.with_base ? std::optional<std::string>("1\r\nM40000\r\no40001\r\n") : std::nullopt);
  if (c.choice) prompts_.choices.push_back(*c.choice);

  const QStringList taken = Offer();

  // Exactly one question and nothing else: no error and no second dialog.
  ASSERT_EQ(prompts_.events, Events{"choose safely"});
  const QString text = prompts_.choice_texts.first();
  EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
  // Removals can be told only from a base, and an unnamed copy replaces the calendar as a whole,
  // so neither of those offers speaks of removing.
  EXPECT_EQ(text.contains(QStringLiteral("odstrani")), c.named && c.with_base);
  EXPECT_EQ(taken.size(), c.choice == 0 ? 1 : 0);
  // Restoring leaves the copy too, since the marks are so far only in memory; deleting is the one
  // choice that removes it here.
  EXPECT_EQ(QFile::exists(copy), c.copy_stays);
  EXPECT_EQ(document_.Record().FirstDays, c.days_after);
  EXPECT_EQ(commands_.History().Modified(), c.choice == 0);
  // The copy begins with 2 and the file with 1, but this number is the chosen tab, and restoring
  // does not bring it along.
  EXPECT_EQ(document_.Tab(), ReportTab::kMenstruation);  // a view, not a change to restore
  // Marks restored from an unnamed copy must not keep the name of the loaded calendar, or the next
  // save would write them over that file.
  const bool unnamed_now = c.choice == 0 && !c.named;
  EXPECT_EQ(commands_.CurrentFileName(), unnamed_now ? QString() : calendar);
  EXPECT_EQ(commands_.Caption(),
            unnamed_now ? QStringLiteral("Quindra") : QStringLiteral("Quindra - k "));
  // Whatever was chosen, the file changes only with a save.
  EXPECT_EQ(ReadBytes(calendar), "1\r\nM40000\r\nM40056\r\n");
}

// Day 40000 is 6. 7. 2009, so i 40002 is the 8th of July and M 40028 the 3rd of August; the marks
// are named by date, hence i before M. The spaces inside a date are no-break spaces, and the text
// must match them exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfferTest,
    ::testing::Values(
        OfferCase{"Restore",
                  true,
                  true,
                  0,
                  {40028, 40056},
                  "Obnovi doda 2 oznaki: i 8.\u00a07.\u00a02009, M 3.\u00a08.\u00a02009.\n"
                  "Obnovi odstrani 1 oznako: M 6.\u00a07.\u00a02009.",
                  true},
        OfferCase{"Keep", true, true, 1, {40000, 40056}, "Obnovi doda 2 oznaki", true},
        OfferCase{"Delete", true, true, 2, {40000, 40056}, "Obnovi doda 2 oznaki", false},
        // A copy of the first version had no base: it only adds.
        OfferCase{"RestoreWithoutBase",
                  true,
                  false,
                  0,
                  {40000, 40028, 40056},
                  "Obnovi doda 2 oznaki",
                  true},
        // A calendar without a name comes in place of the unchanged named one.
        OfferCase{"RestoreWithoutName", false, true, 0, {40028}, "namesto koledarja »", true},
        OfferCase{"KeepWithoutName", false, false, 1, {40000, 40056}, "brez imena", true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(RecoveryTest, StartPassesOverCopiesThatNeedNoQuestion) {
  const QString calendar = Path(QStringLiteral("k.tvk"));
  WriteBytes(calendar, "1\r\nM40000\r\n");
  Start(calendar);
  // Only the tab number differs from the file, and that is no change worth a question.
  const QString same = LeaveCopy(calendar, "2\r\nM40000\r\n");
  // Counted from its base, this copy only takes M 1 away. The file has no M 1, so restoring would
  // change nothing.
  const QString done = LeaveCopy(calendar, "1\r\nM40000\r\n", "1\r\nM40000\r\nM1\r\n",
                                 QStringLiteral("done"));  // M 1 went: the file lacks it too
  // Owned by this very process, so it counts as a live window's copy and must neither be offered
  // nor deleted.
  const QString running = RecoveryCopyPath(StateDir(), QString(), QStringLiteral("live"));
  WriteBytes(running, SerializeRecoveryFile(
                          {QString(), CurrentRecoveryOwner(), "1\r\nM1\r\n", std::nullopt}));
  // Belongs to another calendar and has to wait until that one is opened.
  const QString other = LeaveCopy(Path(QStringLiteral("other.tvk")), "1\r\nM5\r\n");

  EXPECT_TRUE(Offer().isEmpty());

  EXPECT_EQ(prompts_.events, Events{});
  EXPECT_FALSE(QFile::exists(same));  // it holds what the file holds
  EXPECT_FALSE(QFile::exists(done));
  EXPECT_TRUE(QFile::exists(running));
  EXPECT_TRUE(QFile::exists(other));
}

// The bytes are written as they stand, past SerializeRecoveryFile, so that they can break its
// rules.
struct UnreadableCase {
  const char* name;
  std::string bytes;
  const char* reason;
};

class UnreadableCopyTest : public RecoveryTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

// Named with the reason once at each start, and deleted only when she says so.
TEST_P(UnreadableCopyTest, IsNamedWithTheReasonAndMayBeDeleted) {
  const QString calendar = Path(QStringLiteral("k.tvk"));
  WriteBytes(calendar, "1\r\nM40000\r\n");
  ASSERT_TRUE(MakeRecoveryDirectory(StateDir()));
  const QString path = RecoveryCopyPath(StateDir(), calendar, QStringLiteral("bad"));
  WriteBytes(path, GetParam().bytes);
  // The order matters: keeping must come first, so that the second start still finds the file to
  // delete. Each round has its own session, as a new start would.
  for (const int choice : {1, 0}) {  // Obdrži, then Izbriši at a later start
    FakePrompts prompts;
    CalendarDocument document(kToday, DayMonthYearText);
    CalendarSession commands(document, prompts);
    commands.LoadAtStartup(calendar);
    prompts.choices.push_back(choice);

    EXPECT_TRUE(OfferRecoveryCopies(StateDir(), commands, document, prompts).isEmpty());

    ASSERT_EQ(prompts.events, Events{"choose safely"});
    const QString text = prompts.choice_texts.first();
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().reason))) << text.toStdString();
    EXPECT_EQ(QFile::exists(path), choice == 1);
    EXPECT_EQ(document.Record().FirstDays, std::vector<DayNumber>{40000});
    EXPECT_EQ(prompts.Complaint(), QString());
  }
}

// Cut announces 99 bytes where only three follow. BadDay has its fault in the second line of the
// calendar inside the copy, and the line is counted from there, not from the top of the copy. The
// sealed one is sound in its outer form, but the plain calendar's session has no password to open
// it with.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableCopyTest,
    ::testing::Values(
        UnreadableCase{"Junk", "not a copy", "to ni obnovitvena kopija tega programa"},
        UnreadableCase{"LaterVersion", "Quindra recovery copy 9\n999999999 1\n0\n\n",
                       "novejša različica"},
        UnreadableCase{"Cut", "Quindra recovery copy 2\n999999999 1\n0\n\n99\n1\r\n",
                       "okrnjena ali poškodovana"},
        UnreadableCase{"BadDay", "Quindra recovery copy 1\n999999999 1\n0\n\n1\r\nM4x\r\n",
                       "v vrstici 2"},
        UnreadableCase{"SealedWithoutLock",
                       "Quindra recovery copy 1\n999999999 1\n0\n\nTVKZ\r\n\x1a\n\x01",
                       "zaklenjena je z geslom"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A copy kept for later, then a mark saved, then Obnovi: the saved mark stays.
TEST_F(RecoveryTest, CopyKeptForLaterRestoresOntoMarksSavedSince) {
  const QString calendar = Path(QStringLiteral("k.tvk"));
  WriteBytes(calendar, "1\r\nM40000\r\n");
  // This copy's base is the file as it was then, with M 40000 alone; its one change is the added M
  // 40028.
  const QString copy = KillWindowAfter(calendar, [](CalendarHistory& history) {
    history.ToggleMark(40028, kMenstruationMark, CalendarHistory::Toggle::kClick);
  });
  {
    FakePrompts prompts;
    CalendarDocument document(kToday, DayMonthYearText);
    CalendarSession commands(document, prompts);
    commands.LoadAtStartup(calendar);
    prompts.choices.push_back(1);  // Obdrži za pozneje
    EXPECT_TRUE(OfferRecoveryCopies(StateDir(), commands, document, prompts).isEmpty());
    // Saved after the copy was made, so neither the copy nor its base knows 40056.
    commands.History().ToggleMark(40056, kMenstruationMark, CalendarHistory::Toggle::kClick);
    commands.Save();
    EXPECT_EQ(prompts.Complaint(), QString());
  }
  ASSERT_TRUE(QFile::exists(copy));

  Start(calendar);
  prompts_.choices.push_back(0);  // Obnovi
  EXPECT_EQ(Offer(), QStringList{copy});

  // The blank line straight after the first sentence shows that no removal follows. The copy lacks
  // 40056, but so does its base, so that mark is not taken for one that was removed.
  EXPECT_TRUE(prompts_.choice_texts.first().contains(
      QStringLiteral("Obnovi doda 1 oznako: M 3.\u00a08.\u00a02009.\n\n")));
  EXPECT_EQ(document_.Record().FirstDays, (std::vector<DayNumber>{40000, 40028, 40056}));
}

// Two windows killed: both copies are offered at one start, each applied onto what the one
// before brought, each an undo step of its own.
TEST_F(RecoveryTest, CopiesOfTwoWindowsRestoredInTurnKeepBoth) {
  const QString calendar = Path(QStringLiteral("k.tvk"));
  WriteBytes(calendar, "1\r\nM40000\r\no40001\r\n");
  const QString first = KillWindowAfter(calendar, [](CalendarHistory& history) {
    history.ToggleMark(40028, kMenstruationMark, CalendarHistory::Toggle::kClick);
    // The file already has o 40001, so this click takes the mark away; the next window adds to the
    // same unchanged file instead.
    history.ToggleMark(40001, kOvulationMark, CalendarHistory::Toggle::kClick);
  });
  const QString second = KillWindowAfter(calendar, [](CalendarHistory& history) {
    history.ToggleMark(40056, kMenstruationMark, CalendarHistory::Toggle::kClick);
    history.ToggleMark(40030, kDischargeMark, CalendarHistory::Toggle::kClick);
  });
  // The first is the older one, and offered first.
  QFile older(first);
  // Both copies were written within moments of each other, so the first is set back by 60 seconds
  // to make the order certain. The file has to be open while its time is set.
  ASSERT_TRUE(older.open(QIODevice::ReadWrite));
  ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                QFileDevice::FileModificationTime));
  older.close();
  Start(calendar);
  prompts_.choices = {0, 0};

  EXPECT_EQ(Offer(), (QStringList{first, second}));

  EXPECT_EQ(prompts_.events, (Events{"choose safely", "choose safely"}));
  // The second offer is counted against the calendar as the first restore left it: M 40056 and i
  // 40030 are new, and nothing of the first copy is undone.
  EXPECT_TRUE(prompts_.choice_texts[1].contains(QStringLiteral("Obnovi doda 2 oznaki")));
  EXPECT_EQ(document_.Record().FirstDays, (std::vector<DayNumber>{40000, 40028, 40056}));
  EXPECT_EQ(document_.Record().OtherMarks, (std::vector<OtherMark>{{40030, kDischargeMark}}));
  EXPECT_EQ(commands_.History().UndoText(), QStringLiteral("Obnovitev iz kopije"));

  // The window's own copy takes both over: it holds their changes, counted from the file.
  RecoveryCopy copy(document_, commands_, prompts_, StateDir());
  // Adopted files are deleted once the window's own copy is written, so the restored marks are on
  // disk in at least one copy until they are saved.
  for (const QString& path : {first, second}) copy.Adopt(path);
  RunEventsFor(RecoveryCopy::kDelayMs + 300);
  EXPECT_FALSE(QFile::exists(first));
  EXPECT_FALSE(QFile::exists(second));
  const std::optional<RecoveryFile> own = ParseRecoveryFile(ReadBytes(copy.CopyPath()));
  ASSERT_TRUE(own.has_value());
  // The base is still the file's content and not the state after restoring, so a later start would
  // again see all the changes of both windows.
  EXPECT_EQ(own->BaseBytes, "1\r\nM40000\r\no40001\r\n");
  EXPECT_EQ(own->CalendarBytes, "1\r\nM40000\r\nM40028\r\nM40056\r\ni40030\r\n");
  const QString own_path = copy.CopyPath();

  // The first undo takes back the second copy only: 40056 goes and 40028 stays. The calendar then
  // still differs from the file.
  commands_.History().Undo();
  EXPECT_EQ(document_.Record().FirstDays, (std::vector<DayNumber>{40000, 40028}));
  EXPECT_TRUE(commands_.History().Modified());
  commands_.History().Undo();
  EXPECT_EQ(document_.Record().FirstDays, std::vector<DayNumber>{40000});
  EXPECT_EQ(document_.Record().OtherMarks, (std::vector<OtherMark>{{40001, kOvulationMark}}));
  EXPECT_FALSE(commands_.History().Modified());
  EXPECT_FALSE(commands_.History().CanUndo());
  // Back at the file's state: the window's copy goes at once.
  EXPECT_FALSE(QFile::exists(own_path));
  // No events were run since the undo, so the copy was removed directly and not by the timer.
  EXPECT_EQ(copy.CopyPath(), QString());
  copy.Remove();
}

// The offer names the first ten marks by date and counts the rest.
TEST_F(RecoveryTest, OfferNamesTenMarksAndCountsTheRest) {
  std::vector<FieldChange> changes;
  // The days run backwards from 40012 to 40001, so the order by date in the text has to come from
  // RestoreChangesText.
  for (DayNumber day = 40012; day > 40000; --day) {
    // No value before and one after means a mark to add; the change on 40000 has them the other
    // way round and is a removal.
    changes.push_back({{day, DayField::Type::kOtherMark, kOvulationMark}, std::nullopt, ""});
  }
  changes.push_back({{40000, DayField::Type::kFirstDay, kMenstruationMark}, "", std::nullopt});
  const QString text = RestoreChangesText(changes);
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("Obnovi doda 12 oznak: o 7.\u00a07.\u00a02009, o "
                                     "8.\u00a07.\u00a02009, ")))
      << text.toStdString();
  // The tenth mark is o 40010, the 16th of July; 40011 and 40012 are only counted as the remaining
  // 2, so the 17th must not appear.
  EXPECT_TRUE(text.contains(QStringLiteral("o 16.\u00a07.\u00a02009 in še 2.\n")));
  EXPECT_FALSE(text.contains(QStringLiteral("17.\u00a07.")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("Obnovi odstrani 1 oznako: M 6.\u00a07.\u00a02009.")));
}

// One close without questions. Problems counts failures to be told; a calendar left unwritten
// because it would need a question is not one of them and gives 0.
struct UnaskedCloseCase {
  const char* name;
  const char* file;  // relative to the scratch directory; "" without a name
  bool change;
  bool changed_on_disk;
  CalendarAtClose calendar;
  const char* content_after;  // of the file; nullptr: missing
  int problems;
};

class UnaskedCloseTest : public RecoveryTest,
                         public ::testing::WithParamInterface<UnaskedCloseCase> {};

TEST_P(UnaskedCloseTest, WritesOnlyWhatNeedsNoQuestionAndAsksNothing) {
  const UnaskedCloseCase& c = GetParam();
  // An empty name in the case stands for a calendar without a name and must stay an empty QString,
  // as Path would turn it into the directory.
  const QString calendar = *c.file ? Path(QString::fromUtf8(c.file)) : QString();
  if (!calendar.isEmpty() && !calendar.contains(QStringLiteral("missing"))) {
    WriteBytes(calendar, "1\r\nM40000\r\n");
  }
  commands_.LoadAtStartup(calendar);
  if (c.change)
    commands_.History().ToggleMark(40028, kMenstruationMark, CalendarHistory::Toggle::kClick);
  // Written behind the session's back after loading, so the file no longer holds what was read.
  if (c.changed_on_disk) WriteBytes(calendar, "2\r\n");
  // An ordinary close would ask in two situations: the file was changed by someone else, or there
  // are marks and no name to save them under.
  EXPECT_EQ(commands_.CloseWouldAsk(), c.changed_on_disk || (calendar.isEmpty() && c.change));

  const UnaskedCloseReport report =
      commands_.CloseWithoutQuestions(Path(QStringLiteral("Tavrik.ini")), DisplayOptions{});

  EXPECT_EQ(prompts_.events, Events{});
  EXPECT_EQ(report.Calendar, c.calendar);
  EXPECT_EQ(report.Problems.size(), c.problems);
  if (!calendar.isEmpty()) {
    // ReadBytes gives "<missing>" for a file that is not there, so this also proves that an
    // untouched missing calendar was not created.
    EXPECT_EQ(ReadBytes(calendar), c.content_after ? c.content_after : "<missing>");
  }
  // The settings are written in each case with the calendar's name, even when the calendar itself
  // was not.
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("Tavrik.ini"))),
            SerializeSettings(calendar.toStdString(), DisplayOptions{}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnaskedCloseTest,
    ::testing::Values(UnaskedCloseCase{"Unchanged", "k.tvk", false, false,
                                       CalendarAtClose::kNothingToWrite, "1\r\nM40000\r\n", 0},
                      UnaskedCloseCase{"Changed", "k.tvk", true, false, CalendarAtClose::kWritten,
                                       "1\r\nM40000\r\nM40028\r\n", 0},
                      UnaskedCloseCase{"ChangedHereAndOnDisk", "k.tvk", true, true,
                                       CalendarAtClose::kNotWritten, "2\r\n", 0},
                      UnaskedCloseCase{"MissingAndUntouched", "missing.tvk", false, false,
                                       CalendarAtClose::kNothingToWrite, nullptr, 0},
                      UnaskedCloseCase{"WithoutName", "", true, false, CalendarAtClose::kNotWritten,
                                       nullptr, 0},
                      UnaskedCloseCase{"WithoutNameOrMarks", "", false, false,
                                       CalendarAtClose::kNothingToWrite, nullptr, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(RecoveryTest, UnaskedCloseThatCannotWriteSaysWhy) {
  // The folder "no" does not exist, so loading still gives the calendar its name, but the write at
  // closing must fail.
  commands_.LoadAtStartup(Path(QStringLiteral("no/k.tvk")));
  commands_.History().ToggleMark(40028, kMenstruationMark, CalendarHistory::Toggle::kClick);
  const UnaskedCloseReport report =
      commands_.CloseWithoutQuestions(Path(QStringLiteral("Tavrik.ini")), DisplayOptions{});
  EXPECT_EQ(report.Calendar, CalendarAtClose::kNotWritten);
  // Unlike a calendar that needs a question, a failed write is reported, with the path, and still
  // without any dialog.
  ASSERT_EQ(report.Problems.size(), 1);
  EXPECT_TRUE(report.Problems.first().contains(Path(QStringLiteral("no/k.tvk"))));
  EXPECT_EQ(prompts_.events, Events{});
}

}  // namespace
}  // namespace quindra
