#pragma once

#include <QDateTime>
#include <QString>
#include <cstdio>
#include <optional>

#include "app/cli/command_line.h"
#include "app/cli/terminal_prompts.h"
#include "core/day_number.h"
#include "flow/calendar_export.h"

namespace quindra {

struct ExportRequest {
  ExportFormat Format = ExportFormat::kIcalendar;
  QString CalendarFile;
  std::optional<QString> OutputFile;  // standard output when absent (not for a PDF)
  bool Discreet = false;              // iCalendar: neutral titles
  DayNumber Today = 0;
  QDateTime Now;            // the moment of the export
  PasswordSource Password;  // for a locked calendar
};

// Reads the calendar, recomputes and writes the export. Exit statuses of console.h: 0 done,
// 1 the calendar cannot be opened or read or the output not written, 2 a day text that does
// not convert. Messages go to `err`; nothing reaches `out` after a failed read. The export of a
// locked calendar ends with a warning on `err` that the exported file is not locked.
int RunExport(const ExportRequest& request, const DateTextFn& date_text, std::FILE* out,
              std::FILE* err);

// The whole export mode, as the command line asks for it. A PDF needs a QGuiApplication; the
// text formats a QCoreApplication.
int RunExportMode(const CommandLine& command_line);

// Lets a PDF export run without a display: the offscreen platform, unless the environment or
// the command line asks for one. Call before the QGuiApplication exists.
void UseOffscreenPlatformUnlessAsked(const CommandLine& command_line);

}  // namespace quindra
