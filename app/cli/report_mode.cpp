#include "app/cli/report_mode.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "app/cli/command_line.h"
#include "app/shared/system_calendar.h"
#include "core/calendar_document.h"
#include "core/reports.h"
#include "storage/calendar_file.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

void PrintLine(std::FILE* out, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
}

void PrintReport(std::FILE* out, const char* title, const ReportLines& lines) {
  PrintLine(out, std::string("== ") + title + " ==");
  for (const std::string& line : lines) PrintLine(out, line);
}

int PrintReadReports(const QString& file_name, DayNumber today, const DateTextFn& date_text,
                     std::FILE* out, std::FILE* err) {
  CalendarReadResult read = ReadCalendarFile(file_name);
  if (const int status = ReadFailureStatus(read, file_name, err); status != kReportOk) {
    return status;
  }
  CalendarDocument document(today, date_text);
  document.LoadContent(std::move(read.Content));
  const Reports& reports = document.CurrentReports();
  PrintReport(out, "Pričakovana menstruacija", reports.Menstruation);
  PrintReport(out, "Nosečnost", reports.Pregnancy);
  std::fflush(out);
  return kReportOk;
}

}  // namespace

void PrintError(std::FILE* err, const QString& message) { PrintLine(err, message.toStdString()); }

int ReadFailureStatus(const CalendarReadResult& read, const QString& file_name, std::FILE* err) {
  switch (read.Status) {
    case CalendarReadStatus::kRead:
      return kReportOk;
    case CalendarReadStatus::kNotOpened:
      PrintError(err,
                 QStringLiteral("Datoteke »%1« ni mogoče odpreti.").arg(VisibleText(file_name)));
      return kReportUnreadable;
    case CalendarReadStatus::kReadError:
      PrintError(err, read.Message);
      return kReportUnreadable;
    case CalendarReadStatus::kConversionError:
      PrintError(err, read.Message);
      return kReportConversionError;
  }
  return kReportUnreadable;
}

int PrintReports(const QString& file_name, DayNumber today, const DateTextFn& date_text,
                 std::FILE* out, std::FILE* err) {
  // The library's own texts are English and say nothing to the user; the file is named.
  QString reason;
  try {
    return PrintReadReports(file_name, today, date_text, out, err);
  } catch (const std::bad_alloc&) {
    reason = QStringLiteral("ni dovolj pomnilnika");
  } catch (const std::exception&) {
    reason = QStringLiteral("nepričakovana napaka");
  }
  PrintError(
      err,
      QStringLiteral("Datoteke »%1« ni mogoče prebrati: %2.").arg(VisibleText(file_name), reason));
  return kReportUnreadable;
}

int RunReportMode() {
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  parser.process(*QCoreApplication::instance());  // answers --help and --version itself
  const std::optional<QDate> today_option = TodayOption(parser);
  if (today_option && !today_option->isValid()) {
    PrintError(stderr, QStringLiteral("Neveljaven datum za --today: %1 (pričakovan LLLL-MM-DD).")
                           .arg(VisibleText(parser.value(QStringLiteral("today")))));
    return kReportUnreadable;
  }
  const DayNumber today = DayNumberOfToday(today_option.value_or(QDate::currentDate()));
  return PrintReports(parser.value(QStringLiteral("report")), today, MakeDateText(), stdout,
                      stderr);
}

}  // namespace quindra
