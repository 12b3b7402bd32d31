#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/cycle_record.h"
#include "core/result.h"
#include "core/text_sink.h"
#include "storage/file_stamp.h"

namespace quindra {

enum class ExportFormat { kIcalendar, kCsv, kPdf };

// "ics", "csv" or "pdf", as the command line names them.
std::optional<ExportFormat> ExportFormatNamed(const QString& name);

// The two text exports, written into the sink as they are made. The record's predictions must
// be recomputed; `now` is the moment of the export, for DTSTAMP; a discreet file titles every
// event neutrally. The first predicted first day states its 80 % window as of `today` (the
// date of `now` without it), except in the discreet form.
void WriteIcalendarExport(const CycleRecord& record, const QString& calendar_name,
                          const QDateTime& now, bool discreet, const TextSink& sink,
                          std::optional<DayCount32> today = std::nullopt);
void WriteCsvExport(const CycleRecord& record, const TextSink& sink);

// The name of a calendar for the exports and the sheet: its file's base name, or a stand-in
// for a calendar not yet saved.
QString CalendarNameOf(const QString& file_name);

// What is exported where: the file chosen and, for iCalendar, whether its titles are neutral.
struct ExportChoice {
  ExportFormat Format = ExportFormat::kIcalendar;
  QString File;
  bool Discreet = false;
};

// Writes the doctor's sheet as a PDF into the file, never over `input`.
using SheetWriter =
    std::function<Status(const QString& file_name, std::optional<FileIdentity> input)>;

// Makes an export into a sink.
using ExportWriter = std::function<void(const TextSink&)>;

// Streams the export into the file through SafeFileWriter: whole or not at all, never over the
// calendar exported (input).
Status WriteExportFile(const QString& file_name, const ExportWriter& write,
                       std::optional<FileIdentity> input = std::nullopt);

}  // namespace quindra
