#pragma once

#include <QString>
#include <cstdio>
#include <optional>

#include "app/cli/command_line.h"
#include "core/day_number.h"
#include "import/import_engine.h"

namespace quindra {

struct ImportRequest {
  QString Source;
  QString CalendarFile;               // created when missing
  std::optional<QString> FormatName;  // a --from name; told from the content when absent
  std::optional<QString> ZipPasswordFile;
  // The password of a locked calendar; with it, a calendar not there yet is created locked.
  std::optional<QString> PasswordFile;
  DayNumber Today = 0;
  // A protected ZIP or a locked calendar without a password file asks on this terminal (echo
  // off), when it is one.
  int TerminalFd = -1;
};

// Reads the source, merges its marks into the calendar and writes the calendar through the
// safe writer (only when something was added, or to create it), a locked one locked again under
// its password; the summary goes to `out`.
// Exit statuses of console.h: 0 done; 1 the source or the calendar cannot be read or written,
// or a needed ZIP password is missing or wrong; 2 the source is no format we read or broken.
// On any failure the calendar stays as it was, byte for byte.
int RunImport(const ImportRequest& request, const ImportEngine& engine, std::FILE* out,
              std::FILE* err);

// The whole import mode, as the command line asks for it; loads the import library.
int RunImportMode(const CommandLine& command_line);

}  // namespace quindra
