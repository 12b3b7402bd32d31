#include "app/command_line.h"

#include <QCoreApplication>
#include <cstring>

namespace quindra {

void DescribeCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Koledar menstrualnega ciklusa z napovedmi in izvidoma."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({QStringLiteral("report"),
                    QStringLiteral("Izpiše oba izvida za koledar FILE, brez okna."),
                    QStringLiteral("FILE")});
  parser.addOption({QStringLiteral("today"),
                    QStringLiteral("Današnji datum za izvida (LLLL-MM-DD)."),
                    QStringLiteral("YYYY-MM-DD")});
  parser.addPositionalArgument(QStringLiteral("calendar"),
                               QStringLiteral("Koledar (.tvk), ki naj se odpre."),
                               QStringLiteral("[calendar]"));
}

bool WantsConsoleMode(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) return false;
    for (const char* option : {"--report", "-h", "--help", "--help-all", "-v", "--version"}) {
      const std::size_t length = std::strlen(option);
      if (std::strncmp(arg, option, length) == 0 && (arg[length] == '\0' || arg[length] == '='))
        return true;
    }
  }
  return false;
}

std::optional<QDate> TodayOption(const QCommandLineParser& parser) {
  if (!parser.isSet(QStringLiteral("today"))) return std::nullopt;
  return QDate::fromString(parser.value(QStringLiteral("today")), Qt::ISODate);
}

}  // namespace quindra
