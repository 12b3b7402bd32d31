// The recovery copy: where it lives, when it is written and removed, and what a start offers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/document_commands.h"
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

unsigned ModeOf(const QString& path) {
  struct stat status {};
  if (stat(QFile::encodeName(path).constData(), &status) != 0) return 0;
  return status.st_mode & 0777;
}

// The copy's timer needs an event loop.
void RunEventsFor(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class RecoveryTest : public ::testing::Test {
 protected:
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
  QString StateDir() const { return Path(QStringLiteral("state/quindra")); }

  // A copy as a window that ended left it, for the calendar (empty: one without a name).
  QString LeaveCopy(const QString& calendar, const std::string& bytes,
                    RecoveryOwner owner = RecoveryOwner{999'999'999, 1}) {
    EXPECT_TRUE(MakeRecoveryDirectory(StateDir()));
    const QString path = RecoveryCopyPath(StateDir(), calendar, QStringLiteral("dead"));
    WriteBytes(path, SerializeRecoveryFile({calendar, owner, bytes}));
    return path;
  }

  QTemporaryDir dir_;
  CalendarDocument document_{kToday, DayMonthYearText};
  FakePrompts prompts_;
  DocumentCommands commands_{document_, prompts_};
};

TEST_F(RecoveryTest, DirectoryFollowsXdgStateHomeWhenAbsolute) {
  const QByteArray saved_state = qgetenv("XDG_STATE_HOME");
  const QByteArray saved_home = qgetenv("HOME");
  qputenv("HOME", "/home/someone");
  qputenv("XDG_STATE_HOME", "/var/state/");
  EXPECT_EQ(RecoveryDirectory(), QStringLiteral("/var/state/quindra"));
  qputenv("XDG_STATE_HOME", "relative/state");
  EXPECT_EQ(RecoveryDirectory(), QStringLiteral("/home/someone/.local/state/quindra"));
  qunsetenv("XDG_STATE_HOME");
  EXPECT_EQ(RecoveryDirectory(), QStringLiteral("/home/someone/.local/state/quindra"));
  qputenv("HOME", saved_home);
  saved_state.isNull() ? qunsetenv("XDG_STATE_HOME") : qputenv("XDG_STATE_HOME", saved_state);

  ASSERT_TRUE(MakeRecoveryDirectory(StateDir()));
  EXPECT_EQ(ModeOf(StateDir()), 0700u);
}

// One name per file, whichever name reaches it, and one per window.
TEST_F(RecoveryTest, CopyNamesTellCalendarsAndWindowsApart) {
  WriteBytes(Path(QStringLiteral("a.tvk")), "1\r\n");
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
  EXPECT_NE(RecoveryCopyPath(dir, QString(), QStringLiteral("w")),
            RecoveryCopyPath(dir, QString(), QStringLiteral("v")));
  EXPECT_NE(NewRecoveryWindowId(), NewRecoveryWindowId());
}

// A click only starts the timer; the copy follows within a second and goes with the save.
TEST_F(RecoveryTest, ChangedCalendarIsCopiedWithinASecondAndSavedOneLosesItsCopy) {
  const QString calendar = Path(QStringLiteral("k.tvk"));
  commands_.LoadAtStartup(calendar);
  RecoveryCopy copy(document_, commands_.Lock(), prompts_, StateDir());
  copy.Follow(calendar);
  EXPECT_EQ(copy.CopyPath(), QString());

  document_.ToggleMark(40000, kMenstruationMark);
  copy.Follow(calendar);
  EXPECT_EQ(copy.CopyPath(), QString());
  RunEventsFor(RecoveryCopy::kDelayMs + 300);

  ASSERT_FALSE(copy.CopyPath().isEmpty());
  const std::optional<RecoveryFile> file = ParseRecoveryFile(ReadBytes(copy.CopyPath()));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->CalendarName, calendar);
  EXPECT_EQ(file->CalendarBytes, "1\r\nM40000\r\n");
  EXPECT_EQ(file->Owner, CurrentRecoveryOwner());
  EXPECT_EQ(ModeOf(copy.CopyPath()), 0600u);
  EXPECT_EQ(ModeOf(StateDir()), 0700u);

  const QString path = copy.CopyPath();
  commands_.Save();
  copy.Follow(calendar);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(ReadBytes(calendar), "1\r\nM40000\r\n");
}

