// The guarantees of the one writer, checked for every output that goes through it: the
// calendar, the settings and a streamed export (as iCalendar, CSV and PDF write theirs).
#include "storage/safe_file_writer.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include "storage/calendar_file.h"
#include "storage/settings_file.h"
#include "tests/support/file_helpers.h"
#include "tests/support/result_assertions.h"

namespace quindra {
namespace {

using testing::ReadBytes;
using testing::RunningAsRoot;
using testing::WriteBytes;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

struct Output {
  const char* name;
  // Writes the output's bytes to the file; the failure, if any, is the writer's.
  std::function<Status(const QString&, std::optional<FileIdentity>)> write;
  std::string bytes;  // what a successful write leaves in the file
};

void PrintTo(const Output& output, std::ostream* os) { *os << output.name; }

Output CalendarOutput() {
  CycleRecord record;
  for (DayNumber day = 40000; day < 40100; ++day) record.AppendMenstruationDay(day);
  record.OtherMarks = {{40003, 'o'}, {40010, 'x'}};
  return {"calendar",
          [record](const QString& path, std::optional<FileIdentity>) -> Status {
            const Result<FileStamp> written =
                WriteCalendarFile(path, record, ReportTab::kPregnancy);
            if (!written) return written.failure();
            return Succeeded();
          },
          SerializeCalendar(record, ReportTab::kPregnancy)};
}

Output SettingsOutput() {
  const Settings settings{
      QStringLiteral("/home/žana/") + QString(80, QLatin1Char('k')),
      {.ShowPredictedFirstDays = false, .ShowPredictedOvulation = true, .ShowFertileDays = true}};
  const QByteArray name = QFile::encodeName(settings.CurrentFileName);
  return {"settings",
          [settings](const QString& path, std::optional<FileIdentity>) {
            return WriteSettingsFile(path, settings);
          },
          SerializeSettings(name.toStdString(), settings.Options)};
}

// Streamed as an export streams: one piece larger than the writer buffers, then many small
// ones, several buffers' worth.
Output StreamedExportOutput() {
  std::string bytes;
  for (int line = 0; line < 20'000; ++line)
    bytes += "BEGIN:VEVENT " + std::to_string(line) + "\r\n";
  return {"streamed_export",
          [bytes](const QString& path, std::optional<FileIdentity> input) -> Status {
            constexpr std::size_t kLargePiece = 100'000;
            SafeFileWriter writer(path, input);
            writer.Write(std::string_view(bytes).substr(0, kLargePiece));
            for (std::size_t at = kLargePiece; at < bytes.size(); at += 333) {
              writer.Write(std::string_view(bytes).substr(at, 333));
            }
            const Result<FileStamp> written = writer.Commit();
            if (!written) return written.failure();
            return Succeeded();
          },
          bytes};
}

struct PathState {
  bool exists = false;
  struct stat stat {};
};

PathState LstatOf(const QString& path) {
  PathState status;
  status.exists = lstat(QFile::encodeName(path).constData(), &status.stat) == 0;
  return status;
}

class SafeFileWriterTest : public ::testing::TestWithParam<Output> {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // The message of the failed write, or a failure of the test when it succeeds.
  QString FailureOf(const QString& path, std::optional<FileIdentity> input = std::nullopt) const {
    const Status written = GetParam().write(path, input);
    if (!written) return QString::fromStdString(written.reason());
    ADD_FAILURE() << "no error for " << path.toStdString();
    return {};
  }

  static QString Message(const QString& path, const QString& reason) {
    return QStringLiteral("Datoteke »%1« ni mogoče shraniti: %2.").arg(path, reason);
  }

  // Everything in the directory: no temporary file may stay behind.
  QStringList Entries() const {
    return QDir(dir_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  // Permissions do not stop root, so as root the write runs in a child process as nobody;
  // the message comes back through a pipe.
  QString FailureAsOrdinaryUser(const QString& path) const {
    if (!RunningAsRoot()) return FailureOf(path);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_fds[0]);
      std::string message = "no error";
      if (setgroups(0, nullptr) == 0 && setgid(kNogroup) == 0 && setuid(kNobody) == 0) {
        const Status written = GetParam().write(path, std::nullopt);
        if (!written) message = written.reason();
      } else {
        message = "could not become nobody";
      }
      const ssize_t written = write(pipe_fds[1], message.data(), message.size());
      _exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
    }
    close(pipe_fds[1]);
    std::string message;
    char chunk[512];
    for (ssize_t count; (count = read(pipe_fds[0], chunk, sizeof chunk)) > 0;) {
      message.append(chunk, static_cast<std::size_t>(count));
    }
    close(pipe_fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return QString::fromStdString(message);
  }

  QTemporaryDir dir_;
};

TEST_P(SafeFileWriterTest, WritesTheBytesAndLeavesNoTemporaryFile) {
  const QString path = Path(QStringLiteral("out"));
  WriteBytes(path, "old");
  ASSERT_TRUE(testing::Ok(GetParam().write(path, std::nullopt)));
  EXPECT_EQ(ReadBytes(path), GetParam().bytes);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("out")});
}

TEST_P(SafeFileWriterTest, FullDiskLeavesTheOldFile) {
  const QString path = Path(QStringLiteral("out"));
  WriteBytes(path, "old");
  QString message;
  {
    const testing::SmallFileSizeLimit full_disk;
    message = FailureOf(path);
  }
  EXPECT_EQ(message, Message(path, QStringLiteral("datoteka bi bila prevelika")));
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("out")});
}

