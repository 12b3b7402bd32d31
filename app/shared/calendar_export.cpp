/*
 * Connects the command line's format names and Qt types to the core's text exports and the file
 * writer.
 */
#include "app/shared/calendar_export.h"

#include "core/csv_export.h"
#include "core/icalendar_export.h"
#include "storage/whole_file.h"

namespace quindra {

// The match is exact and case-sensitive: "PDF" gives nullopt.
std::optional<ExportFormat> ExportFormatNamed(const QString& name) {
  if (name == QLatin1String("ics")) return ExportFormat::kIcalendar;
  if (name == QLatin1String("csv")) return ExportFormat::kCsv;
  if (name == QLatin1String("pdf")) return ExportFormat::kPdf;
  return std::nullopt;
}

std::string IcalendarExport(const CycleRecord& record, const QString& calendar_name,
                            const QDateTime& now, bool discreet) {
  IcalendarOptions options;
  options.CalendarName = calendar_name.toStdString();
  // The quoted T and Z are literal letters. Converting to UTC first is what makes the Z true:
  // 14:30 at UTC+2 is written as 123000Z.
  options.Stamp = now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
  options.Discreet = discreet;
  return IcalendarText(record, options);
}

std::string CsvExport(const CycleRecord& record) { return CsvText(record); }

void WriteExportFile(const QString& file_name, const std::string& bytes,
                     std::optional<FileIdentity> input) {
  WriteWholeFile(file_name, bytes, input);
}

}  // namespace quindra
