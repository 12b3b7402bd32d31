/*
 * Checks on a real file system that WriteWholeFile either puts the new content in place or fails
 * with a reason and leaves the old file as it was. The fixture gives each write test its own
 * temporary folder; the tests set up links, pipes, limits or permission bits there and then look
 * at content, mode and directory entries. Failure messages are compared word for word in
 * Slovenian, with the path as the caller gave it.
 */
#include "storage/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <climits>
#include <string>

#include "storage/system_error_text.h"
#include "tests/support/file_helpers.h"
#include "tests/support/ordinary_user_gtest.h"
#include "tests/support/result_assertions.h"

namespace quindra {
namespace {

using testing::ReadBytes;
using testing::RunningAsRoot;
using testing::WriteBytes;

class WholeFileWriteTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // The message of the failed write, or a failure of the test when it succeeds.
  static QString FailureOf(const QString& path) {
    return testing::ReasonOf(WriteWholeFile(path, "1\r\n"));
  }

  static mode_t ModeOf(const QString& path) {
    struct stat status {};
    // lstat reports a symbolic link itself and not its target, which is how the tests see that a
    // link was kept. If the call fails, the zeroed status gives mode 0, which matches none of the
    // expected types.
    lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode;
  }

  // Only the file under test: no temporary file is left behind.
  QStringList Entries() const {
    // Without Hidden and System the list would leave out dot files and pipes, and a leftover
    // temporary file could go unnoticed.
    return QDir(dir_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir_;
};

TEST_F(WholeFileWriteTest, SymbolicLinkIsFollowedAndKept) {
  QDir(dir_.path()).mkdir(QStringLiteral("data"));
  const QString target = Path(QStringLiteral("data/k.tvk"));
  WriteBytes(target, "old");
  // A relative link, reached through a second link.
  ASSERT_TRUE(QFile::link(QStringLiteral("data/k.tvk"), Path(QStringLiteral("first.tvk"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("first.tvk"), Path(QStringLiteral("second.tvk"))));

  ASSERT_TRUE(testing::Ok(WriteWholeFile(Path(QStringLiteral("second.tvk")), "new")));
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_TRUE(S_ISLNK(ModeOf(Path(QStringLiteral("first.tvk")))));
  EXPECT_TRUE(S_ISLNK(ModeOf(Path(QStringLiteral("second.tvk")))));
  // Looks beside the target, because Entries() lists only the top folder and would miss a
  // temporary file left in data.
  EXPECT_EQ(QDir(Path(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("k.tvk")});
}

TEST_F(WholeFileWriteTest, LinkToANewFileCreatesIt) {
  // The link dangles until the write, which has to create the target without turning the link into
  // a file.
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("new.tvk")), Path(QStringLiteral("link.tvk"))));
  ASSERT_TRUE(testing::Ok(WriteWholeFile(Path(QStringLiteral("link.tvk")), "1\r\n")));
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("new.tvk"))), "1\r\n");
  EXPECT_TRUE(S_ISLNK(ModeOf(Path(QStringLiteral("link.tvk")))));
}

// Run as root, a save through a link to a device would otherwise put an ordinary file in its
// place.
TEST_F(WholeFileWriteTest, AnythingButARegularFileIsRefusedAndLeftAlone) {
  const QString pipe = Path(QStringLiteral("pipe"));
  // An ordinary open for writing waits until a pipe has a reader, and there is none here. The
  // refusal has to come without such a wait, or the test would hang.
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(pipe, Path(QStringLiteral("to_pipe.tvk"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Path(QStringLiteral("to_null.tvk"))));
  for (const QString& name :
       {QStringLiteral("pipe"), QStringLiteral("to_pipe.tvk"), QStringLiteral("to_null.tvk")}) {
    // The message names the link that was given, not the pipe or device behind it.
    EXPECT_EQ(FailureOf(Path(name)),
              QStringLiteral("Datoteke »%1« ni mogoče shraniti: to ni navadna datoteka.")
                  .arg(Path(name)));
  }
  EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
  EXPECT_TRUE(S_ISCHR(ModeOf(QStringLiteral("/dev/null"))));
  // The pipe and the two links, with nothing added or removed.
  EXPECT_EQ(Entries().size(), 3);
}

TEST_F(WholeFileWriteTest, FailuresGiveTheReasonInSlovenian) {
  WriteBytes(Path(QStringLiteral("plain")), "x");
  QDir(dir_.path()).mkdir(QStringLiteral("folder.tvk"));
  // One byte more than a single name may have. The letter k takes one byte, so the length in
  // characters is also the length in bytes.
  const QString long_name = Path(QString(NAME_MAX + 1, QLatin1Char('k')));
  struct Case {
    QString path;
    QString reason;
  };
  // A plain file in the place of a folder gives the same reason as a missing folder, although the
  // system has separate codes for them, ENOTDIR and ENOENT.
  const Case cases[] = {
      {Path(QStringLiteral("missing/k.tvk")), QStringLiteral("mapa ne obstaja")},
      {Path(QStringLiteral("plain/k.tvk")), QStringLiteral("mapa ne obstaja")},
      {Path(QStringLiteral("folder.tvk")), QStringLiteral("to je mapa")},
      {long_name, QStringLiteral("ime je predolgo")},
      {QString(), QStringLiteral("ime datoteke ni veljavno")},
      {Path(QStringLiteral("nul")) + QChar(0) + QStringLiteral(".tvk"),
       QStringLiteral("ime datoteke ni veljavno")},
  };
  for (const Case& c : cases) {
    // A NUL in the path appears as \x00 in the message, so the expected text gets the same
    // replacement; the other paths contain none.
    EXPECT_EQ(FailureOf(c.path),
              QStringLiteral("Datoteke »%1« ni mogoče shraniti: %2.")
                  .arg(QString(c.path).replace(QChar(0), QStringLiteral("\\x00")), c.reason));
  }
  EXPECT_EQ(ReadBytes(Path(QStringLiteral("plain"))), "x");
  EXPECT_EQ(Entries(), (QStringList{QStringLiteral("folder.tvk"), QStringLiteral("plain")}));
}

TEST_F(WholeFileWriteTest, FullDiskLeavesOldContentAndNoTemporaryFile) {
  const QString path = Path(QStringLiteral("k.tvk"));
  WriteBytes(path, "old");
  QString message;
  {
    // A file size limit plays the full disk, so the expected reason is a file too large and not
    // missing space. The inner scope ends the limit before the checks read files and print.
    const testing::SmallFileSizeLimit full_disk;
    message = testing::ReasonOf(WriteWholeFile(path, std::string(1000, 'M')));
  }

  EXPECT_EQ(
      message,
      QStringLiteral("Datoteke »%1« ni mogoče shraniti: datoteka bi bila prevelika.").arg(path));
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("k.tvk")});
}

