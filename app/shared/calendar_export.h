#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>

#include "core/cycle_record.h"
#include "storage/file_stamp.h"

namespace quindra {

enum class ExportFormat { kIcalendar, kCsv, kPdf };

// "ics", "csv" or "pdf", as the command line names them.
std::optional<ExportFormat> ExportFormatNamed(const QString& name);

// The texts of the two text exports. The record's predictions must be recomputed; `now` is
// the moment of the export, for DTSTAMP; a discreet file titles every event neutrally.
std::string IcalendarExport(const CycleRecord& record, const QString& calendar_name,
                            const QDateTime& now, bool discreet = false);
std::string CsvExport(const CycleRecord& record);

// Writes the bytes whole or not at all, never over the calendar exported (input). Throws
// FileError with a message for the user.
void WriteExportFile(const QString& file_name, const std::string& bytes,
                     std::optional<FileIdentity> input = std::nullopt);

}  // namespace quindra
