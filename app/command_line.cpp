/*
 * Declares the program's options to Qt's parser and answers a few questions straight from the raw
 * arguments. The argv scans need no application object and start at index 1, past the program's
 * name. TodayOption works the other way round: it reads a parser that DescribeCommandLine has set
 * up and that has already parsed.
 */
#include "app/command_line.h"

#include <QCoreApplication>
#include <cstring>

#include "storage/settings_file.h"
#include "storage/visible_text.h"

namespace quindra {

void DescribeCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Koledar menstrualnega ciklusa z napovedmi in poročiloma."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({QStringLiteral("report"),
                    QStringLiteral("Izpiše obe poročili za koledar DATOTEKA, brez okna."),
                    QStringLiteral("DATOTEKA")});
  parser.addOption({QStringLiteral("today"),
                    QStringLiteral("Datum, ki naj velja za današnjega (za poročili in izvoz), v "
                                   "obliki LLLL-MM-DD."),
                    QStringLiteral("LLLL-MM-DD")});
  parser.addOption({QStringLiteral("export"),
                    QStringLiteral("Izvozi koledar v obliki OBLIKA: ics (koledar z opomniki), "
                                   "csv (preglednica) ali pdf (list za zdravnika), brez okna."),
                    QStringLiteral("OBLIKA")});
  parser.addOption({QStringLiteral("output"),
                    QStringLiteral("Datoteka za izvoz (brez nje gresta ics in csv na "
                                   "standardni izhod; pdf jo potrebuje)."),
                    QStringLiteral("IZHOD")});
  parser.addPositionalArgument(QStringLiteral("calendar"),
                               QStringLiteral("Koledar (.tvk), ki naj se odpre."),
                               QStringLiteral("[koledar]"));
}

bool WantsConsoleMode(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Everything after "--" is a file name, even one spelled like an option.
    if (std::strcmp(arg, "--") == 0) return false;
    // An option counts when it stands alone or is followed by "=": "--report=a.tvk" matches,
    // "--reports" does not. For the same reason "--help" does not cover "--help-all", which has
    // its own entry.
    for (const char* option : {"--report", "-h", "--help", "--help-all", "-v", "--version"}) {
      const std::size_t length = std::strlen(option);
      if (std::strncmp(arg, option, length) == 0 && (arg[length] == '\0' || arg[length] == '='))
        return true;
    }
  }
  return false;
}

std::optional<std::string> ExportFormatArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) break;
    // An --export with nothing after it gives an empty text, which stays distinct from nullopt, no
    // export asked for.
    if (std::strcmp(arg, "--export") == 0) return i + 1 < argc ? argv[i + 1] : "";
    if (std::strncmp(arg, "--export=", 9) == 0) return arg + 9;
  }
  return std::nullopt;
}

std::optional<QString> UnrepresentableCalendarArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // The window takes no option of its own; Qt has removed its own ones from argv.
    const QByteArray argument(argv[i]);
    if (argument.startsWith('-')) continue;
    if (NameSurvivesEncoding(argument)) return std::nullopt;
    // Bytes the encoding cannot represent appear as escapes such as %E8, so the name can still be
    // shown; the listed characters stay readable.
    return VisibleText(QString::fromLatin1(argument.toPercentEncoding("/._-+~ ")));
  }
  return std::nullopt;
}

std::optional<QDate> TodayOption(const QCommandLineParser& parser) {
  if (!parser.isSet(QStringLiteral("today"))) return std::nullopt;
  // Text that is no ISO date gives an invalid QDate, not nullopt, so the caller can tell a wrong
  // date from a missing option.
  return QDate::fromString(parser.value(QStringLiteral("today")), Qt::ISODate);
}

}  // namespace quindra
