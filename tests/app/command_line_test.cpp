/*
 * Checks how a command line turns into a run mode with its values, or into a refusal with a text
 * that says why. The tests build raw byte arguments, pass them through one helper to the parser
 * and inspect the result it returns; the files they name, such as k.tvk, are not created here.
 * Larger sets of cases sit in tables, where one row is one command line with the outcome expected
 * of it. The translators installed on the application object are the one thing that could outlast
 * a test, so the test that installs them also removes them before it checks the texts.
 */
#include "app/cli/command_line.h"

#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <QTranslator>
#include <cstdio>

#include "app/shared/translations.h"

namespace quindra {

class CommandLineTest : public QObject {
  Q_OBJECT

 private:
  // Puts a program name in front, as in argv, so the tests list just what follows it. An empty
  // list therefore still gives the parser one element.
  static CommandLine Parse(const QByteArrayList& arguments) {
    return ParseCommandLine(QByteArrayList{"quindra"} + arguments);
  }

 private slots:
  // One parse chooses the mode; an option that belongs to no other mode is refused rather than
  // passed over, and Qt's own options are left to the application object.
  void choosesTheMode_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    // Kept as an int, so the column needs no metatype for RunMode; a failed comparison then prints
    // the number of the mode.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("calendar");  // the window's first argument, or the file
    QTest::addColumn<QString>("output");    // empty: standard output
    QTest::addColumn<QDate>("today");       // invalid: none given

