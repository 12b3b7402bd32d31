/*
 * Exports a calendar without a window, from the command line to an exit status. RunExportMode
 * parses the arguments, ParseRequest turns them into a checked request, and RunExport reads the
 * calendar, loads it into a document and writes the chosen format. Failures are printed on the
 * error stream as they are found and end in a status other than kReportOk.
 */
#include "app/export_mode.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "app/command_line.h"
#include "app/doctor_sheet.h"
#include "app/doctor_sheet_output.h"
#include "app/report_mode.h"
#include "app/system_calendar.h"
#include "core/calendar_document.h"
#include "storage/calendar_file.h"
#include "storage/file_error.h"
#include "storage/file_stamp.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

void Deliver(const std::string& bytes, const std::optional<QString>& output, std::FILE* out,
             std::optional<FileIdentity> input) {
  if (output) {
    WriteExportFile(*output, bytes, input);
    return;
  }
  // The flush belongs to the check: fwrite may only fill the buffer, and a full disk or closed
  // pipe would show up later, when the status is already decided.
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0)
    throw FileError("Izvoza ni mogoče zapisati na standardni izhod.");
}

// Stops at the first problem, prints it and returns nullopt, before the calendar is opened or
// anything is written.
std::optional<ExportRequest> ParseRequest(const QCommandLineParser& parser, std::FILE* err) {
  ExportRequest request;
  const QString format_name = parser.value(QStringLiteral("export"));
  const std::optional<ExportFormat> format = ExportFormatNamed(format_name);
  if (!format) {
    PrintError(err, QStringLiteral("Neznana oblika izvoza »%1« (ics, csv ali pdf).")
                        .arg(VisibleText(format_name)));
    return std::nullopt;
  }
  request.Format = *format;
  if (parser.positionalArguments().isEmpty()) {
    PrintError(err, QStringLiteral("Manjka koledar (.tvk), ki naj se izvozi."));
    return std::nullopt;
  }
  request.CalendarFile = parser.positionalArguments().first();
  // "-" is standard output, as for most commands.
  if (parser.isSet(QStringLiteral("output")) &&
      parser.value(QStringLiteral("output")) != QLatin1String("-"))
    request.OutputFile = parser.value(QStringLiteral("output"));
  // Tested after "-" has been dropped above, so a PDF to standard output is refused too. RunExport
  // relies on this when it dereferences OutputFile for a PDF.
  if (request.Format == ExportFormat::kPdf && !request.OutputFile) {
    PrintError(err, QStringLiteral("Izvoz v PDF potrebuje --output DATOTEKA."));
    return std::nullopt;
  }
  // No option means the current date; a date that was given but cannot be read is refused rather
  // than replaced by the current one.
  const std::optional<QDate> today = TodayOption(parser);
  if (today && !today->isValid()) {
    PrintError(err, QStringLiteral("Neveljaven datum za --today: %1 (pričakovan LLLL-MM-DD).")
                        .arg(VisibleText(parser.value(QStringLiteral("today")))));
    return std::nullopt;
  }
  request.Today = DayNumberOfToday(today.value_or(QDate::currentDate()));
  request.Now = QDateTime::currentDateTimeUtc();
  return request;
}

}  // namespace

// A request for a PDF must carry an output file; the text formats fall back to `out`.
int RunExport(const ExportRequest& request, const DateTextFn& date_text, std::FILE* out,
              std::FILE* err) {
  CalendarReadResult read = ReadCalendarFile(request.CalendarFile);
  if (const int status = ReadFailureStatus(read, request.CalendarFile, err); status != kReportOk)
    return status;
  CalendarDocument document(request.Today, date_text);
  document.LoadContent(std::move(read.Content));
  const CycleRecord& record = document.Record();
  const QString name = CalendarNameOf(request.CalendarFile);
  // Only the content was moved out of the result, so its stamp is still there to identify the
  // calendar, which the writers must not overwrite.
  const std::optional<FileIdentity> input = IdentityOf(read.Stamp);
  // Composing and writing both happen inside the try, so a failed write and exhausted memory alike
  // become a message and a status.
  try {
    switch (request.Format) {
      case ExportFormat::kIcalendar:
        Deliver(IcalendarExport(record, name, request.Now), request.OutputFile, out, input);
        break;
      case ExportFormat::kCsv:
        Deliver(CsvExport(record), request.OutputFile, out, input);
        break;
      case ExportFormat::kPdf:
        WriteDoctorSheetPdf(*request.OutputFile, BuildDoctorSheet(document, name), input);
        break;
    }
  } catch (const FileError& error) {
    PrintError(err, QString::fromUtf8(error.what()));
    return kReportUnreadable;
  } catch (const std::bad_alloc&) {
    PrintError(err, QStringLiteral("Za izvoz ni dovolj pomnilnika."));
    return kReportUnreadable;
  }
  return kReportOk;
}

// Needs an application object to exist already, since the parser takes its arguments from it.
int RunExportMode() {
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  // An unknown option or a missing value also ends the process here, with Qt's message, so the
  // lines below see only arguments that parsed.
  parser.process(*QCoreApplication::instance());  // answers --help and --version itself
  const std::optional<ExportRequest> request = ParseRequest(parser, stderr);
  if (!request) return kReportUnreadable;
  return RunExport(*request, MakeDateText(), stdout, stderr);
}

// Must run before the GUI application is constructed, because Qt picks its platform then. A
// platform chosen by the user, in the environment or as an argument, is left alone.
void UseOffscreenPlatformUnlessAsked(int argc, char** argv) {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace quindra