TEST_P(SafeFileWriterTest, ReadOnlyFolderLeavesTheOldFile) {
  const QString path = Path(QStringLiteral("out"));
  WriteBytes(path, "old");
  const QByteArray dir = QFile::encodeName(dir_.path());
  if (RunningAsRoot()) {
    ASSERT_EQ(chown(dir.constData(), kNobody, kNogroup), 0);
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), kNobody, kNogroup), 0);
  }
  ASSERT_EQ(chmod(dir.constData(), 0500), 0);
  const QString message = FailureAsOrdinaryUser(path);
  chmod(dir.constData(), 0700);
  EXPECT_EQ(message, Message(path, QStringLiteral("dostop ni dovoljen")));
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("out")});
}

// Neither is opened: a named pipe without a reader would block the save for good, and a device
// may act on being opened. Neither is replaced by an ordinary file either. The name of the pipe
// would drive a terminal if it were printed as it is.
TEST_P(SafeFileWriterTest, AnythingButARegularFileIsRefusedUnopened) {
  const QString pipe = Path(QStringLiteral("pipe\x1B[31m.out"));
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.out")));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Path(QStringLiteral("to_null.out"))));
  const PathState null_before = LstatOf(QStringLiteral("/dev/null"));
  struct Case {
    QString path;
    QString shown;
    QString reason;
  };
  const QString not_regular = QStringLiteral("to ni navadna datoteka");
  const Case cases[] = {
      {pipe, Path(QStringLiteral("pipe\\x1B[31m.out")), not_regular},
      {QStringLiteral("/dev/null"), QStringLiteral("/dev/null"), not_regular},
      {Path(QStringLiteral("to_null.out")), Path(QStringLiteral("to_null.out")), not_regular},
      {Path(QStringLiteral("folder.out")), Path(QStringLiteral("folder.out")),
       QStringLiteral("to je mapa")},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.path), Message(c.shown, c.reason));

  EXPECT_TRUE(S_ISFIFO(LstatOf(pipe).stat.st_mode));
  const PathState null_after = LstatOf(QStringLiteral("/dev/null"));
  EXPECT_TRUE(S_ISCHR(null_after.stat.st_mode));
  EXPECT_EQ(null_after.stat.st_ino, null_before.stat.st_ino);
  EXPECT_EQ(null_after.stat.st_rdev, null_before.stat.st_rdev);
  EXPECT_EQ(Entries().size(), 3);
}

TEST_P(SafeFileWriterTest, SymbolicLinksAreFollowedAndKept) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("data")));
  const QString target = Path(QStringLiteral("data/out"));
  WriteBytes(target, "old");
  // A relative link, reached through a second, absolute link.
  ASSERT_TRUE(QFile::link(QStringLiteral("data/out"), Path(QStringLiteral("first"))));
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("first")), Path(QStringLiteral("second"))));
  ASSERT_TRUE(testing::Ok(GetParam().write(Path(QStringLiteral("second")), std::nullopt)));
  EXPECT_EQ(ReadBytes(target), GetParam().bytes);
  EXPECT_TRUE(S_ISLNK(LstatOf(Path(QStringLiteral("first"))).stat.st_mode));
  EXPECT_TRUE(S_ISLNK(LstatOf(Path(QStringLiteral("second"))).stat.st_mode));
  EXPECT_EQ(QDir(Path(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("out")});
}

