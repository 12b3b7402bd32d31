/*
 * Turns the raw arguments into one CommandLine that says which mode to run and with what, and
 * prints the help and the version. ParseCommandLine decodes the arguments, lets a
 * QCommandLineParser split them and passes the result to ModeOf, which picks a mode's function;
 * that function checks the combination and fills in the fields its mode needs. A refusal is
 * returned as a CommandLine of mode kRefused with its message, so nothing here prints an error or
 * exits. The raw bytes travel beside the decoded text, because decoding can lose what a file name
 * really was. DescribeCommandLine is shared by parsing and help, so both know the same options of
 * the program.
 */
#include "app/cli/command_line.h"

#include <QCoreApplication>
#include <QFile>

#include "app/cli/console.h"
#include "storage/settings_file.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

// Qt's own options, which the application object takes from the arguments itself (a session
// manager restarts the program with -session). Known here, so that their values are never
// taken for a calendar; hidden from the help.
constexpr const char* kQtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                               "platformtheme",   "plugin",
                                               "qwindowgeometry", "geometry",
                                               "qwindowtitle",    "title",
                                               "qwindowicon",     "icon",
                                               "display",         "name",
                                               "session",         "style",
                                               "stylesheet",      "qmljsdebugger"};
// These take no value, so in "-reverse a.tvk" the second word stays a positional argument and
// still names the calendar.
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The messages contain letters outside ASCII, so the literals are decoded explicitly as UTF-8.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Called for parsing only. PrintHelpOrVersion builds its parser without these options.
void AddQtOptions(QCommandLineParser& parser) {
  for (const char* name : kQtOptionsWithValue) {
    // The third argument, a value name, is what makes the parser expect a value. Without it,
    // "fusion" in "-style fusion" would be left over as a positional argument and be opened as a
    // calendar.
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlags) {
    QCommandLineOption option(QString::fromLatin1(name), QString());
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// Starts from a fresh CommandLine, so a refusal carries no fields that a mode had already filled
// in. The message must be ready to show: callers pass what the user typed through VisibleText or
// EscapedBytes first.
CommandLine Refused(const QString& why) {
  CommandLine line;
  line.Mode = RunMode::kRefused;
  line.Refusal = why;
  return line;
}

CommandLine OfMode(RunMode mode) {
  CommandLine line;
  line.Mode = mode;
  return line;
}

// The argument with every byte that is no part of a valid UTF-8 sequence written as \xHH, and
// control characters escaped, so that a message shows exactly what was given.
QString EscapedBytes(const QByteArray& bytes) {
  QString text;
  qsizetype at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    // The lead byte gives the length a sequence should have: 0x61 gives 1, 0xC4 gives 2, 0xE2
    // gives 3, 0xF0 gives 4. Continuation bytes (0x80 to 0xBF) also come out as 2, which does no
    // harm because the test below rejects every lead from 0x80 to 0xC1.
    const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Near the end mid() returns fewer bytes than asked for, so a sequence cut short is tested as
    // it stands and fails as incomplete.
    const QByteArray sequence = bytes.mid(at, length);
    if (lead < 0x80 || (lead >= 0xC2 && NameSurvivesEncoding(sequence))) {
      text += VisibleText(QString::fromUtf8(sequence));
      at += sequence.size();
    } else {
      // Only bytes from 0x80 up get here, so the number has two hexadecimal digits: the bytes 61
      // FF 62 become a\xFFb.
      text += QStringLiteral("\\x") +
              QString::number(lead, 16).toUpper().rightJustified(2, QLatin1Char('0'));
      // Only the bad byte is skipped, not the length its lead promised, so valid text right after
      // it is kept: E2 61 gives \xE2a.
      ++at;
    }
  }
  return text;
}

// The visible form of the raw argument that gave `name`, when its bytes do not survive the
// system's encoding.
std::optional<QString> UnrepresentableName(const QString& name, const QByteArrayList& arguments) {
  // The parser returns decoded text only, so the raw argument is found again by decoding each one
  // and comparing. This relies on ParseCommandLine using the same QFile::decodeName. mid(1) leaves
  // out the program's own name. Different bytes can decode to the same text; the first match that
  // does not survive is the one shown.
  for (const QByteArray& argument : arguments.mid(1)) {
    if (QFile::decodeName(argument) != name || NameSurvivesEncoding(argument)) continue;
    return EscapedBytes(argument);
  }
  return std::nullopt;
}

// A mode without a window reads and writes the files it is given by name; a name the system's
// encoding cannot hold would be turned into another one (U+FFFD in place of the byte).
std::optional<QString> UnrepresentableArgumentRefusal(const QByteArrayList& arguments) {
  // Checks every argument after the program's name, options and their values included, so a bad
  // byte in "--output=..." is caught as well. The first one found is reported.
  for (const QByteArray& argument : arguments.mid(1)) {
    if (NameSurvivesEncoding(argument)) continue;
    return Text(
               "Argument »%1« ni veljaven v kodiranju sistema (UTF-8); program bi bral ali "
               "pisal datoteko z drugim imenom. Datoteko preimenuj.")
        .arg(EscapedBytes(argument));
  }
  return std::nullopt;
}

// Takes --today, or refuses the command line when it names no date.
void TakeToday(const QCommandLineParser& parser, CommandLine& line) {
  // Without the option Today stays empty, and TodayOf takes the current date when the mode runs.
  if (!parser.isSet(QStringLiteral("today"))) return;
  const QString value = parser.value(QStringLiteral("today"));
  // A well-formed text can still name no day: 2023-02-29 gives an invalid date and is refused.
  const QDate today = QDate::fromString(value, Qt::ISODate);
  if (!today.isValid()) {
    // Replaces the whole line, its mode included, so the callers do this as their last step and
    // return the line at once. A field set afterwards would end up in a refusal.
    line = Refused(
        Text("Neveljaven datum za --today: %1 (pričakovan LLLL-MM-DD).").arg(VisibleText(value)));
    return;
  }
  line.Today = today;
}

// These three refusals are named because several modes give them; a refusal used in one place is
// written there.
const QString kDiscreetOnlyForIcalendar =
    QStringLiteral("Možnost --discreet velja le za izvoz v iCalendar (--export ics).");
const QString kOutputRefusal = QStringLiteral(
    "Možnost --output velja le za izvoz (--export), zaklepanje (--encrypt) in odklepanje "
    "(--decrypt).");
const QString kTodayRefusal = QStringLiteral(
    "Možnost --today velja le za izvida (--report), izvoz (--export) in uvoz (--import).");

// Takes the file of a locked calendar's password, which every mode without a window reads.
void TakePasswordFile(const QCommandLineParser& parser, CommandLine& line) {
  // Whether the option was given decides, not whether its value is empty, so an absent
  // PasswordFile means that no file was named.
  if (parser.isSet(QStringLiteral("password-file")))
    line.PasswordFile = parser.value(QStringLiteral("password-file"));
}

// The import's own options, refused in every other mode.
constexpr const char* kImportOptions[] = {"into", "from", "zip-password-file"};

// Gives the refusal for the first of the options that is set, in the order of the array: with both
// --from and --into, the message names --into.
std::optional<QString> ImportOptionRefusal(const QCommandLineParser& parser) {
  for (const char* name : kImportOptions) {
    if (parser.isSet(QString::fromLatin1(name)))
      return Text("Možnost --%1 velja le za uvoz (--import).").arg(QString::fromLatin1(name));
  }
  return std::nullopt;
}

// The mode left when no option asks for another. ModeOf has already refused --json and the
// import's options, so only the remaining ones are checked here. Further positional arguments are
// kept in Arguments and not refused.
CommandLine WindowMode(const QCommandLineParser& parser, const QByteArrayList& arguments) {
  if (parser.isSet(QStringLiteral("discreet"))) return Refused(kDiscreetOnlyForIcalendar);
  if (parser.isSet(QStringLiteral("output"))) return Refused(kOutputRefusal);
  if (parser.isSet(QStringLiteral("today"))) return Refused(kTodayRefusal);
  if (parser.isSet(QStringLiteral("password-file"))) {
    return Refused(
        Text("Možnost --password-file velja le za izvida (--report), izvoz (--export), uvoz "
             "(--import), zaklepanje (--encrypt) in odklepanje (--decrypt)."));
  }
  CommandLine line;
  line.Arguments = parser.positionalArguments();
  // A name that does not survive is recorded and not refused here, and ParseCommandLine leaves its
  // own check of the arguments out for the window. Whoever opens the calendar has to look at this
  // field first.
  if (!line.Arguments.isEmpty())
    line.UnrepresentableCalendar = UnrepresentableName(line.Arguments.first(), arguments);
  return line;
}

// ModeOf comes here after every other mode's option was found unset, so no clash of modes has to
// be checked. The calendar is the value of --report itself, which leaves no meaning for a
// positional argument.
CommandLine ReportMode(const QCommandLineParser& parser) {
  if (parser.isSet(QStringLiteral("discreet"))) return Refused(kDiscreetOnlyForIcalendar);
  if (parser.isSet(QStringLiteral("output"))) return Refused(kOutputRefusal);
  if (!parser.positionalArguments().isEmpty()) {
    return Refused(Text("Izvid (--report) ne sprejme argumenta »%1«; koledar poda --report.")
                       .arg(VisibleText(parser.positionalArguments().first())));
  }
  CommandLine line = OfMode(RunMode::kReport);
  line.CalendarFile = parser.value(QStringLiteral("report"));
  TakePasswordFile(parser, line);
  TakeToday(parser, line);
  return line;
}

// --forecast: the next first day's windows and her track record, in words or as JSON.
CommandLine ForecastMode(const QCommandLineParser& parser) {
  // ModeOf tries --forecast before the other modes, so this is the one place where a clash with
  // any of them is noticed.
  for (const char* other : {"report", "export", "import", "encrypt", "decrypt"}) {
    if (parser.isSet(QString::fromLatin1(other))) {
      return Refused(Text("Možnosti --forecast in --%1 ni mogoče zahtevati hkrati.")
                         .arg(QString::fromLatin1(other)));
    }
  }
  // ModeOf's own check of these options comes after its forecast branch, so it has to be repeated
  // here.
  if (const std::optional<QString> refusal = ImportOptionRefusal(parser)) return Refused(*refusal);
  if (parser.isSet(QStringLiteral("discreet"))) return Refused(kDiscreetOnlyForIcalendar);
  if (parser.isSet(QStringLiteral("output"))) return Refused(kOutputRefusal);
  if (!parser.positionalArguments().isEmpty()) {
    return Refused(Text("Napoved (--forecast) ne sprejme argumenta »%1«.")
                       .arg(VisibleText(parser.positionalArguments().first())));
  }
  CommandLine line = OfMode(RunMode::kForecast);
  line.CalendarFile = parser.value(QStringLiteral("forecast"));
  line.Json = parser.isSet(QStringLiteral("json"));
  TakePasswordFile(parser, line);
  TakeToday(parser, line);
  return line;
}

// Unlike the other modes without a window, the option's value is the format and the calendar is
// the positional argument, exactly one. Of the other modes only --report can still be set here,
// since ModeOf has already branched off for the rest.
CommandLine ExportMode(const QCommandLineParser& parser) {
  if (parser.isSet(QStringLiteral("report")))
    return Refused(Text("Izvida (--report) in izvoza (--export) ni mogoče zahtevati hkrati."));
  const QString format_name = parser.value(QStringLiteral("export"));
  // Looked up before anything else is checked, because both --discreet and the need for an output
  // file depend on the format.
  const std::optional<ExportFormat> format = ExportFormatNamed(format_name);
  if (!format) {
    return Refused(
        Text("Neznana oblika izvoza »%1« (ics, csv ali pdf).").arg(VisibleText(format_name)));
  }
  const bool discreet = parser.isSet(QStringLiteral("discreet"));
  if (discreet && *format != ExportFormat::kIcalendar) return Refused(kDiscreetOnlyForIcalendar);
  if (parser.positionalArguments().isEmpty())
    return Refused(Text("Manjka koledar (.tvk), ki naj se izvozi."));
  if (parser.positionalArguments().size() > 1) {
    return Refused(Text("Izvoz sprejme en sam koledar; argument »%1« je odveč.")
                       .arg(VisibleText(parser.positionalArguments().at(1))));
  }
  CommandLine line = OfMode(RunMode::kExport);
  line.Format = *format;
  line.Discreet = discreet;
  line.CalendarFile = parser.positionalArguments().first();
  // "-", as in most command-line tools, is standard output.
  const QString output = parser.value(QStringLiteral("output"));
  // Both a missing --output and "--output -" leave OutputFile empty, which stands for standard
  // output.
  if (parser.isSet(QStringLiteral("output")) && output != QLatin1String("-"))
    line.OutputFile = output;
  // Has to follow the step above: it tests OutputFile and not the option, so "--export pdf
  // --output -" is refused just like a PDF without --output.
  if (line.Format == ExportFormat::kPdf && !line.OutputFile)
    return Refused(Text("Izvoz v PDF potrebuje --output DATOTEKA."));
  TakePasswordFile(parser, line);
  TakeToday(parser, line);
  return line;
}

// Tried before locking, unlocking, export and report, so clashes with all four are refused here.
// Two files are involved: --import names the source and --into the calendar that receives it, so a
// positional argument would be ambiguous and is refused.
CommandLine ImportMode(const QCommandLineParser& parser) {
  if (parser.isSet(QStringLiteral("report")) || parser.isSet(QStringLiteral("export")))
    return Refused(Text("Uvoza (--import) ni mogoče zahtevati hkrati z izvidom ali izvozom."));
  if (parser.isSet(QStringLiteral("encrypt")) || parser.isSet(QStringLiteral("decrypt"))) {
    return Refused(
        Text("Uvoza (--import) ni mogoče zahtevati hkrati z zaklepanjem ali odklepanjem."));
  }
  if (parser.isSet(QStringLiteral("output"))) return Refused(kOutputRefusal);
  if (!parser.isSet(QStringLiteral("into")))
    return Refused(Text("Manjka koledar (.tvk), v katerega naj se uvozi: --into DATOTEKA."));
  if (!parser.positionalArguments().isEmpty()) {
    return Refused(Text("Uvoz ne sprejme argumenta »%1«; koledar poda --into.")
                       .arg(VisibleText(parser.positionalArguments().first())));
  }
  CommandLine line = OfMode(RunMode::kImport);
  line.ImportSource = parser.value(QStringLiteral("import"));
  line.CalendarFile = parser.value(QStringLiteral("into"));
  // Left empty when --from is absent, so that a forced format can be told from one still to be
  // recognised. The name is passed on as typed.
  if (parser.isSet(QStringLiteral("from")))
    line.ImportFormatName = parser.value(QStringLiteral("from"));
  if (parser.isSet(QStringLiteral("zip-password-file")))
    line.ZipPasswordFile = parser.value(QStringLiteral("zip-password-file"));
  TakePasswordFile(parser, line);
  TakeToday(parser, line);
  return line;
}

// --encrypt and --decrypt: a calendar locked with a password, or opened, into --output.
CommandLine ConversionMode(const QCommandLineParser& parser, RunMode mode) {
  // One function serves both directions; the name of the option is kept in a variable because it
  // is also the key for its value and goes into the messages.
  const bool encrypt = mode == RunMode::kEncrypt;
  const QString option = QString::fromLatin1(encrypt ? "encrypt" : "decrypt");
  // The option's own name is skipped in the loop. With both --encrypt and --decrypt, ModeOf comes
  // here with kEncrypt, and the loop then finds "decrypt" and refuses. --import and --forecast are
  // absent from the list because ModeOf handles them earlier.
  for (const char* other : {"encrypt", "decrypt", "report", "export"}) {
    if (QString::fromLatin1(other) != option && parser.isSet(QString::fromLatin1(other))) {
      return Refused(Text("Možnosti --%1 in --%2 ni mogoče zahtevati hkrati.")
                         .arg(option, QString::fromLatin1(other)));
    }
  }
  if (parser.isSet(QStringLiteral("discreet"))) return Refused(kDiscreetOnlyForIcalendar);
  if (parser.isSet(QStringLiteral("today"))) return Refused(kTodayRefusal);
  if (!parser.positionalArguments().isEmpty()) {
    return Refused(Text("Možnost --%1 ne sprejme argumenta »%2«; izhod poda --output.")
                       .arg(option, VisibleText(parser.positionalArguments().first())));
  }
  CommandLine line = OfMode(mode);
  line.CalendarFile = parser.value(option);
  const QString output = parser.value(QStringLiteral("output"));
  // As in the export, "-" counts as no file. Unlocking then writes to standard output, while
  // locking is refused just below.
  if (parser.isSet(QStringLiteral("output")) && output != QLatin1String("-"))
    line.OutputFile = output;
  // A locked calendar is no text for a terminal or a pipe.
  if (encrypt && !line.OutputFile)
    return Refused(Text("Zaklepanje (--encrypt) potrebuje --output DATOTEKA."));
  TakePasswordFile(parser, line);
  return line;
}

// The mode the options ask for; the import's own options only with --import.
CommandLine ModeOf(const QCommandLineParser& parser, const QByteArrayList& arguments) {
  // The order matters: each function checks only for clashes with modes that come later here, so
  // moving a branch means revisiting those checks. For example, "--encrypt a.tvk --report b.tvk"
  // reaches ConversionMode, which refuses it; ReportMode would not notice --encrypt.
  if (parser.isSet(QStringLiteral("forecast"))) return ForecastMode(parser);
  // Past the forecast branch --json has no meaning, so one check here covers all the remaining
  // modes.
  if (parser.isSet(QStringLiteral("json")))
    return Refused(Text("Možnost --json velja le za napoved (--forecast)."));
  if (parser.isSet(QStringLiteral("import"))) return ImportMode(parser);
  // Stands after the import branch, which accepts these options, and before the modes that do not.
  // "--export csv --from drip" is refused here.
  if (const std::optional<QString> refusal = ImportOptionRefusal(parser)) return Refused(*refusal);
  if (parser.isSet(QStringLiteral("encrypt"))) return ConversionMode(parser, RunMode::kEncrypt);
  if (parser.isSet(QStringLiteral("decrypt"))) return ConversionMode(parser, RunMode::kDecrypt);
  if (parser.isSet(QStringLiteral("export"))) return ExportMode(parser);
  if (parser.isSet(QStringLiteral("report"))) return ReportMode(parser);
  return WindowMode(parser, arguments);
}

}  // namespace

