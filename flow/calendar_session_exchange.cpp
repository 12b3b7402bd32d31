// The calendar session's exchange with other files: exports, imports and the forecast.
#include <QFileInfo>
#include <utility>

#include "flow/calendar_session.h"
#include "flow/import_command.h"
#include "storage/failure_text.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// Every format gets the identity of the calendar's own file, taken before any output starts. PDF
// goes to the caller's sheet writer; the text formats go through a sink.
Status CalendarSession::Export(const ExportChoice& choice, const QDateTime& now,
                               const SheetWriter& sheet) {
  const std::optional<FileIdentity> input = IdentityOf(StampOfFile(current_file_name_));
  if (choice.Format == ExportFormat::kPdf) return sheet(choice.File, input);
  return WriteExportFile(
      choice.File,
      [&](const TextSink& sink) { WriteTextExport(choice.Format, choice.Discreet, now, sink); },
      input);
}

void CalendarSession::WriteTextExport(ExportFormat format, bool discreet, const QDateTime& now,
                                      const TextSink& sink) const {
  // Anything but CSV ends up as iCalendar here, so Export has to turn PDF away first. CSV uses
  // neither the discreet flag nor the time.
  if (format == ExportFormat::kCsv) {
    WriteCsvExport(document_.Record(), sink);
  } else {
    WriteIcalendarExport(document_.Record(), CalendarName(), now, discreet, sink,
                         DayCount32{document_.Today()});
  }
}

std::optional<DayNumber> CalendarSession::Import(ImportPrompts& dialogs,
                                                 const ImportEngine& engine) {
  return ImportIntoDocument(document_, history_, prompts_, dialogs, engine);
}

// Merges into its own copy of the content and writes that to disk; document_ is left as it was.
Result<MergeResult> CalendarSession::ImportWithoutQuestions(CalendarContent target,
                                                            const ImportReading& reading,
                                                            const ImportEngine& engine) {
  MergeResult merged = engine.Merge(target.Record, reading.Marks, reading.Format);
  // Nothing new means no lock and no write, unless there is no disk stamp: then the calendar is
  // written even without new marks.
  if (!AddsMarks(merged) && disk_stamp_) return merged;
  const QString& file_name = current_file_name_;
  // Held from the check to the write.
  const std::optional<WriterLock> writer = WriterLock::Take(file_name, writer_lock_wait_);
  if (!writer) {
    return FailureOf(WriterBusyMessage(file_name, writer_lock_wait_) +
                     Text(" Uvoz koledarja ni spremenil."));
  }
  // A differing stamp means the first merge rests on old content. The file is read again and the
  // marks merged into that, so changes made elsewhere survive; a file that is gone or can't be
  // reread ends the import.
  if (writer->Stamp() != disk_stamp_) {
    std::optional<CalendarContent> now = writer->Stamp() ? ReadAgain() : std::nullopt;
    if (!now) {
      return FailureOf(Text("Datoteka »%1« se je med uvozom spremenila; uvoz je ni prepisal.")
                           .arg(VisibleText(file_name)));
    }
    target = std::move(*now);
    // Taken over before the second merge, since that one may return without writing.
    disk_stamp_ = writer->Stamp();
    merged = engine.Merge(target.Record, reading.Marks, reading.Format);
    if (!AddsMarks(merged)) return merged;
  }
  const Result<FileStamp> written =
      WriteLockedOrPlain(file_name, merged.Record, target.Tab.value_or(ReportTab::kMenstruation),
                         std::nullopt, target.Journal);
  if (!written) return written.failure();
  // Without this the next import would take this write for someone else's change.
  disk_stamp_ = *written;
  return merged;
}

std::optional<CalendarContent> CalendarSession::ReadAgain() const {
  CalendarReadResult read = ReadCalendarFile(current_file_name_);
  const bool locked = read.Status == CalendarReadStatus::kLocked;
  // A calendar that gained or lost its password since is refused. Past this check a locked file
  // implies lock_ is set, which the next line relies on.
  if (locked != lock_.has_value()) return std::nullopt;
  if (locked) read = OpenedCalendarRead(current_file_name_, read, lock_->Open(read.LockedBytes));
  // Even a readable file is refused if it carries a notice, as nobody is asked here.
  if (read.Status != CalendarReadStatus::kRead || !ReadNotice(current_file_name_, read).isEmpty()) {
    return std::nullopt;
  }
  return std::move(read.Content);
}

CycleForecast CalendarSession::Forecast() const {
  return ForecastNextFirstDay(document_.Record(), document_.Today());
}

}  // namespace quindra
