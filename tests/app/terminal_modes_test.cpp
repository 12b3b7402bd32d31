/*
 * Drives the report, forecast, CSV export and import modes from data tables that pair a mode with
 * a password or a broken calendar and the expected exit status. The set-up writes one pair of
 * originals, plain and sealed; before a run on either, a copy replaces the working file, and one
 * helper calls the mode and returns its status with both streams. On success the expected output
 * is not spelled out but taken from a second run on the plain copy. The import is judged by the
 * file it leaves as well.
 */
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

#include "app/cli/console.h"
#include "app/cli/export_mode.h"
#include "app/cli/forecast_mode.h"
#include "app/cli/import_mode.h"
#include "app/cli/report_mode.h"
#include "app/shared/system_calendar.h"
#include "import/import_engine.h"
#include "storage/calendar_file.h"
#include "storage/sealed_calendar.h"
#include "storage/sealed_header.h"

namespace quindra {

// The command-line modes run in the process, through the calendar session and the terminal's
// prompts, their standard output and error caught in files: a locked calendar opens with the
// password from its file and gives what the plain one gives, and without the password no mode
// writes a byte of the calendar.
class TerminalModesTest : public QObject {
  Q_OBJECT

 public:
  enum class Mode { kReport, kForecast, kExportCsv, kImport };
  enum class Password { kNone, kRight, kWrong };

 private:
  struct Output {
    int Status = -1;
    QByteArray Out;
    QByteArray Err;
  };

  static constexpr DayNumber kToday = 45100;

  // Closes the file after reading it, which also deletes a tmpfile(), so each stream can be read
  // once.
  static QByteArray Contents(std::FILE* file) {
    std::rewind(file);
    QByteArray bytes;
    char buffer[256];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      bytes.append(buffer, qsizetype(count));
    std::fclose(file);
    return bytes;
  }

  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // A failed check in here returns from this helper alone; the test is marked as failed, but the
  // caller runs on.
  void WriteBytes(const char* name, const QByteArray& bytes) const {
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
  }

  PasswordSource SourceOf(Password password) const {
    if (password == Password::kNone) return {};  // no file, no terminal
    // The wrong password comes from a readable file too, so a mode gets as far as trying it.
    return {Path(password == Password::kRight ? "right" : "wrong"), -1};
  }

  // A fresh copy of the calendar, plain (k.tvk) or locked (k.tvkz), for each run.
  QString Calendar(bool locked) const {
    const QString name = Path(locked ? "k.tvkz" : "k.tvk");
    // QFile::copy does not overwrite an existing file. Without the removal, a day imported in an
    // earlier row would still be in the calendar.
    QFile::remove(name);
    QFile::copy(Path(locked ? "original.tvkz" : "original.tvk"), name);
    return name;
  }

  Output Run(Mode mode, const QString& calendar, const PasswordSource& password) const {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Output output;
    switch (mode) {
      case Mode::kReport:
        output.Status = PrintReports(calendar, kToday, MakeDateText(), out, err, password);
        break;
      case Mode::kForecast:
        output.Status = PrintForecast(calendar, kToday, true, out, err, password);
        break;
      case Mode::kExportCsv: {
        ExportRequest request;
        request.Format = ExportFormat::kCsv;
        request.CalendarFile = calendar;
        request.Today = kToday;
        // A fixed moment keeps the locked and the plain export comparable, whatever the clock says
        // between the two runs.
        request.Now = QDateTime(QDate(2023, 6, 22), QTime(12, 0), Qt::UTC);
        request.Password = password;
        output.Status = RunExport(request, MakeDateText(), out, err);
        break;
      }
      case Mode::kImport: {
        ImportRequest request;
        request.Source = Path("dates.txt");
        request.CalendarFile = calendar;
        // The import takes just the path of the password file, where the other modes take the
        // whole PasswordSource.
        request.PasswordFile = password.File;
        request.Today = kToday;
        output.Status = RunImport(request, LinkedImportEngine(), out, err);
        break;
      }
    }
    output.Out = Contents(out);
    output.Err = Contents(err);
    return output;
  }

  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    CycleRecord record;
    // Three first days with gaps of 28 and 29 days, appended in ascending order.
    for (const DayNumber day : {45000, 45028, 45057}) record.AppendMenstruationDay(day);
    // Both originals come from the same serialized text, so a difference in output between them
    // can come only from the lock.
    const std::string plain = SerializeCalendar(record, ReportTab::kMenstruation);
    WriteBytes("original.tvk", QByteArray::fromStdString(plain));
    // Sealed cheaply: opening it derives the key with the parameters in its header.
    const std::string sealed =
        SealCalendar(plain, SecretBytes::CopyOf("geslo"), kMinimumKdfParams).value();
    WriteBytes("original.tvkz", QByteArray::fromStdString(sealed));
    // The calendar is sealed with the bare word, while the file ends in a line break; the right
    // password opens it only if that line break is dropped.
    WriteBytes("right", "geslo\n");
    WriteBytes("wrong", "napak\n");
    WriteBytes("dates.txt", "2023-06-01\n");
  }