// An option given a third text, its value name, takes a value; --json and --discreet have none and
// are plain flags. A new option also needs handling in ModeOf or in a mode's function, and a
// refusal in the modes it does not fit, since the parser itself accepts any combination.
void DescribeCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Koledar menstrualnega ciklusa z napovedmi in poročiloma."));
  // Also defines --help-all, which ParseCommandLine treats like --help.
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({QStringLiteral("report"),
                    QStringLiteral("Izpiše obe poročili za koledar DATOTEKA, brez okna."),
                    QStringLiteral("DATOTEKA")});
  parser.addOption({QStringLiteral("forecast"),
                    QStringLiteral("Izpiše, kdaj je pričakovana naslednja menstruacija z 80- in "
                                   "90-odstotnim razponom, in natančnost dosedanjih napovedi za "
                                   "koledar DATOTEKA, brez okna."),
                    QStringLiteral("DATOTEKA")});
  parser.addOption({QStringLiteral("json"),
                    QStringLiteral("Napoved (--forecast) kot en predmet JSON.")});
  parser.addOption({QStringLiteral("today"),
                    QStringLiteral("Datum, ki naj velja za današnjega (za poročili, izvoz in "
                                   "uvoz), v obliki LLLL-MM-DD."),
                    QStringLiteral("LLLL-MM-DD")});
  parser.addOption({QStringLiteral("export"),
                    QStringLiteral("Izvozi koledar v obliki OBLIKA: ics (koledar z opomniki), "
                                   "csv (preglednica) ali pdf (list za zdravnika), brez okna."),
                    QStringLiteral("OBLIKA")});
  parser.addOption(
      {QStringLiteral("output"),
       QStringLiteral("Datoteka za izvoz, zaklenjeni ali odklenjeni koledar (brez nje ali z - "
                      "gredo ics, csv in odklenjeni koledar na standardni izhod; pdf in "
                      "zaklenjeni koledar jo potrebujeta)."),
       QStringLiteral("IZHOD")});
  parser.addOption({QStringLiteral("discreet"),
                    QStringLiteral("Pri izvozu ics dobijo vsi dogodki nevtralen naslov "
                                   "»Opomnik«, za koledar v telefonu, ki ga vidijo tudi drugi.")});
  parser.addOption(
      {QStringLiteral("import"),
       QStringLiteral("Uvozi zgodovino iz datoteke VIR (drip, Clue, Flo, Periodical, "
                      "Apple Health, CSV iz Quindre ali seznam datumov; tudi v gzip ali "
                      "ZIP) v koledar, ki ga poda --into, brez okna."),
       QStringLiteral("VIR")});
  parser.addOption({QStringLiteral("into"),
                    QStringLiteral("Koledar (.tvk), v katerega gre uvoz; če ga ni, se ustvari."),
                    QStringLiteral("DATOTEKA")});
  parser.addOption({QStringLiteral("from"),
                    QStringLiteral("Oblika vira za uvoz, če naj se ne prepozna sama: drip, clue, "
                                   "flo, periodical, apple, quindra-csv ali dates."),
                    QStringLiteral("OBLIKA")});
  parser.addOption({QStringLiteral("zip-password-file"),
                    QStringLiteral("Datoteka, katere prva vrstica je geslo ZIP-a, ki ga uvoz bere "
                                   "(brez nje ga uvoz vpraša v terminalu)."),
                    QStringLiteral("DATOTEKA")});
  parser.addOption({QStringLiteral("encrypt"),
                    QStringLiteral("Zaklene koledar DATOTEKA (.tvk) z geslom v datoteko, ki jo "
                                   "poda --output (.tvkz), brez okna."),
                    QStringLiteral("DATOTEKA")});
  parser.addOption({QStringLiteral("decrypt"),
                    QStringLiteral("Odklene koledar DATOTEKA (.tvkz), zaklenjen z geslom, v "
                                   "navaden koledar (.tvk), brez okna."),
                    QStringLiteral("DATOTEKA")});
  parser.addOption(
      {QStringLiteral("password-file"),
       QStringLiteral("Datoteka, katere prva vrstica je geslo zaklenjenega koledarja (za "
                      "--report, --export, --import, --encrypt in --decrypt; brez nje program "
                      "geslo vpraša v terminalu)."),
       QStringLiteral("DATOTEKA")});
  // Used for the help text only: the parser does not limit the positional arguments, so each mode
  // counts them itself.
  parser.addPositionalArgument(QStringLiteral("koledar"),
                               QStringLiteral("Koledar (.tvk), ki naj se odpre."),
                               QStringLiteral("[koledar]"));
}