// Root saving another user's file must neither take it from her nor change who may read it.
TEST_P(SafeFileWriterTest, OldModeAndForRootOwnerStay) {
  const QString path = Path(QStringLiteral("out"));
  WriteBytes(path, "old");
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
  if (RunningAsRoot()) {
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), kNobody, kNogroup), 0);
  }
  ASSERT_TRUE(testing::Ok(GetParam().write(path, std::nullopt)));
  const PathState status = LstatOf(path);
  EXPECT_EQ(status.stat.st_mode & 07777, 0640u);
  if (RunningAsRoot()) {
    EXPECT_EQ(status.stat.st_uid, kNobody);
    EXPECT_EQ(status.stat.st_gid, kNogroup);
  }
  EXPECT_EQ(ReadBytes(path), GetParam().bytes);
}

// Health data: a new file is the user's alone, whatever the umask would allow.
TEST_P(SafeFileWriterTest, NewFileIsCreated0600) {
  for (const mode_t mask : {mode_t{022}, mode_t{0}}) {
    const QString path = Path(QStringLiteral("new%1").arg(mask));
    const mode_t saved_umask = umask(mask);
    EXPECT_TRUE(testing::Ok(GetParam().write(path, std::nullopt)));
    umask(saved_umask);
    EXPECT_EQ(LstatOf(path).stat.st_mode & 07777, 0600u) << mask;
    EXPECT_EQ(ReadBytes(path), GetParam().bytes);
  }
}

// The outputs made from a calendar, which take the file they must not replace.
class GuardedOutputTest : public SafeFileWriterTest {};

// An export must never replace the calendar it was made from, under whatever name reaches it.
TEST_P(GuardedOutputTest, InputFileIsRefusedUnderAnyName) {
  const QString input = Path(QStringLiteral("k.tvk"));
  WriteBytes(input, "1\r\nM5\r\n");
  ASSERT_TRUE(QFile::link(input, Path(QStringLiteral("link.out"))));
  ASSERT_EQ(link(QFile::encodeName(input).constData(),
                 QFile::encodeName(Path(QStringLiteral("hard.out"))).constData()),
            0);
  const std::optional<FileStamp> stamp = StampOfFile(input);
  ASSERT_TRUE(stamp.has_value());
  const QString reason = QStringLiteral("to je koledar, ki se izvaža");
  for (const QString& name :
       {QStringLiteral("k.tvk"), QStringLiteral("link.out"), QStringLiteral("hard.out")}) {
    EXPECT_EQ(FailureOf(Path(name), stamp->Identity()), Message(Path(name), reason));
  }
  EXPECT_EQ(ReadBytes(input), "1\r\nM5\r\n");
  EXPECT_EQ(Entries().size(), 3);
  // Another file is written as ever.
  ASSERT_TRUE(testing::Ok(GetParam().write(Path(QStringLiteral("other.out")), stamp->Identity())));
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("other.out"))), GetParam().bytes);
}

// A save killed between naming its temporary file and renaming it leaves the file behind.
TEST_P(SafeFileWriterTest, StaleTemporaryFilesOfOursAreRemoved) {
  const auto make = [this](const char* name, qint64 age_seconds) {
    const QString path = Path(QString::fromLatin1(name));
    WriteBytes(path, "left over");
    const struct timespec times[2] = {{time(nullptr) - age_seconds, 0},
                                      {time(nullptr) - age_seconds, 0}};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
  };
  constexpr qint64 kTwoDays = 2 * 24 * 60 * 60;
  make(".tavrik-3k9z0q1x7b2m", kTwoDays);  // ours and old: goes
  make(".tavrik-5fresh", 60);              // ours but recent: another save may be running
  make(".tavrik-notes.txt", kTwoDays);     // not a name of ours
  make("tavrik-3k9z0q1x7b2m", kTwoDays);   // not hidden: not ours
  ASSERT_TRUE(testing::Ok(GetParam().write(Path(QStringLiteral("out")), std::nullopt)));
  EXPECT_EQ(Entries(),
            (QStringList{QStringLiteral(".tavrik-5fresh"), QStringLiteral(".tavrik-notes.txt"),
                         QStringLiteral("out"), QStringLiteral("tavrik-3k9z0q1x7b2m")}));
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, SafeFileWriterTest,
                         ::testing::Values(CalendarOutput(), SettingsOutput(),
                                           StreamedExportOutput()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });
