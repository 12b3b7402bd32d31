#pragma once

#include <QByteArrayList>
#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "flow/calendar_export.h"

namespace quindra {

enum class RunMode {
  kWindow,
  kReport,
  kForecast,
  kExport,
  kImport,
  kEncrypt,
  kDecrypt,
  kHelp,
  kVersion,
  kRefused
};

// What the command line asks for, read once before any application object exists.
struct CommandLine {
  RunMode Mode = RunMode::kWindow;
  // The window: the arguments that are not options; the first names the calendar to open.
  QStringList Arguments;
  // The window: the first argument's visible form, when its bytes do not survive the system's
  // encoding, so that Qt would open, or create, a file of another name.
  std::optional<QString> UnrepresentableCalendar;
  // The report, the forecast and the export; the import's --into; what --encrypt and --decrypt read.
  QString CalendarFile;
  std::optional<QDate> Today;  // a valid date; the current date when absent
  ExportFormat Format = ExportFormat::kIcalendar;
  // Standard output when absent (never for a PDF or --encrypt).
  std::optional<QString> OutputFile;
  bool Discreet = false;  // iCalendar only: neutral titles
  bool Json = false;      // the forecast as one JSON object
  // The import: the history to bring in, the format it is forced to be read as (a --from name,
  // checked when the import runs) and a file holding the password of a protected ZIP.
  QString ImportSource;
  std::optional<QString> ImportFormatName;
  std::optional<QString> ZipPasswordFile;
  // The report, the export, the import, --encrypt and --decrypt: a file whose first line is
  // the password of a locked calendar.
  std::optional<QString> PasswordFile;
  // Qt's -platform was given, so a PDF export leaves the platform alone.
  bool PlatformAsked = false;
  QString Refusal;  // why the command line is refused
};

// The arguments as the program received them, its own name first.
QByteArrayList ArgumentsOf(int argc, char** argv);
CommandLine ParseCommandLine(const QByteArrayList& arguments);

// Every option the program knows, so that --help lists everything.
void DescribeCommandLine(QCommandLineParser& parser);

// Prints the help or the version on out; an exit status. Needs the application object, whose
// name and version they show.
int PrintHelpOrVersion(RunMode mode, std::FILE* out);

}  // namespace quindra
