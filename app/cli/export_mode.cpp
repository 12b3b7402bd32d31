/*
 * Exports one calendar without a window, to a file or to a stream. RunExportMode turns the command
 * line into an ExportRequest; RunExport opens the calendar through a TerminalSession, then hands a
 * named file to the session's Export or streams text through ToStandardOutput. Both ways end in
 * one Status, whose failure is printed in a single place, while running out of memory is caught
 * apart from it.
 */
#include "app/cli/export_mode.h"

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "app/cli/console.h"
#include "app/cli/terminal_session.h"
#include "app/shared/system_calendar.h"
#include "app/sheet/doctor_sheet.h"
#include "app/sheet/doctor_sheet_output.h"
#include "flow/calendar_export.h"
#include "storage/failure_text.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

constexpr char kStandardOutputFailed[] = "Izvoza ni mogoče zapisati na standardni izhod.";

// Streams a text export (never a PDF: that needs a file) to standard output.
Status ToStandardOutput(const CalendarSession& session, const ExportRequest& request,
                        std::FILE* out) {
  // The flag outlives the callback, which has no return value to report a failed write with; it is
  // looked at once the whole export has run.
  bool failed = false;
  session.WriteTextExport(
      request.Format, request.Discreet, request.Now, [out, &failed](std::string_view piece) {
        // After the first short write the || skips fwrite for later pieces, so nothing is appended
        // behind a gap. An empty piece asks for 0 bytes and gets 0, which counts as written.
        failed = failed || std::fwrite(piece.data(), 1, piece.size(), out) != piece.size();
      });
  // fwrite may only have filled the stream's buffer, so a full disk can show up first at the
  // flush; without it a lost export could end with kExitOk.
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
  TerminalSession calendar(request.CalendarFile, request.Password, request.Today, date_text, err);
  if (const int status = calendar.Open(); status != kExitOk) return status;
  CalendarSession& session = calendar.Session();
  Status exported = Succeeded();
  try {
    if (request.OutputFile) {
      const ExportChoice choice{request.Format, *request.OutputFile, request.Discreet};
      // The callback captures locals by reference, so it must run before RunExport returns. The
      // sheet is built inside it, so that work is done only if Export calls for it.
      exported = session.Export(
          choice, request.Now, [&](const QString& file, std::optional<FileIdentity> input) {
            return WriteDoctorSheetPdf(
                file, BuildDoctorSheet(calendar.Document(), session.CalendarName()), input);
          });
    } else {
      exported = ToStandardOutput(session, request, out);
    }
  } catch (const std::bad_alloc&) {
    PrintError(err, QStringLiteral("Za izvoz ni dovolj pomnilnika."));
    return kExitFailure;
  }
  if (!exported) {
    PrintError(err, ReasonText(exported));
    return kExitFailure;
  }
  // Comes after the export has succeeded, so a failed one prints only its error. It goes to `err`,
  // which keeps the warning out of an export streamed to `out`, and leaves the exit status at
  // kExitOk.
  if (session.IsLocked()) PrintError(err, UnlockedExportWarning(request.OutputFile));
  return kExitOk;
}

int RunExportMode(const CommandLine& command_line) {
  ExportRequest request;
  request.Format = command_line.Format;
  request.CalendarFile = command_line.CalendarFile;
  request.OutputFile = command_line.OutputFile;
  request.Discreet = command_line.Discreet;
  request.Today = TodayOf(command_line);
  // Read from the system clock, apart from Today, which follows the command line.
  request.Now = QDateTime::currentDateTimeUtc();
  request.Password = PasswordSourceOf(command_line);
  return RunExport(request, MakeDateText(), stdout, stderr);
}

void UseOffscreenPlatformUnlessAsked(const CommandLine& command_line) {
  // The variable counts as set even when its value is empty, so an empty one is left alone too.
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || command_line.PlatformAsked) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace quindra
