#pragma once

#include <QString>
#include <cstdio>

#include "core/day_number.h"
#include "storage/calendar_file.h"

namespace quindra {

// Exit statuses of the report mode.
inline constexpr int kReportOk = 0;
inline constexpr int kReportUnreadable = 1;
inline constexpr int kReportConversionError = 2;

// A message on err, one line in UTF-8.
void PrintError(std::FILE* err, const QString& message);

// The exit status for a calendar as read: kReportOk when it was read whole, otherwise the
// status with its message printed on err.
int ReadFailureStatus(const CalendarReadResult& read, const QString& file_name, std::FILE* err);

// Reads the calendar, recomputes and prints both reports in UTF-8, each line ended by LF.
// Nothing is printed on standard output when the file cannot be read whole.
int PrintReports(const QString& file_name, DayNumber today, const DateTextFn& date_text,
                 std::FILE* out, std::FILE* err);

// The whole report mode: parses the application's arguments and prints the reports.
int RunReportMode();

}  // namespace quindra
