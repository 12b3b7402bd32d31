#pragma once

#include <QString>
#include <cstdio>

#include "app/cli/command_line.h"
#include "app/cli/terminal_prompts.h"
#include "core/day_number.h"

namespace quindra {

// Reads the calendar and prints when the next first day is expected, with its windows, her
// track record and the notes, one sentence a line in UTF-8; with `json` one JSON object. Exit
// statuses of console.h; nothing on standard output when the file cannot be read whole. A
// locked calendar takes its password from `password`.
int PrintForecast(const QString& file_name, DayNumber today, bool json, std::FILE* out,
                  std::FILE* err, const PasswordSource& password = {});

// The whole forecast mode, for the calendar and day the command line names.
int RunForecastMode(const CommandLine& command_line);

}  // namespace quindra
