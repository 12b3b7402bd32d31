// Start-up with malformed and unusual calendar and settings files. The window shows a clear
// message or nothing (a calendar it cannot read is named with the reason), never crashes or
// hangs, always lets itself be closed, and writes a calendar back at close only when it read
// that calendar whole and it was changed.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>

#include "app/window/main_window.h"
#include "storage/calendar_file.h"
#include "storage/settings_file.h"
#include "tests/app/window_test_base.h"
#include "tests/support/file_helpers.h"
#include "tests/support/ordinary_user.h"

namespace quindra {
namespace {

enum class FileKind { kBytes, kDirectory, kNamedPipe, kSocket, kNoReadPermission };

constexpr int kTenMegabytes = 10'000'000;
// Longer than this, a message would not fit a message box; the file name alone is shorter.
constexpr qsizetype kLongestClearMessage = 300;

// The bytes of a literal, NUL bytes included.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N]) {
  return QByteArray(text, N - 1);
}

QByteArray EveryByteTwice() {
  QByteArray bytes;
  for (int round = 0; round < 2; ++round) {
    for (int value = 0; value < 256; ++value) bytes.append(static_cast<char>(value));
  }
  return bytes;
}

QByteArray ManyCalendarLines() {
  QByteArray bytes;
  for (int line = 1; line <= 100'000; ++line) {
    bytes += (line % 4 ? "o" : "M") + QByteArray::number(30000 + line % 30000) + "\r\n";
  }
  return bytes;
}

QByteArray ManySettingsLines() {
  QByteArray bytes = "k.tvk\r\n";
  for (int line = 0; line < 100'000; ++line) bytes += line % 2 ? "C\r\n" : "b\n";
  return bytes;
}

// Type, size, modification time, inode and, when readable, the bytes: a rewrite or a
// replacement of the file shows in it.
using FileState = std::tuple<unsigned, qint64, qint64, qint64, ino_t, QByteArray>;

FileState StateOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
  QByteArray bytes;
  QFile file(path);
  if (S_ISREG(info.st_mode) && file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  return {info.st_mode,         info.st_size, info.st_mtim.tv_sec,
          info.st_mtim.tv_nsec, info.st_ino,  bytes};
}

}  // namespace
}  // namespace quindra

Q_DECLARE_METATYPE(quindra::FileKind)

namespace quindra {

class BadInputTest : public testing::WindowTestBase {
  Q_OBJECT

 private:
  QString working_directory_;