TEST_F(RecoveryTest, CopyMovesWithTheNameAndStaysOnlyWhenAsked) {
  RecoveryCopy copy(document_, commands_.Lock(), prompts_, StateDir());
  document_.ToggleMark(40000, kMenstruationMark);
  EXPECT_TRUE(copy.KeepForNextStart(QString()));
  const QString unnamed = copy.CopyPath();
  const std::optional<RecoveryFile> kept = ParseRecoveryFile(ReadBytes(unnamed));
  ASSERT_TRUE(kept.has_value());
  EXPECT_FALSE(RecoveryOwnerRuns(kept->Owner));  // its window has ended
  copy.Follow(QString());                        // stopped: nothing more happens
  copy.Remove();  // a close still running behind the one that kept it
  EXPECT_TRUE(QFile::exists(unnamed));

  RecoveryCopy other(document_, commands_.Lock(), prompts_, StateDir());
  other.Follow(Path(QStringLiteral("k.tvk")));
  RunEventsFor(RecoveryCopy::kDelayMs + 300);
  EXPECT_NE(other.CopyPath(), unnamed);
  EXPECT_TRUE(QFile::exists(other.CopyPath()));
  other.Remove();
  EXPECT_EQ(QDir(StateDir()).entryList(QDir::Files), QStringList{QFileInfo(unnamed).fileName()});
}

TEST_F(RecoveryTest, FailedCopyIsToldOnce) {
  WriteBytes(Path(QStringLiteral("state")), "a file, no folder");
  RecoveryCopy copy(document_, commands_.Lock(), prompts_, StateDir());
  for (int change = 0; change < 2; ++change) {
    document_.ToggleMark(40000 + change, kMenstruationMark);
    copy.Follow(QString());
    RunEventsFor(RecoveryCopy::kDelayMs + 200);
  }
  ASSERT_EQ(prompts_.errors.size(), 1);
  EXPECT_TRUE(prompts_.errors.first().startsWith(
      QStringLiteral("Obnovitvene kopije koledarja ni mogoče shraniti.")));
  EXPECT_FALSE(copy.KeepForNextStart(QString()));
}

TEST_F(RecoveryTest, CountsMarksThatDifferBothWays) {
  CycleRecord a;
  a.Days = {40000, 40028};
  a.OtherMarks = {{40003, 'o'}, {40003, 'o'}};
  CycleRecord b;
  b.Days = {40028, 40056};
  b.OtherMarks = {{40003, 'o'}, {40003, 'i'}};
  EXPECT_EQ(CountDifferentMarks(a, a), 0);
  EXPECT_EQ(CountDifferentMarks(a, b), 4);
  EXPECT_EQ(CountDifferentMarks(CycleRecord{}, b), 4);
}

struct OfferCase {
  const char* name;
  bool named;                 // the copy belongs to the calendar, or to none
  std::optional<int> choice;  // nullopt: not offered
  bool restored;
  bool copy_stays;
};

class OfferTest : public RecoveryTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, StartOffersACopyThatDiffers) {
  const OfferCase& c = GetParam();
  const QString calendar = Path(QStringLiteral("k.tvk"));
  WriteBytes(calendar, "1\r\nM40000\r\n");
  commands_.LoadAtStartup(calendar);
  commands_.UpdateCaption();
  const QString copy = LeaveCopy(c.named ? calendar : QString(), "2\r\nM40028\r\ni40001\r\n");
  if (c.choice) prompts_.choices.push_back(*c.choice);

  const std::optional<QString> restored =
      OfferRecoveryCopies(StateDir(), commands_, document_, prompts_);