  void lockedCalendarThroughEachMode_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Password>("password");
    QTest::addColumn<int>("status");
    // Standard error exactly, with %1 for the calendar; empty when it holds the mode's own text.
    QTest::addColumn<QString>("err");
    const QString none = QStringLiteral(
        "Koledar »%1« je zaklenjen z geslom; geslo podaj z --password-file DATOTEKA.\n");
    const struct {
      const char* name;
      Mode mode;
    } modes[] = {{"report", Mode::kReport},
                 {"forecast", Mode::kForecast},
                 {"export", Mode::kExportCsv},
                 {"import", Mode::kImport}};
    // Four modes with three passwords each give twelve rows.
    for (const auto& [name, mode] : modes) {
      QTest::addRow("%s, no password", name) << mode << Password::kNone << kExitFailure << none;
      // The empty text here makes the test look for a part of the message instead of comparing all
      // of it. In the rows for the right password an empty text is compared as it stands: standard
      // error must be empty.
      QTest::addRow("%s, a wrong one", name)
          << mode << Password::kWrong << kExitFailure << QString();
      QTest::addRow("%s, the right one", name)
          << mode << Password::kRight << kExitOk
          << (mode == Mode::kExportCsv ? QStringLiteral("Opozorilo: izvoz ni zaklenjen z geslom.\n")
                                       : QString());
    }
  }

  void lockedCalendarThroughEachMode() {
    QFETCH(Mode, mode);
    QFETCH(Password, password);
    QFETCH(int, status);
    QFETCH(QString, err);
    const QString calendar = Calendar(true);
    QFile original(Path("original.tvkz"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The bytes are taken from the original, not from the working copy, so they stay a valid
    // reference whatever the mode does to its file.
    const QByteArray sealed = original.readAll();

    const Output output = Run(mode, calendar, SourceOf(password));

    QCOMPARE(output.Status, status);
    if (status != kExitOk) {
      // A failed run must not leave partial output that a script could take for a result.
      QVERIFY(output.Out.isEmpty());
      const QString message = QString::fromUtf8(output.Err);
      if (!err.isEmpty()) {
        QCOMPARE(message, err.arg(calendar));
      } else {
        QVERIFY2(message.contains(QStringLiteral("napačno geslo ali poškodovana datoteka")),
                 qPrintable(message));
        // Exactly one line break: the failure is told in one line.
        QCOMPARE(message.count(QLatin1Char('\n')), 1);
      }
      QFile file(calendar);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), sealed);
      return;
    }
    QCOMPARE(QString::fromUtf8(output.Err), err);
    // What the plain calendar gives; the import adds the same day to either.
    const Output plain = Run(mode, Calendar(false), {});
    QCOMPARE(plain.Status, kExitOk);
    QCOMPARE(output.Out, plain.Out);
    // The other modes only read the calendar, so comparing their output is enough; the import's
    // result is in the file.
    if (mode != Mode::kImport) return;
    // Written back locked, under the same password, with what the plain one got.
    const CalendarReadResult locked = ReadCalendarFile(calendar);
    QCOMPARE(locked.Status, CalendarReadStatus::kLocked);
    // Opening takes two steps: the plain read reports kLocked, and that result is passed on
    // together with the password. Success shows that the import kept the old password.
    const CalendarReadResult opened =
        OpenLockedCalendar(calendar, locked, SecretBytes::CopyOf("geslo"));
    QCOMPARE(opened.Status, CalendarReadStatus::kRead);
    // The second run left this file behind, with the import already applied to it.
    const CalendarReadResult read = ReadCalendarFile(Path("k.tvk"));
    QCOMPARE(opened.Content.Record.FirstDays, read.Content.Record.FirstDays);
    // Three original days and the one from dates.txt make four. Without this check, two imports
    // that both ignored the date would compare as equal.
    QCOMPARE(read.Content.Record.FirstDays.size(), std::size_t{4});
  }

  // A calendar a mode cannot read leaves it as it was; a day that does not convert ends the
  // reading modes with 2 and the import, which never rewrites it, with 1.
  void unreadableCalendarThroughEachMode_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<int>("status");
    const struct {
      const char* name;
      Mode mode;
    } reading_modes[] = {
        {"report", Mode::kReport}, {"forecast", Mode::kForecast}, {"export", Mode::kExportCsv}};
    // Three modes with two cases each, and the import's row below, give seven rows.
    for (const auto& [name, mode] : reading_modes) {
      QTest::addRow("%s, missing", name) << mode << true << kExitFailure;
      QTest::addRow("%s, a bad day", name) << mode << false << kExitConversionError;
    }
    QTest::addRow("import, a bad day") << Mode::kImport << false << kExitFailure;
  }

  void unreadableCalendarThroughEachMode() {
    QFETCH(Mode, mode);
    QFETCH(bool, missing);
    QFETCH(int, status);
    const QString calendar = Path("bad.tvk");
    // The file of an earlier bad-day row would otherwise still be there when a row needs it
    // missing.
    QFile::remove(calendar);
    // The first line is a valid day and the second is not a number. The output must still be
    // empty, so the good day before the bad one is not reported either.
    if (!missing) WriteBytes("bad.tvk", "45000\n4x5028\n");

    const Output output = Run(mode, calendar, {});

    QCOMPARE(output.Status, status);
    QVERIFY(output.Out.isEmpty());
    const QString message = QString::fromUtf8(output.Err);
    if (missing) {
      QCOMPARE(message, QStringLiteral("Datoteke »%1« ni mogoče odpreti.\n").arg(calendar));
      // Failing to open the calendar must not create an empty one in its place.
      QVERIFY(!QFile::exists(calendar));
    } else {
      QVERIFY2(message.contains(QStringLiteral("v vrstici 2")), qPrintable(message));
      QCOMPARE(message.count(QLatin1Char('\n')), 1);
      QFile file(calendar);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), QByteArray("45000\n4x5028\n"));
    }
  }
};

}  // namespace quindra

QTEST_GUILESS_MAIN(quindra::TerminalModesTest)
#include "terminal_modes_test.moc"
