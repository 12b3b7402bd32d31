#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar_document.h"
#include "core/cycle_record.h"

namespace quindra {

struct CalendarConversionError {
  int Line = 0;      // 1-based
  std::string Text;  // the day text that does not convert, as in the file
};

struct CalendarParseResult {
  CalendarContent Content;  // the lines before the error, when there is one
  std::optional<CalendarConversionError> Error;
};

// The calendar file format without the file: bytes to record and back.
CalendarParseResult ParseCalendar(std::string_view bytes);
std::string SerializeCalendar(const CycleRecord& record, ReportTab tab);

enum class CalendarReadStatus {
  kRead,             // the whole file was read
  kNotOpened,        // missing, a directory, no permission: passed over silently
  kConversionError,  // a day text that does not convert
  kReadError,        // the file opened but could not be read to its end
};

struct CalendarReadResult {
  CalendarReadStatus Status = CalendarReadStatus::kNotOpened;
  CalendarContent Content;  // complete only with kRead
  QString Message;          // for the user (Slovenian), with kConversionError and kReadError
};

// Reads a calendar file into a fresh record; the caller takes it over only when it is kRead.
CalendarReadResult ReadCalendarFile(const QString& file_name);

// Writes through a temporary file, so a failed write leaves the old content whole.
// Throws FileError with a message for the user.
void WriteCalendarFile(const QString& file_name, const CycleRecord& record, ReportTab tab);

}  // namespace quindra