  ASSERT_EQ(prompts_.events, Events{"choose safely"});
  const QString text = prompts_.choice_texts.first();
  EXPECT_TRUE(
      text.contains(c.named ? QStringLiteral("v 3 oznakah") : QStringLiteral("v 2 oznakah")))
      << text.toStdString();
  EXPECT_EQ(text.contains(calendar), c.named);
  EXPECT_EQ(restored.has_value(), c.restored);
  EXPECT_EQ(QFile::exists(copy), c.copy_stays);
  if (c.restored) {
    EXPECT_EQ(document_.Record().Days, std::vector<DayNumber>{40028});
    EXPECT_EQ(document_.Tab(), ReportTab::kPregnancy);
    EXPECT_TRUE(document_.Modified());
    EXPECT_EQ(commands_.CurrentFileName(), c.named ? calendar : QString());
    EXPECT_EQ(commands_.Caption(),
              c.named ? QStringLiteral("Quindra - k ") : QStringLiteral("Quindra"));
  } else {
    EXPECT_EQ(document_.Record().Days, std::vector<DayNumber>{40000});
    EXPECT_FALSE(document_.Modified());
    EXPECT_EQ(commands_.CurrentFileName(), calendar);
  }
  EXPECT_EQ(ReadBytes(calendar), "1\r\nM40000\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, OfferTest,
                         ::testing::Values(OfferCase{"Restore", true, 0, true, true},
                                           OfferCase{"Keep", true, 1, false, true},
                                           OfferCase{"Delete", true, 2, false, false},
                                           OfferCase{"RestoreWithoutName", false, 0, true, true},
                                           OfferCase{"KeepWithoutName", false, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecoveryTest, StartPassesOverCopiesThatNeedNoQuestion) {
  const QString calendar = Path(QStringLiteral("k.tvk"));
  WriteBytes(calendar, "1\r\nM40000\r\n");
  commands_.LoadAtStartup(calendar);
  const QString same = LeaveCopy(calendar, "2\r\nM40000\r\n");
  const QString running = RecoveryCopyPath(StateDir(), QString(), QStringLiteral("live"));
  WriteBytes(running, SerializeRecoveryFile({QString(), CurrentRecoveryOwner(), "1\r\nM1\r\n"}));
  const QString other = LeaveCopy(Path(QStringLiteral("other.tvk")), "1\r\nM5\r\n");
  const QString junk = RecoveryCopyPath(StateDir(), calendar, QStringLiteral("junk"));
  WriteBytes(junk, "not a copy");

  EXPECT_FALSE(OfferRecoveryCopies(StateDir(), commands_, document_, prompts_).has_value());

  EXPECT_EQ(prompts_.events, Events{});
  EXPECT_FALSE(QFile::exists(same));  // it holds what the file holds
  EXPECT_TRUE(QFile::exists(running));
  EXPECT_TRUE(QFile::exists(other));
  EXPECT_TRUE(QFile::exists(junk));
}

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
  const QString calendar = *c.file ? Path(QString::fromUtf8(c.file)) : QString();
  if (!calendar.isEmpty() && !calendar.contains(QStringLiteral("missing"))) {
    WriteBytes(calendar, "1\r\nM40000\r\n");
  }
  commands_.LoadAtStartup(calendar);
  if (c.change) document_.ToggleMark(40028, kMenstruationMark);
  if (c.changed_on_disk) WriteBytes(calendar, "2\r\n");
  EXPECT_EQ(commands_.CloseWouldAsk(), c.changed_on_disk || (calendar.isEmpty() && c.change));

  const UnaskedCloseReport report =
      commands_.CloseWithoutQuestions(Path(QStringLiteral("Tavrik.ini")), DisplayOptions{});

  EXPECT_EQ(prompts_.events, Events{});
  EXPECT_EQ(report.Calendar, c.calendar);
  EXPECT_EQ(report.Problems.size(), c.problems);
  if (!calendar.isEmpty()) {
    EXPECT_EQ(ReadBytes(calendar), c.content_after ? c.content_after : "<missing>");
  }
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
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecoveryTest, UnaskedCloseThatCannotWriteSaysWhy) {
  commands_.LoadAtStartup(Path(QStringLiteral("no/k.tvk")));
  document_.ToggleMark(40028, kMenstruationMark);
  const UnaskedCloseReport report =
      commands_.CloseWithoutQuestions(Path(QStringLiteral("Tavrik.ini")), DisplayOptions{});
  EXPECT_EQ(report.Calendar, CalendarAtClose::kNotWritten);
  ASSERT_EQ(report.Problems.size(), 1);
  EXPECT_TRUE(report.Problems.first().contains(Path(QStringLiteral("no/k.tvk"))));
  EXPECT_EQ(prompts_.events, Events{});
}

}  // namespace
}  // namespace quindra
