#include "app/shared/calendar_export.h"

#include <QSaveFile>

#include "core/csv_export.h"
#include "core/icalendar_export.h"
#include "storage/file_error.h"
#include "storage/visible_text.h"

namespace quindra {

std::optional<ExportFormat> ExportFormatNamed(const QString& name) {
  if (name == QLatin1String("ics")) return ExportFormat::kIcalendar;
  if (name == QLatin1String("csv")) return ExportFormat::kCsv;
  if (name == QLatin1String("pdf")) return ExportFormat::kPdf;
  return std::nullopt;
}

std::string IcalendarExport(const CycleRecord& record, const QString& calendar_name,
                            const QDateTime& now) {
  IcalendarOptions options;
  options.CalendarName = calendar_name.toStdString();
  options.Stamp = now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
  return IcalendarText(record, options);
}

std::string CsvExport(const CycleRecord& record) { return CsvText(record); }

void WriteExportFile(const QString& file_name, const std::string& bytes) {
  QSaveFile file(file_name);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                           static_cast<qint64>(bytes.size()) &&
                       file.commit();
  if (!written) {
    throw FileError(QStringLiteral("Datoteke »%1« ni mogoče zapisati.")
                        .arg(VisibleText(file_name))
                        .toStdString());
  }
}

}  // namespace quindra