  // Returns false when the case cannot be set up as this user.
  bool MakeFile(const QString& path, FileKind kind, const QByteArray& bytes) {
    switch (kind) {
      case FileKind::kDirectory:
        return QDir().mkdir(path);
      case FileKind::kNamedPipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
      case FileKind::kSocket:
        testing::MakeSocket(path);
        return QFileInfo::exists(path);
      case FileKind::kBytes:
      case FileKind::kNoReadPermission:
        break;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    file.close();
    if (kind != FileKind::kNoReadPermission) return true;
    // Permissions do not stop root, which reads the file anyway.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    return geteuid() != 0;
  }

  // Root reads any file, so as root the current row runs again as the user nobody.
  static void RunThisRowAsOrdinaryUser() {
    const QString function = QLatin1String(QTest::currentTestFunction());
    const QString tag = QLatin1String(QTest::currentDataTag());
    const std::optional<testing::OrdinaryUserRun> run =
        testing::RunSelfAsOrdinaryUser({function + QLatin1Char(':') + tag});
    if (!run) QSKIP("permissions do not stop root, and setpriv cannot drop them");
    // A row that skipped or was not found as nobody did not pass.
    const QString passed = QStringLiteral("::%1(%2)").arg(function, tag);
    const QStringList lines = run->output.split(QLatin1Char('\n'));
    QVERIFY2(run->exit_code == 0 && std::any_of(lines.begin(), lines.end(),
                                                [&](const QString& line) {
                                                  return line.startsWith(u"PASS   : ") &&
                                                         line.endsWith(passed);
                                                }),
             qPrintable(run->output));
  }

  void Start(const QStringList& arguments) {
    WindowTestBase::Start(arguments, 46000, [](DayCount32 day) { return std::to_string(day); });
  }

  void ExpectClearMessages() const {
    for (const QString& message : prompts_.errors) {
      QVERIFY2(message.size() < kLongestClearMessage, qPrintable(message.left(200)));
    }
  }

 private slots:
  void init() {
    SetUpWindow();
    // A relative name read from a damaged settings file must land in the scratch directory.
    working_directory_ = QDir::currentPath();
    QDir::setCurrent(dir_->path());
  }

  // Each case has closed its window already.
  void cleanup() {
    form_.reset();
    QDir::setCurrent(working_directory_);
    TearDownWindow();
  }

  void calendarFile_data() {
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("read_whole");
    const auto add = [](const char* name, FileKind kind, const QByteArray& bytes, bool reported,
                        bool read_whole) {
      QTest::newRow(name) << kind << bytes << reported << read_whole;
    };
    add("binary junk", FileKind::kBytes, EveryByteTwice(), true, false);
    add("10 MB number", FileKind::kBytes, "M" + QByteArray(kTenMegabytes, '7'), true, false);
    add("10 MB of leading zeros", FileKind::kBytes,
        "2\r\nM" + QByteArray(kTenMegabytes, '0') + "45000\r\n", false, true);
    add("100 000 lines", FileKind::kBytes, ManyCalendarLines(), false, true);
    add("100 000 lines, the last broken", FileKind::kBytes, ManyCalendarLines() + "M4500O\r\n",
        true, false);
    add("NUL in a day", FileKind::kBytes, Bytes("1\r\nM45\0\r\n"), true, false);
    add("NUL as a mark", FileKind::kBytes, QByteArray("1\r\n") + '\0' + "45000\r\n", false, true);
    add("directory", FileKind::kDirectory, {}, true, false);
    add("named pipe", FileKind::kNamedPipe, {}, true, false);
    add("socket", FileKind::kSocket, {}, true, false);
    add("no read permission", FileKind::kNoReadPermission, "1\r\nM45000\r\n", true, false);
  }

  // Each case twice: the file named on the command line, then remembered in the settings.
  void calendarFile() {
    QFETCH(FileKind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, reported);
    QFETCH(bool, read_whole);
    if (kind == FileKind::kNoReadPermission && testing::RunningAsRoot()) {
      RunThisRowAsOrdinaryUser();
      return;
    }
    const QString path = Path(QStringLiteral("calendar.tvk"));
    for (const bool remembered : {false, true}) {
      if (!MakeFile(path, kind, bytes)) QSKIP("cannot be set up as this user");
      const QByteArray settings = remembered ? QFile::encodeName(path) : QByteArray();
      QVERIFY(MakeFile(Path(QStringLiteral("Tavrik.ini")), FileKind::kBytes,
                       settings + "\r\nA\r\nb\r\nc\r\n"));
      const FileState before = StateOf(path);
      prompts_ = testing::FakePrompts();

      Start(remembered ? QStringList() : QStringList{path});
      QCOMPARE(prompts_.errors.size(), reported ? 1 : 0);
      if (reported) QVERIFY(prompts_.errors.first().contains(path));
      ExpectClearMessages();
      QCOMPARE(form_->Commands().CurrentFileName(), read_whole ? path : QString());

      QVERIFY(form_->close());
      QCOMPARE(prompts_.errors.size(), reported ? 1 : 0);
      form_.reset();
      // Opened and closed without a change, no file is written.
      QVERIFY(StateOf(path) == before);
      if (read_whole) {
        // A change, even one taken back, writes the calendar in its written form.
        Start(remembered ? QStringList() : QStringList{path});
        Click(2, 3);
        Click(2, 3);
        QVERIFY(form_->close());
        form_.reset();
        const CalendarParseResult parsed =
            ParseCalendar(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        const std::string written = SerializeCalendar(
            parsed.Content.Record, parsed.Content.Tab.value_or(ReportTab::kMenstruation));
        QCOMPARE(std::get<QByteArray>(StateOf(path)), QByteArray::fromStdString(written));
      }
      QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    }
  }

  void settingsFile_data() {
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("first_use_message");
    QTest::addColumn<QString>("file_name");
    QTest::addColumn<bool>("writable");
    const auto add = [](const char* name, FileKind kind, const QByteArray& bytes, bool first_use,
                        const char* file_name, bool writable) {
      QTest::newRow(name) << kind << bytes << first_use << QString::fromUtf8(file_name) << writable;
    };
    add("binary junk", FileKind::kBytes, EveryByteTwice(), false, "", true);
    add("zero-filled", FileKind::kBytes, QByteArray(4096, '\0'), false, "", true);
    add("10 MB name", FileKind::kBytes, QByteArray(kTenMegabytes, 'x') + "\r\na\r\n", false, "",
        true);
    add("10 MB option line", FileKind::kBytes, "k.tvk\r\nA" + QByteArray(kTenMegabytes, 'x'), false,
        "k.tvk", true);
    add("100 000 lines", FileKind::kBytes, ManySettingsLines(), false, "k.tvk", true);
    add("NUL bytes in option lines", FileKind::kBytes, Bytes("k.tvk\r\n\0A\r\nb\0\r\n"), false,
        "k.tvk", true);
    add("directory", FileKind::kDirectory, {}, true, "", false);
    // Writing never puts an ordinary file in the place of a pipe.
    add("named pipe", FileKind::kNamedPipe, {}, true, "", false);
    add("no read permission", FileKind::kNoReadPermission, "k.tvk\r\n", true, "", true);
  }

  // Whatever the settings hold, the window starts, closes, and writes them anew when they are
  // a regular file.
  void settingsFile() {
    QFETCH(FileKind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, first_use_message);
    QFETCH(QString, file_name);
    QFETCH(bool, writable);
    if (kind == FileKind::kNoReadPermission && testing::RunningAsRoot()) {
      RunThisRowAsOrdinaryUser();
      return;
    }
    const QString path = Path(QStringLiteral("Tavrik.ini"));
    if (!MakeFile(path, kind, bytes)) QSKIP("cannot be set up as this user");

    Start({});
    QCOMPARE(prompts_.informations.size(), first_use_message ? 1 : 0);
    QVERIFY(prompts_.errors.isEmpty());
    QCOMPARE(form_->Commands().CurrentFileName(), file_name);
    const DisplayOptions options = form_->Options();

    QVERIFY(form_->close());
    QCOMPARE(prompts_.errors.size(), writable ? 0 : 1);
    ExpectClearMessages();
    // A file it may not read keeps its permissions when it is replaced.
    if (writable && QFileInfo(path).isReadable()) {
      QCOMPARE(std::get<QByteArray>(StateOf(path)),
               QByteArray::fromStdString(
                   SerializeSettings(QFile::encodeName(file_name).toStdString(), options)));
    }
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::BadInputTest)
#include "bad_input_test.moc"