    // The values are streamed in the order of the addColumn calls above and must stay in it. The
    // defaults matter for refused rows: they state that a refused line carries no calendar file,
    // output file or day, even when the arguments named them.
    const auto row = [](const char* name, QByteArrayList arguments, RunMode mode,
                        const char* calendar = "", const char* output = "", QDate today = QDate()) {
      QTest::newRow(name) << arguments << int(mode) << QString::fromUtf8(calendar)
                          << QString::fromUtf8(output) << today;
    };
    row("nothing", {}, RunMode::kWindow);
    row("a calendar", {"k.tvk"}, RunMode::kWindow, "k.tvk");
    // Just the first argument is compared, so this row does not say what becomes of l.tvk.
    row("further arguments", {"k.tvk", "l.tvk"}, RunMode::kWindow, "k.tvk");
    // Both the option and its value have to be gone from the window's arguments; otherwise
    // "offscreen" or "-platform" would come first and be taken for the calendar.
    row("Qt's platform", {"-platform", "offscreen", "k.tvk"}, RunMode::kWindow, "k.tvk");
    row("Qt's session", {"-session", "1a2b", "k.tvk"}, RunMode::kWindow, "k.tvk");
    row("Qt's flag", {"-reverse", "k.tvk"}, RunMode::kWindow, "k.tvk");
    // After a bare -- everything is a plain argument, so a calendar may bear the name of an
    // option. Without the -- this would be a report with its value missing.
    row("an option's name after --", {"--", "--report"}, RunMode::kWindow, "--report");
    row("--output without --export", {"--output", "x.csv", "k.tvk"}, RunMode::kRefused);
    row("--today without a mode", {"--today", "2026-03-14", "k.tvk"}, RunMode::kRefused);
    row("unknown option", {"--bogus", "k.tvk"}, RunMode::kRefused);
    row("missing value", {"--report"}, RunMode::kRefused);
    row("report", {"--report", "k.tvk"}, RunMode::kReport, "k.tvk");
    // Options may follow the calendar's name. This table has no column for --json: the row shows
    // that it is accepted here, not that it is recorded.
    row("forecast", {"--forecast", "k.tvk", "--json", "--today", "2026-12-16"},
        RunMode::kForecast, "k.tvk", "", QDate(2026, 12, 16));
    row("--json without --forecast", {"--report", "k.tvk", "--json"}, RunMode::kRefused);
    row("forecast and report", {"--forecast", "k.tvk", "--report", "k.tvk"}, RunMode::kRefused);
    row("forecast with --into", {"--forecast", "k.tvk", "--into", "l.tvk"}, RunMode::kRefused);
    row("forecast with an argument", {"--forecast", "k.tvk", "l.tvk"}, RunMode::kRefused);
    // A value may be joined to its option with = or follow as the next argument; both forms must
    // give the same calendar name.
    row("report for a day", {"--report=k.tvk", "--today", "2026-03-14"}, RunMode::kReport, "k.tvk",
        "", QDate(2026, 3, 14));
    // A day that does not exist refuses the whole line. It is not dropped, which would leave the
    // report to be made as if no day had been given.
    row("report, no such day", {"--report", "k.tvk", "--today", "2026-13-40"}, RunMode::kRefused);
    row("report with --output", {"--report", "k.tvk", "--output", "x"}, RunMode::kRefused);
    row("report and export", {"--report", "k.tvk", "--export", "csv", "k.tvk"}, RunMode::kRefused);
    row("report with a stray argument", {"--report", "k.tvk", "extra"}, RunMode::kRefused);
    row("export of two calendars", {"--export", "csv", "k.tvk", "l.tvk"}, RunMode::kRefused);
    row("export", {"--export", "csv", "k.tvk"}, RunMode::kExport, "k.tvk");
    // A lone - means standard output, so the expected output is empty, just as when --output is
    // left out.
    row("export to -", {"--export", "ics", "k.tvk", "--output", "-"}, RunMode::kExport, "k.tvk");
    row("export to a file",
        {"--export", "pdf", "k.tvk", "--output", "k.pdf", "--today", "2026-03-14"},
        RunMode::kExport, "k.tvk", "k.pdf", QDate(2026, 3, 14));
    // A PDF needs a named file: leaving out --output and giving - are both refused, though either
    // one is accepted for the text formats.
    row("PDF without a file", {"--export", "pdf", "k.tvk"}, RunMode::kRefused);
    row("PDF to -", {"--export", "pdf", "k.tvk", "--output", "-"}, RunMode::kRefused);
    row("unknown format", {"--export", "xml", "k.tvk"}, RunMode::kRefused);
    row("export without a calendar", {"--export", "csv"}, RunMode::kRefused);
    // This is a real day, but not written as year-month-day, so it is refused like an impossible
    // one.
    row("export, no such day", {"--export", "csv", "k.tvk", "--today", "14.3.2026"},
        RunMode::kRefused);
    row("discreet iCalendar", {"--export", "ics", "k.tvk", "--discreet"}, RunMode::kExport,
        "k.tvk");
    row("discreet CSV", {"--export", "csv", "k.tvk", "--discreet"}, RunMode::kRefused);
    row("discreet PDF", {"--export", "pdf", "k.tvk", "--output", "k.pdf", "--discreet"},
        RunMode::kRefused);
    row("discreet report", {"--report", "k.tvk", "--discreet"}, RunMode::kRefused);
    row("discreet window", {"--discreet", "k.tvk"}, RunMode::kRefused);
    row("import", {"--import", "a.zip", "--into", "k.tvk"}, RunMode::kImport, "k.tvk");
    // The order of the options is free: --into comes first here and --import last. The calendar of
    // an import is the file named by --into, while the source is kept in a field of its own.
    row("import for a day", {"--into=k.tvk", "--today", "2026-03-14", "--import", "a.csv"},
        RunMode::kImport, "k.tvk", "", QDate(2026, 3, 14));
    row("import without --into", {"--import", "a.csv"}, RunMode::kRefused);
    row("--into without --import", {"--into", "k.tvk"}, RunMode::kRefused);
    row("--from with a report", {"--report", "k.tvk", "--from", "clue"}, RunMode::kRefused);
    row("import and export", {"--import", "a.csv", "--into", "k.tvk", "--export", "csv"},
        RunMode::kRefused);
    row("import with an argument", {"--import", "a.csv", "--into", "k.tvk", "l.tvk"},
        RunMode::kRefused);
    // Locking and unlocking differ in their output: --encrypt must name a file and refuses -,
    // while --decrypt falls back to standard output and takes - for it.
    row("encrypt", {"--encrypt", "k.tvk", "--output", "k.tvkz"}, RunMode::kEncrypt, "k.tvk",
        "k.tvkz");
    row("encrypt without --output", {"--encrypt", "k.tvk"}, RunMode::kRefused);
    row("encrypt to -", {"--encrypt", "k.tvk", "--output", "-"}, RunMode::kRefused);
    row("decrypt to standard output", {"--decrypt", "k.tvkz"}, RunMode::kDecrypt, "k.tvkz");
    row("decrypt to -", {"--decrypt", "k.tvkz", "--output", "-"}, RunMode::kDecrypt, "k.tvkz");
    row("decrypt to a file", {"--decrypt=k.tvkz", "--output=k.tvk"}, RunMode::kDecrypt, "k.tvkz",
        "k.tvk");
    row("encrypt and decrypt", {"--encrypt", "k.tvk", "--decrypt", "l.tvkz", "--output", "o"},
        RunMode::kRefused);
    row("decrypt and report", {"--decrypt", "k.tvkz", "--report", "k.tvkz"}, RunMode::kRefused);
    row("encrypt and export", {"--encrypt", "k.tvk", "--export", "csv", "--output", "o"},
        RunMode::kRefused);
    row("import and encrypt", {"--import", "a.csv", "--into", "k.tvk", "--encrypt", "k.tvk"},
        RunMode::kRefused);
    row("encrypt with an argument", {"--encrypt", "k.tvk", "--output", "o", "l.tvk"},
        RunMode::kRefused);
    // Neither --encrypt nor --decrypt works with a day, so --today is refused here although
    // report, forecast, export and import accept it.
    row("decrypt for a day", {"--decrypt", "k.tvkz", "--today", "2026-03-14"}, RunMode::kRefused);
    row("discreet decrypt", {"--decrypt", "k.tvkz", "--discreet"}, RunMode::kRefused);
    row("--from with encrypt", {"--encrypt", "k.tvk", "--output", "o", "--from", "clue"},
        RunMode::kRefused);
    row("password file for the window", {"--password-file", "p.txt", "k.tvk"}, RunMode::kRefused);
    row("help", {"--help"}, RunMode::kHelp);
    row("short help", {"-h", "k.tvk"}, RunMode::kHelp);
    row("help with Qt's options", {"--help-all"}, RunMode::kHelp);
    // Help wins over a mode that is complete in itself; without --help this line would be a
    // report.
    row("help over a mode", {"--report", "k.tvk", "--help"}, RunMode::kHelp);
    row("version", {"--version"}, RunMode::kVersion);
    row("short version", {"-v"}, RunMode::kVersion);
  }

