/*
 * Gives the modes without a window their common way to print, to turn a failed read into an exit
 * status and to find the current day. Messages go to the stream the caller passes, and the status
 * is returned for the caller to exit with.
 */
#include "app/cli/console.h"

#include <QDate>
#include <string>

#include "app/shared/system_calendar.h"
#include "storage/visible_text.h"

namespace quindra {

void PrintError(std::FILE* err, const QString& message) {
  // Message and newline go out in one write, so that the line stays together.
  const std::string line = message.toStdString() + '\n';
  std::fwrite(line.data(), 1, line.size(), err);
  std::fflush(err);
}

bool WriteOutput(std::FILE* out, std::string_view bytes) {
  // The flush counts too: a buffered write can seem to succeed and fail only when the bytes leave
  // the buffer.
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
}

int PrintUnexpectedReadFailure(const QString& file_name, std::FILE* err, const char* reason) {
  PrintError(err, QStringLiteral("Datoteke »%1« ni mogoče prebrati: %2.")
                      .arg(VisibleText(file_name), QString::fromUtf8(reason)));
  return kExitFailure;
}

int ReadFailureStatus(const CalendarReadResult& read, const QString& file_name, std::FILE* err) {
  switch (read.Status) {
    case CalendarReadStatus::kRead:
      return kExitOk;
    case CalendarReadStatus::kNotOpened:
      PrintError(err,
                 QStringLiteral("Datoteke »%1« ni mogoče odpreti.").arg(VisibleText(file_name)));
      return kExitFailure;
    case CalendarReadStatus::kReadError:
      PrintError(err, read.Message);
      return kExitFailure;
    case CalendarReadStatus::kConversionError:
      PrintError(err, read.Message);
      return kExitConversionError;
    case CalendarReadStatus::kLocked:
      PrintError(err,
                 QStringLiteral("Koledar »%1« je zaklenjen z geslom.").arg(VisibleText(file_name)));
      return kExitFailure;
  }
  // Reached only by a value outside the cases above, which then counts as a failure.
  return kExitFailure;
}

DayNumber TodayOf(const CommandLine& command_line) {
  return DayNumberOfToday(command_line.Today.value_or(QDate::currentDate()));
}

}  // namespace quindra
