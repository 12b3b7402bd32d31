/*
 * Connects the record to the text exports and their output to a file. The export functions prepare
 * options and write pieces into a sink; WriteExportFile supplies a sink backed by a
 * SafeFileWriter, and its Commit after the last piece decides whether the export succeeded.
 */
#include "flow/calendar_export.h"

#include <QFileInfo>

#include "core/csv_export.h"
#include "core/cycle_forecast.h"
#include "core/forecast_text.h"
#include "core/icalendar_export.h"
#include "core/mark_kind_text.h"
#include "storage/safe_file_writer.h"

namespace quindra {

// The comparison is exact, so "ICS" names no format.
std::optional<ExportFormat> ExportFormatNamed(const QString& name) {
  if (name == QLatin1String("ics")) return ExportFormat::kIcalendar;
  if (name == QLatin1String("csv")) return ExportFormat::kCsv;
  if (name == QLatin1String("pdf")) return ExportFormat::kPdf;
  return std::nullopt;
}

QString CalendarNameOf(const QString& file_name) {
  const QString name = QFileInfo(file_name).completeBaseName();
  return name.isEmpty() ? QStringLiteral("brez imena") : name;
}

void WriteIcalendarExport(const CycleRecord& record, const QString& calendar_name,
                          const QDateTime& now, bool discreet, const TextSink& sink,
                          std::optional<DayCount32> today) {
  IcalendarOptions options;
  options.CalendarName = calendar_name.toStdString();
  // The Z declares UTC, hence the conversion before formatting.
  options.Stamp = now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
  options.Discreet = discreet;
  if (!discreet) {
    // The date is read from `now` as given, not from its UTC form, which near midnight can be a
    // different day.
    const QDate date = now.date();
    const DayCount32 day = today.value_or(FromCivilDate(
        date.year(), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())));
    const std::string window = Window80Words(ForecastNextFirstDay(record, day));
    if (!window.empty()) options.FirstPredictionDescription = Capitalized(window) + ".";
  }
  WriteIcalendar(record, options, sink);
}

void WriteCsvExport(const CycleRecord& record, const TextSink& sink) { WriteCsv(record, sink); }

Status WriteExportFile(const QString& file_name, const ExportWriter& write,
                       std::optional<FileIdentity> input) {
  SafeFileWriter writer(file_name, input);
  // A target it must refuse costs no export.
  if (Status opened = writer.WrittenSoFar(); !opened) return opened;
  write([&writer](std::string_view piece) { writer.Write(piece); });
  const Result<FileStamp> written = writer.Commit();
  // The stamp of a successful commit is not passed on; a failure keeps its reason.
  if (!written) return written.failure();
  return Succeeded();
}

}  // namespace quindra
