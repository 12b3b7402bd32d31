#include "app/cli/report_mode.h"

#include <string>
#include <utility>

#include "app/cli/console.h"
#include "app/shared/system_calendar.h"
#include "core/calendar_document.h"
#include "core/reports.h"
#include "storage/calendar_file.h"

namespace quindra {
namespace {

void AppendReport(std::string& text, const char* title, const ReportLines& lines) {
  text += std::string("== ") + title + " ==\n";
  for (const std::string& line : lines) text += line + '\n';
}

int PrintReadReports(const QString& file_name, DayNumber today, const DateTextFn& date_text,
                     std::FILE* out, std::FILE* err, const PasswordSource& password) {
  CalendarReadResult read = ReadCalendarWithPassword(file_name, password).Read;
  if (const int status = ReadFailureStatus(read, file_name, err); status != kExitOk) {
    return status;
  }
  CalendarDocument document(today, date_text);
  document.LoadContent(std::move(read.Content));
  const Reports& reports = document.CurrentReports();
  std::string text;
  AppendReport(text, "Pričakovana menstruacija", reports.Menstruation);
  AppendReport(text, "Nosečnost", reports.Pregnancy);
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
