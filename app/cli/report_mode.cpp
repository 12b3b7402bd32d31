/*
 * Prints two titled reports about a calendar to a stream. RunReportMode supplies the day and the
 * streams, PrintReports runs the work inside GuardedRead, and PrintReadReports opens the calendar
 * through a TerminalSession before it takes the reports from the document.
 */
#include "app/cli/report_mode.h"

#include <string>
#include <utility>

#include "app/cli/console.h"
#include "app/cli/terminal_session.h"
#include "app/shared/system_calendar.h"
#include "core/reports.h"

namespace quindra {
namespace {

// Adds one section to `text`: the title Nosečnost gives the heading "== Nosečnost ==", then each
// report line follows. A report without lines still leaves its heading.
void AppendReport(std::string& text, const char* title, const ReportLines& lines) {
  text += std::string("== ") + title + " ==\n";
  for (const std::string& line : lines) text += line + '\n';
}

int PrintReadReports(const QString& file_name, DayNumber today, const DateTextFn& date_text,
                     std::FILE* out, std::FILE* err, const PasswordSource& password) {
  TerminalSession calendar(file_name, password, today, date_text, err);
  if (const int status = calendar.Open(); status != kExitOk) return status;
  const Reports& reports = calendar.Document().CurrentReports();
  std::string text;
  AppendReport(text, "Pričakovana menstruacija", reports.Menstruation);
  AppendReport(text, "Nosečnost", reports.Pregnancy);
  // Both sections are joined before this single write, so a failure while the second is put
  // together never leaves the first alone on `out`.
  if (!WriteOutput(out, text)) {
    PrintError(err, QStringLiteral("Izvidov ni mogoče zapisati na standardni izhod."));
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

int PrintReports(const QString& file_name, DayNumber today, const DateTextFn& date_text,
                 std::FILE* out, std::FILE* err, const PasswordSource& password) {
  return GuardedRead(file_name, err, [&] {
    return PrintReadReports(file_name, today, date_text, out, err, password);
  });
}

int RunReportMode(const CommandLine& command_line) {
  return PrintReports(command_line.CalendarFile, TodayOf(command_line), MakeDateText(), stdout,
                      stderr, PasswordSourceOf(command_line));
}

}  // namespace quindra
