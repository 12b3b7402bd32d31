#include "app/cli/export_mode.h"

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "app/cli/console.h"
#include "app/shared/calendar_export.h"
#include "app/shared/system_calendar.h"
#include "app/sheet/doctor_sheet.h"
#include "app/sheet/doctor_sheet_output.h"
#include "core/calendar_document.h"
#include "storage/calendar_file.h"
#include "storage/failure_text.h"
#include "storage/file_stamp.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

constexpr char kStandardOutputFailed[] = "Izvoza ni mogoče zapisati na standardni izhod.";

// Streams a text export into the file, or to standard output without one.
Status Deliver(const ExportWriter& write, const std::optional<QString>& output, std::FILE* out,
               std::optional<FileIdentity> input) {
  if (output) return WriteExportFile(*output, write, input);
  bool failed = false;
  write([out, &failed](std::string_view piece) {
    failed = failed || std::fwrite(piece.data(), 1, piece.size(), out) != piece.size();
  });
  if (failed || std::fflush(out) != 0 || std::ferror(out)) return Failure{kStandardOutputFailed};
  return Succeeded();
}

// Whoever can read the export reads the calendar: the lock stays with the calendar.
QString UnlockedExportWarning(const std::optional<QString>& output) {
  if (!output) return QString::fromUtf8("Opozorilo: izvoz ni zaklenjen z geslom.");
  return QString::fromUtf8("Opozorilo: izvožena datoteka »%1« ni zaklenjena z geslom.")
      .arg(VisibleText(*output));
}

}  // namespace

int RunExport(const ExportRequest& request, const DateTextFn& date_text, std::FILE* out,
              std::FILE* err) {
  CalendarReading reading = ReadCalendarWithPassword(request.CalendarFile, request.Password);
  CalendarReadResult& read = reading.Read;
  if (const int status = ReadFailureStatus(read, request.CalendarFile, err); status != kExitOk)
    return status;
  CalendarDocument document(request.Today, date_text);
  document.LoadContent(std::move(read.Content));
  const CycleRecord& record = document.Record();
  const QString name = CalendarNameOf(request.CalendarFile);
  const std::optional<FileIdentity> input = IdentityOf(read.Stamp);
  Status written = Succeeded();
  try {
    switch (request.Format) {
      case ExportFormat::kIcalendar:
        written = Deliver(
            [&](const TextSink& sink) {
              WriteIcalendarExport(record, name, request.Now, request.Discreet, sink,
                                   DayCount32{request.Today});
            },
            request.OutputFile, out, input);
        break;
      case ExportFormat::kCsv:
        written = Deliver([&](const TextSink& sink) { WriteCsvExport(record, sink); },
                          request.OutputFile, out, input);
        break;
      case ExportFormat::kPdf:
        written = WriteDoctorSheetPdf(*request.OutputFile, BuildDoctorSheet(document, name), input);
        break;
    }
  } catch (const std::bad_alloc&) {
    PrintError(err, QStringLiteral("Za izvoz ni dovolj pomnilnika."));
    return kExitFailure;
  }
  if (!written) {
    PrintError(err, ReasonText(written));
    return kExitFailure;
  }
  if (reading.Lock) PrintError(err, UnlockedExportWarning(request.OutputFile));
  return kExitOk;
}

int RunExportMode(const CommandLine& command_line) {
  ExportRequest request;
  request.Format = command_line.Format;
  request.CalendarFile = command_line.CalendarFile;
  request.OutputFile = command_line.OutputFile;
  request.Discreet = command_line.Discreet;
  request.Today = TodayOf(command_line);
  request.Now = QDateTime::currentDateTimeUtc();
  request.Password = PasswordSourceOf(command_line);
  return RunExport(request, MakeDateText(), stdout, stderr);
}

void UseOffscreenPlatformUnlessAsked(const CommandLine& command_line) {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || command_line.PlatformAsked) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace quindra
