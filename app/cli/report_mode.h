#pragma once

#include <QString>
#include <cstdio>

#include "app/cli/command_line.h"
#include "app/cli/terminal_prompts.h"
#include "core/day_number.h"

namespace quindra {

// Reads the calendar, recomputes and prints both reports in UTF-8, each line ended by LF.
// Exit statuses of console.h; nothing is printed on standard output when the file cannot be
// read whole. A locked calendar takes its password from `password`.
int PrintReports(const QString& file_name, DayNumber today, const DateTextFn& date_text,
                 std::FILE* out, std::FILE* err, const PasswordSource& password = {});

// The whole report mode, for the calendar and day the command line names.
int RunReportMode(const CommandLine& command_line);

}  // namespace quindra