// Copies the bytes undecoded, so that the later checks can still see what decoding would have
// replaced.
QByteArrayList ArgumentsOf(int argc, char** argv) {
  QByteArrayList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QByteArray(argv[i]));
  return arguments;
}

// The steps go from the general to the particular: syntax, then version and help, then the mode
// with its own checks, and last the check of the raw bytes, which depends on the mode.
CommandLine ParseCommandLine(const QByteArrayList& arguments) {
  QStringList texts;
  for (const QByteArray& argument : arguments) texts.append(QFile::decodeName(argument));
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  AddQtOptions(parser);
  // Qt's options are written with one dash: -platform is one option, not eight.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // parse() only reports an unknown option or a missing value. process() would print and end the
  // program itself, which would bypass the CommandLine returned here.
  if (!parser.parse(texts)) return Refused(QStringLiteral("quindra: ") + parser.errorText());
  // Version and help come before the mode is worked out, so they are answered even beside options
  // that would be refused. With both, the version wins.
  if (parser.isSet(QStringLiteral("version"))) return OfMode(RunMode::kVersion);
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
    return OfMode(RunMode::kHelp);
  CommandLine line = ModeOf(parser, arguments);
  // A refused line keeps its first, more specific reason. The window is left out because
  // WindowMode records a bad name in UnrepresentableCalendar.
  if (line.Mode != RunMode::kWindow && line.Mode != RunMode::kRefused) {
    if (const std::optional<QString> refusal = UnrepresentableArgumentRefusal(arguments))
      return Refused(*refusal);
  }
  line.PlatformAsked = parser.isSet(QStringLiteral("platform"));
  return line;
}

// Any mode but kVersion prints the help. The parser is built anew, because the one used for
// parsing ended with ParseCommandLine.
int PrintHelpOrVersion(RunMode mode, std::FILE* out) {
  QString text;
  if (mode == RunMode::kVersion) {
    text = QCoreApplication::applicationName() + QLatin1Char(' ') +
           QCoreApplication::applicationVersion() + QLatin1Char('\n');
  } else {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    text = parser.helpText();
  }
  // A failed write, such as to a full disk, becomes the exit status.
  return WriteOutput(out, text.toStdString()) ? kExitOk : kExitFailure;
}

}  // namespace quindra