  // Runs once for each row above. Checks that hold for all modes stand beside the one that depends
  // on where the mode keeps its calendar.
  void choosesTheMode() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(int, mode);
    QFETCH(QString, calendar);
    QFETCH(QString, output);
    QFETCH(QDate, today);
    const CommandLine line = Parse(arguments);
    QCOMPARE(int(line.Mode), mode);
    // A refusal text and the refused mode must come together: a refusal without a reason fails
    // here, and so does a reason left behind in a mode that runs.
    QCOMPARE(line.Refusal.isEmpty(), line.Mode != RunMode::kRefused);
    // For the window the calendar stays among the plain arguments, and value(0) gives an empty
    // string when there are none. The other modes have it in CalendarFile, which must be empty for
    // refusals, help and version.
    if (line.Mode == RunMode::kWindow)
      QCOMPARE(line.Arguments.value(0), calendar);
    else
      QCOMPARE(line.CalendarFile, calendar);
    // An absent value becomes an empty string, or an invalid date on the next line, to match the
    // column defaults. These two checks thus cannot tell an absent output from an empty one.
    QCOMPARE(line.OutputFile.value_or(QString()), output);
    QCOMPARE(line.Today.value_or(QDate()), today);
  }

  // Compares whole sentences, so a changed wording or a changed list of modes in a message must be
  // changed here too.
  void refusalsSayWhy() {
    QCOMPARE(Parse({"--output", "x.csv"}).Refusal,
             QStringLiteral("Možnost --output velja le za izvoz (--export), zaklepanje "
                            "(--encrypt) in odklepanje (--decrypt)."));
    QCOMPARE(Parse({"--password-file", "p.txt"}).Refusal,
             QStringLiteral("Možnost --password-file velja le za izvida (--report), izvoz "
                            "(--export), uvoz (--import), zaklepanje (--encrypt) in odklepanje "
                            "(--decrypt)."));
    QCOMPARE(Parse({"--encrypt", "k.tvk"}).Refusal,
             QStringLiteral("Zaklepanje (--encrypt) potrebuje --output DATOTEKA."));
    QCOMPARE(Parse({"--decrypt", "k.tvkz", "--export", "csv"}).Refusal,
             QStringLiteral("Možnosti --decrypt in --export ni mogoče zahtevati hkrati."));
    QCOMPARE(Parse({"--report", "k.tvk", "--today", "2026-13-40"}).Refusal,
             QStringLiteral("Neveljaven datum za --today: 2026-13-40 (pričakovan LLLL-MM-DD)."));
    // The name of the format is the letter x and an escape character. The message must show that
    // character as the four visible characters \x1B, so that a terminal does not act on it.
    QCOMPARE(Parse({"--export", "x\x1b", "k.tvk"}).Refusal,
             QStringLiteral("Neznana oblika izvoza »x\\x1B« (ics, csv ali pdf)."));
    // This sentence is Qt's own, and it is in English because no translator is installed while
    // this test runs.
    QCOMPARE(Parse({"--bogus"}).Refusal, QStringLiteral("quindra: Unknown option 'bogus'."));
  }

  void theImportsOptions() {
    const CommandLine line = Parse(
        {"--import", "a.zip", "--into", "k.tvk", "--from", "clue", "--zip-password-file", "p.txt"});
    QCOMPARE(line.ImportSource, QStringLiteral("a.zip"));
    QCOMPARE(line.ImportFormatName, std::optional<QString>(QStringLiteral("clue")));
    QCOMPARE(line.ZipPasswordFile, std::optional<QString>(QStringLiteral("p.txt")));
    // Without --from the format name has no value at all, which differs from an empty name.
    QVERIFY(!Parse({"--import", "a.zip", "--into", "k.tvk"}).ImportFormatName);
    QCOMPARE(Parse({"--zip-password-file", "p.txt", "k.tvk"}).Refusal,
             QStringLiteral("Možnost --zip-password-file velja le za uvoz (--import)."));
  }

  // Every mode that reads a calendar may read a locked one with the password from a file.
  void thePasswordFile_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::newRow("report") << QByteArrayList{"--report", "k.tvkz"};
    QTest::newRow("export") << QByteArrayList{"--export", "ics", "k.tvkz"};
    QTest::newRow("import") << QByteArrayList{"--import", "a.csv", "--into", "k.tvkz"};
    QTest::newRow("encrypt") << QByteArrayList{"--encrypt", "k.tvk", "--output", "k.tvkz"};
    QTest::newRow("decrypt") << QByteArrayList{"--decrypt", "k.tvkz"};
  }

  void thePasswordFile() {
    QFETCH(QByteArrayList, arguments);
    // Parsed first without the option, to show that the value found below comes from it and not
    // from a default.
    QVERIFY(!Parse(arguments).PasswordFile);
    const CommandLine line = Parse(arguments + QByteArrayList{"--password-file", "p.txt"});
    // Compared before the value, so that if the option is refused, the failure prints the reason.
    QCOMPARE(line.Refusal, QString());
    QCOMPARE(line.PasswordFile, std::optional<QString>(QStringLiteral("p.txt")));
  }

  void theExportsFormat() {
    QCOMPARE(Parse({"--export", "ics", "k.tvk"}).Format, ExportFormat::kIcalendar);
    QCOMPARE(Parse({"--export", "csv", "k.tvk"}).Format, ExportFormat::kCsv);
    QCOMPARE(Parse({"--export", "pdf", "k.tvk", "--output", "k.pdf"}).Format, ExportFormat::kPdf);
    // Here Qt's platform option is written with two dashes. It must be noticed in an export too,
    // and the next check shows that the flag stays false when nobody asked for a platform.
    QVERIFY(Parse({"--export", "pdf", "k.tvk", "--output", "k.pdf", "--platform", "xcb"})
                .PlatformAsked);
    QVERIFY(!Parse({"--export", "pdf", "k.tvk", "--output", "k.pdf"}).PlatformAsked);
    QVERIFY(Parse({"--export", "ics", "k.tvk", "--discreet"}).Discreet);
    QVERIFY(!Parse({"--export", "ics", "k.tvk"}).Discreet);
    QCOMPARE(Parse({"--export", "csv", "k.tvk", "--discreet"}).Refusal,
             QStringLiteral("Možnost --discreet velja le za izvoz v iCalendar (--export ics)."));
  }

  // Qt's own words of the help and of its parse errors come from the program's catalogue.
  void helpAndErrorsSpeakSlovenian() {
    // The locale is given outright, so the result does not depend on the language of the machine.
    // The parses and the help text must come after this call, because Qt's words are translated at
    // the moment a text is made.
    InstallTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("sl_SI")));
    const CommandLine bogus = Parse({"--bogus"});
    const CommandLine missing = Parse({"--report"});
    QTemporaryFile file;
    QVERIFY(file.open());
    // A second handle on the same file, since the help is printed to a C stream. It has to be
    // closed before readAll below, or text still in the stream's buffer would be missing; the
    // first handle has read nothing yet and so starts at the beginning.
    std::FILE* out = std::fopen(QFile::encodeName(file.fileName()).constData(), "w");
    QVERIFY(out != nullptr);
    QCOMPARE(PrintHelpOrVersion(RunMode::kHelp, out), 0);
    std::fclose(out);
    const QString help = QString::fromUtf8(file.readAll());
    // Deleting a translator also removes it from the application. This comes before the checks on
    // the texts because a failed check returns at once, and the translators would then stay for
    // the tests that follow. The search finds just those that are children of the application
    // object.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
      delete translator;

    QCOMPARE(bogus.Refusal, QStringLiteral("quindra: Neznana možnost »bogus«."));
    QCOMPARE(missing.Refusal, QStringLiteral("quindra: Za »--report« manjka vrednost."));
    QVERIFY2(help.startsWith(QStringLiteral("Uporaba: ")), qPrintable(help));
    QVERIFY(help.contains(QStringLiteral("Možnosti:")));
    QVERIFY(help.contains(QStringLiteral("--discreet")));
    // Option names aside, not one of the words Qt writes in English.
    const QStringList english = {"usage",   "options", "option",      "arguments",   "displays",
                                 "help",    "version", "information", "commandline", "unknown",
                                 "missing", "value",   "including",   "calendar"};
    QString words = help;
    // Drops a dash at the start or after white space together with the name behind it: --help-all
    // vanishes whole, where splitting alone would leave "help" and fail the check below.
    words.remove(QRegularExpression(QStringLiteral("(^|\\s)-[-\\w]+")));
    // Without the Unicode option \W also matches letters such as ž, so "Možnosti" falls into "Mo"
    // and "nosti". Each piece is compared whole and in lower case, so an English word inside a
    // longer one is not reported.
    for (const QString& word :
         words.split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts))
      QVERIFY2(!english.contains(word.toLower()), qPrintable(word));
  }

  // A name whose bytes the system's encoding cannot hold is refused instead of opening or
  // creating a file of another name.
  void unrepresentableCalendarName_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("refused");
    QTest::newRow("none") << QByteArrayList{} << false;
    QTest::newRow("plain") << QByteArrayList{"/tmp/k.tvk"} << false;
    QTest::newRow("UTF-8") << QByteArrayList{"/tmp/koledar\xc4\x8d.tvk"} << false;
    // In UTF-8 the byte E8 opens a sequence of three bytes, and the full stop after it cannot
    // continue one. The row above holds the same letter č as the valid pair C4 8D.
    QTest::newRow("Latin-2 byte") << QByteArrayList{"/tmp/koledar\xe8.tvk"} << true;
    QTest::newRow("after an option") << QByteArrayList{"--", "k\xff.tvk"} << true;
  }

  void unrepresentableCalendarName() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, refused);
    const CommandLine line = Parse(arguments);
    // The mode stays that of the window even for a bad name: the name is handed over in a field of
    // its own instead of turning the line into a refusal, unlike in the modes without a window.
    QCOMPARE(int(line.Mode), int(RunMode::kWindow));
    const std::optional<QString>& name = line.UnrepresentableCalendar;
    QCOMPARE(name.has_value(), refused);
    // Just the readable ending is checked; how the bad byte appears in the name is left open.
    if (refused) QVERIFY(name->contains(QStringLiteral(".tvk")));
  }

  // Without a window, a name whose bytes the system's encoding cannot hold is refused, its bytes
  // shown escaped, instead of reading or writing a file of another name.
  void unrepresentableNameRefusedWithoutAWindow_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QString>("shown");
    // The literal is split because "a" is a hexadecimal digit and would be read as part of the
    // escape \xbe. E8 cannot be decoded and is shown as \xE8, while the pair C5 BE is a valid ž
    // and must appear as that letter.
    QTest::newRow("--into") << QByteArrayList{"--import", "a.csv", "--into",
                                              "ko\xe8\xc5\xbe"
                                              "a.tvk"}
                            << QString::fromUtf8("»ko\\xE8\u017Ea.tvk«");
    // With the value joined by =, the whole argument is shown, option name included. The byte 01
    // is valid in UTF-8 but is a control character, so it is escaped as well as FF.
    QTest::newRow("--output=") << QByteArrayList{"--decrypt", "k.tvkz", "--output=k\x01\xff.tvk"}
                               << QString::fromUtf8("»--output=k\\x01\\xFF.tvk«");
    QTest::newRow("the source") << QByteArrayList{"--import", "\xe8.csv", "--into", "k.tvk"}
                                << QString::fromUtf8("»\\xE8.csv«");
    QTest::newRow("the report") << QByteArrayList{"--report", "k\xe8.tvk"}
                                << QString::fromUtf8("»k\\xE8.tvk«");
  }

  void unrepresentableNameRefusedWithoutAWindow() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, shown);
    const CommandLine line = Parse(arguments);
    QCOMPARE(int(line.Mode), int(RunMode::kRefused));
    // Looks for the quoted name alone, so the rest of the sentence may change without touching
    // this table.
    QVERIFY2(line.Refusal.contains(shown), qPrintable(line.Refusal));
  }
};

}  // namespace quindra

// A core application is enough, so the test needs no display: window mode is parsed but no window
// is opened. The application object must exist all the same, since the translation test
// dereferences it.
QTEST_GUILESS_MAIN(quindra::CommandLineTest)
#include "command_line_test.moc"
