#pragma once

#include <QString>
#include <optional>

#include "app/cli/command_line.h"
#include "storage/calendar_file.h"
#include "storage/calendar_lock.h"
#include "storage/password_input.h"

namespace quindra {

// Where the modes without a window take a locked calendar's password from.
struct PasswordSource {
  std::optional<QString> File;  // --password-file: its first line
  // Without a file the password is asked here with echo off, when it is a terminal.
  int TerminalFd = -1;
};

// --password-file, else standard input when it is a terminal.
PasswordSource PasswordSourceOf(const CommandLine& command_line);

// The password for the calendar `calendar_name`: the file's first line, or asked on the
// terminal (the prompt goes to standard error), twice when `confirm` (a password being set).
// Without either, or when the two differ, the failure says so.
PasswordInput CalendarPassword(const PasswordSource& source, const QString& calendar_name,
                               bool confirm = false);

// A calendar as the modes without a window read it: a locked one opened with its password.
struct CalendarReading {
  CalendarReadResult Read;  // never kLocked: a password missing or wrong is a kReadError
  // A locked calendar opened: its password and key, so that it is written back locked.
  std::optional<CalendarLock> Lock;
};

// Reads the calendar and, when it is locked, asks `source` for the password and opens it.
CalendarReading ReadCalendarWithPassword(const QString& file_name, const PasswordSource& source);

}  // namespace quindra
