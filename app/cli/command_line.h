#pragma once

#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <optional>
#include <string>

namespace quindra {

// One parser serves both modes, so that --help lists everything.
void DescribeCommandLine(QCommandLineParser& parser);

// Whether the arguments ask for a mode without a window (a report, help or the version),
// looked at before any application object exists.
bool WantsConsoleMode(int argc, char** argv);

// The format named by --export, looked at before any application object exists, or nothing
// when the arguments ask for no export.
std::optional<std::string> ExportFormatArgument(int argc, char** argv);

// The first argument that is not an option, when its bytes do not survive the system's
// encoding: Qt would open, or create, a file of another name. Its visible form for a message.
std::optional<QString> UnrepresentableCalendarArgument(int argc, char** argv);

// The date given with --today, or nothing when the option is absent. Throws nothing; an
// invalid date gives an invalid QDate.
std::optional<QDate> TodayOption(const QCommandLineParser& parser);

}  // namespace quindra
