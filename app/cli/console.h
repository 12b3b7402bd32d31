#pragma once

#include <QString>
#include <cstdio>
#include <exception>
#include <new>
#include <string_view>

#include "app/cli/command_line.h"
#include "core/day_number.h"
#include "storage/calendar_file.h"

namespace quindra {

// Exit statuses of the modes without a window.
inline constexpr int kExitOk = 0;
// The calendar cannot be opened or read, the output cannot be written, or the command line
// is refused.
inline constexpr int kExitFailure = 1;
// A line of the calendar cannot be converted; for the import, the source is no format we read
// or it is broken.
inline constexpr int kExitConversionError = 2;

// A message on err, one line in UTF-8. Names in it are written with VisibleText, so that no
// control character reaches the terminal raw.
void PrintError(std::FILE* err, const QString& message);

// Writes the bytes whole and flushes them; false when any of them could not be written (a
// full disk, a closed pipe).
bool WriteOutput(std::FILE* out, std::string_view bytes);

// The exit status for a calendar as read: kExitOk when it was read whole, otherwise the status
// with its message printed on err.
int ReadFailureStatus(const CalendarReadResult& read, const QString& file_name, std::FILE* err);

// Prints the failure that escaped a mode's reading of `file_name`; the library's own texts are
// English and say nothing to the user, so the file is named with a reason of ours.
int PrintUnexpectedReadFailure(const QString& file_name, std::FILE* err, const char* reason);

// Runs `read` (which returns an exit status); a failure it lets escape is printed as one
// that kept `file_name` from being read.
template <typename Read>
int GuardedRead(const QString& file_name, std::FILE* err, Read&& read) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    return PrintUnexpectedReadFailure(file_name, err, "ni dovolj pomnilnika");
  } catch (const std::exception&) {
    return PrintUnexpectedReadFailure(file_name, err, "nepričakovana napaka");
  }
}

// The day the reports and exports are made for: --today, or the current date.
DayNumber TodayOf(const CommandLine& command_line);

}  // namespace quindra