TEST_F(WholeFileWriteTest, ReadOnlyDirectoryIsAccessDenied) {
  // Root passes permission checks, so the write would succeed and the test would prove nothing.
  QUINDRA_RUN_AS_ORDINARY_USER();
  const QString path = Path(QStringLiteral("k.tvk"));
  WriteBytes(path, "old");
  // Without write permission on the folder no file can be created or renamed in it, even though
  // the old file itself is still writable.
  QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const QString message = FailureOf(path);
  // Given back before the check, because the temporary folder cannot be emptied and removed
  // without it.
  QFile::setPermissions(dir_.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(message,
            QStringLiteral("Datoteke »%1« ni mogoče shraniti: dostop ni dovoljen.").arg(path));
}

TEST_F(WholeFileWriteTest, ReadOnlyFileIsAccessDeniedAndKept) {
  QUINDRA_RUN_AS_ORDINARY_USER();
  const QString path = Path(QStringLiteral("k.tvk"));
  WriteBytes(path, "old");
  // Renaming a new file over this one needs write permission only on the folder, so the read-only
  // bit would not stop it. The refusal shows that the file's own permission is respected.
  QFile::setPermissions(path, QFileDevice::ReadOwner);
  EXPECT_EQ(FailureOf(path),
            QStringLiteral("Datoteke »%1« ni mogoče shraniti: dostop ni dovoljen.").arg(path));
  EXPECT_EQ(ReadBytes(path), "old");
}

// A new file may hold health data: only its owner may read it, whatever the umask allows.
TEST_F(WholeFileWriteTest, PermissionsOfTheOldFileStayAndANewFileIsTheOwnersAlone) {
  const QString old_file = Path(QStringLiteral("old.tvk"));
  WriteBytes(old_file, "old");
  chmod(QFile::encodeName(old_file).constData(), 0640);
  // With this umask an ordinary 0666 request would give 0640, so the 0600 expected below must come
  // from the writer. The umask belongs to the whole process; the two writes use EXPECT so that the
  // line restoring it is reached even when one fails.
  const mode_t saved_umask = umask(027);
  EXPECT_TRUE(testing::Ok(WriteWholeFile(old_file, "new")));
  EXPECT_TRUE(testing::Ok(WriteWholeFile(Path(QStringLiteral("new.tvk")), "new")));
  umask(saved_umask);
  // The mask drops the file type and keeps the permission, set-ID and sticky bits.
  EXPECT_EQ(ModeOf(old_file) & 07777, 0640u);
  EXPECT_EQ(ModeOf(Path(QStringLiteral("new.tvk"))) & 07777, 0600u);
}

// Root saving another user's calendar must not take it from her.
TEST_F(WholeFileWriteTest, RootKeepsTheOwnerAndGroup) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root can give a file away";
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNogroup = 65534;
  const QString path = Path(QStringLiteral("k.tvk"));
  WriteBytes(path, "old");
  // A file that root creates belongs to root, so the replacement shows these numbers only if the
  // owner and group were carried over.
  ASSERT_EQ(chown(QFile::encodeName(path).constData(), kNobody, kNogroup), 0);
  ASSERT_TRUE(testing::Ok(WriteWholeFile(path, "new")));
  struct stat status {};
  ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
  EXPECT_EQ(status.st_uid, kNobody);
  EXPECT_EQ(status.st_gid, kNogroup);
  EXPECT_EQ(ReadBytes(path), "new");
}

TEST(SystemErrorTextTest, ReasonsAreSlovenian) {
  EXPECT_EQ(SystemErrorText(EACCES), QStringLiteral("dostop ni dovoljen"));
  EXPECT_EQ(SystemErrorText(ENOSPC), QStringLiteral("na disku ni dovolj prostora"));
  EXPECT_EQ(SystemErrorText(EROFS), QStringLiteral("datotečni sistem je samo za branje"));
  EXPECT_EQ(SystemErrorText(EIO), QStringLiteral("vhodno-izhodna napaka"));
  // A code without a Slovenian text of its own is reported by its number.
  EXPECT_EQ(SystemErrorText(EXDEV), QStringLiteral("sistemska napaka %1").arg(EXDEV));
}

}  // namespace
}  // namespace quindra
