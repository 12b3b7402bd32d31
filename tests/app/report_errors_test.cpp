/*
 * Makes PrintReports fail midway by handing it a date formatter that throws, then checks the exit
 * code, the error text and the empty standard output. Each data row pairs an exception type with
 * the Slovenian reason expected for it, and both streams are temporary files read back after the
 * call.
 */
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "app/cli/console.h"
#include "app/cli/report_mode.h"
#include "storage/calendar_file.h"

namespace quindra {

// Whatever fails in the report mode ends it with a Slovenian message naming the file; the
// library's English texts never reach the user.
class ReportErrorsTest : public QObject {
  Q_OBJECT

 private:
  static QString Contents(std::FILE* file) {
    // The position stands at the end after the writes, so without the rewind nothing would be
    // read. The file stays open and the caller closes it.
    std::rewind(file);
    QByteArray bytes;
    char buffer[256];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
      bytes.append(buffer, qsizetype(count));
    }
    return QString::fromUtf8(bytes);
  }

 private slots:
  void failuresBecomeAMessage_data() {
    QTest::addColumn<bool>("out_of_memory");
    QTest::addColumn<QString>("reason");
    QTest::newRow("out of memory") << true << QStringLiteral("ni dovolj pomnilnika");
    QTest::newRow("any other failure") << false << QStringLiteral("nepričakovana napaka");
  }

  void failuresBecomeAMessage() {
    QFETCH(bool, out_of_memory);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // The name holds the control character 0x1B; the expected message shows it as the four
    // characters \x1B, never raw.
    const QString path = dir.filePath(QStringLiteral("k\x1B.tvk"));
    CycleRecord record;
    record.AppendMenstruationDay(45000);
    QVERIFY(WriteCalendarFile(path, record, ReportTab::kMenstruation).ok());
    const DateTextFn failing = [out_of_memory](DayCount32) -> std::string {
      if (out_of_memory) throw std::bad_alloc();
      // The exact comparison below fails if this English text reaches the error stream.
      throw std::length_error("basic_string::_M_create");
    };
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    QCOMPARE(PrintReports(path, 45010, failing, out, err), kExitFailure);
    QCOMPARE(Contents(err), QStringLiteral("Datoteke »%1/k\\x1B.tvk« ni mogoče prebrati: %2.\n")
                                .arg(dir.path(), reason));
    QVERIFY(Contents(out).isEmpty());
    std::fclose(out);
    std::fclose(err);
  }
};

}  // namespace quindra

QTEST_GUILESS_MAIN(quindra::ReportErrorsTest)
#include "report_errors_test.moc"