INSTANTIATE_TEST_SUITE_P(Exports, GuardedOutputTest, ::testing::Values(StreamedExportOutput()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

class SafeFileWriterStreamTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // The mode of the writer's open temporary file, found among the process's descriptors: it
  // has no name, or one in the target's directory.
  std::optional<mode_t> TemporaryFileMode(const QString& target) const {
    const std::string dir_prefix = QFile::encodeName(dir_.path()).toStdString() + '/';
    const std::string target_name = QFile::encodeName(target).toStdString();
    for (int fd = 0; fd < 1024; ++fd) {
      const std::string fd_path = "/proc/self/fd/" + std::to_string(fd);
      char points_to[PATH_MAX];
      const ssize_t length = readlink(fd_path.c_str(), points_to, sizeof points_to);
      if (length <= 0) continue;
      const std::string name(points_to, static_cast<std::size_t>(length));
      if (!name.starts_with(dir_prefix) || name == target_name) continue;
      struct stat status {};
      if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
    }
    return std::nullopt;
  }

  QTemporaryDir dir_;
};

// Whoever may read the file afterwards may read it while it is written, never anyone else.
TEST_F(SafeFileWriterStreamTest, TemporaryFileHasItsFinalModeBeforeTheFirstByte) {
  const QString old_file = Path(QStringLiteral("old.out"));
  WriteBytes(old_file, "old");
  ASSERT_EQ(chmod(QFile::encodeName(old_file).constData(), 0640), 0);
  const mode_t saved_umask = umask(0);
  {
    SafeFileWriter writer(old_file);
    EXPECT_EQ(TemporaryFileMode(old_file), mode_t{0640});
  }
  {
    SafeFileWriter writer(Path(QStringLiteral("new.out")));
    EXPECT_EQ(TemporaryFileMode(Path(QStringLiteral("new.out"))), mode_t{0600});
  }
  umask(saved_umask);
}

TEST_F(SafeFileWriterStreamTest, WithoutCommitNothingChanges) {
  const QString path = Path(QStringLiteral("out"));
  WriteBytes(path, "old");
  {
    SafeFileWriter writer(path);
    writer.Write(std::string(200'000, 'x'));
  }
  {
    SafeFileWriter writer(Path(QStringLiteral("new")));
    writer.Write("x");
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("out")});
}

// After a failed write a later commit must not put a partial file in place.
TEST_F(SafeFileWriterStreamTest, NoCommitAfterAFailure) {
  const QString path = Path(QStringLiteral("out"));
  WriteBytes(path, "old");
  SafeFileWriter writer(path);
  {
    const testing::SmallFileSizeLimit full_disk;
    writer.Write(std::string(200'000, 'x'));
    EXPECT_FALSE(writer.WrittenSoFar().ok());
  }
  writer.Write("more");
  const Result<FileStamp> committed = writer.Commit();
  ASSERT_FALSE(committed.ok());
  EXPECT_EQ(committed.reason(), writer.WrittenSoFar().reason()) << "the first failure is kept";
  EXPECT_EQ(ReadBytes(path), "old");
}

TEST_F(SafeFileWriterStreamTest, CommitReturnsTheStampOfTheFileUnderTheName) {
  const QString path = Path(QStringLiteral("out"));
  SafeFileWriter writer(path);
  writer.Write("1\r\n");
  const Result<FileStamp> written = writer.Commit();
  ASSERT_TRUE(testing::Ok(written));
  EXPECT_EQ(StampOfFile(path), *written);
  EXPECT_EQ(written->Size, 3);
}

// In a child process of the death test: the signal back at its default, then set up as the
// program does at start, under a file-size limit.
[[noreturn]] void SaveUnderAFileSizeLimit(const QString& path) {
  std::signal(SIGXFSZ, SIG_DFL);
  IgnoreFileSizeLimitSignal();
  rlimit small{};
  small.rlim_cur = 64;
  small.rlim_max = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  SafeFileWriter writer(path);
  writer.Write(std::string(1000, 'x'));
  _exit(writer.Commit().ok() ? 1 : 0);
}

// Without it a file-size limit (ulimit -f) kills the program in mid-save.
TEST(FileSizeLimitSignalTest, ALimitMakesAFailedSave) {
  const QTemporaryDir dir;
  EXPECT_EXIT(SaveUnderAFileSizeLimit(dir.filePath(QStringLiteral("out"))),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quindra
