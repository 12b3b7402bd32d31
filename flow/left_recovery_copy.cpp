/*
 * Turns one recovery copy on disk into the records it holds, or into a status that says why not.
 * ReadLeftRecoveryCopy reads the whole file, parses its outer format, stops if the owner still
 * runs, and passes each calendar inside to ReadCalendarOfCopy, which unseals it where needed and
 * parses it. A failure in either calendar makes the whole copy unreadable, so the caller never
 * gets a record with a damaged base.
 */
#include "flow/left_recovery_copy.h"

#include <QFileInfo>
#include <string>
#include <utility>

#include "storage/calendar_file.h"
#include "storage/recovery_file.h"
#include "storage/sealed_calendar.h"
#include "storage/sealed_header.h"
#include "storage/sealed_status.h"
#include "storage/whole_file.h"

namespace quindra {

namespace {

// Holds one or the other: a record with an empty reason, or no record and the reason.
struct CalendarOfCopy {
  std::optional<CycleRecord> Record;
  QString Reason;  // without a record
};

CalendarOfCopy Failed(QString reason) { return {std::nullopt, std::move(reason)}; }

// One calendar in a copy, in the calendar file format, sealed when the calendar was locked.
CalendarOfCopy ReadCalendarOfCopy(std::string_view bytes, const std::optional<CalendarLock>& lock) {
  // Declared outside the block because `bytes` may later view the plain text it owns; inside, that
  // view would dangle by the time ParseCalendar reads it.
  OpenedCalendar opened;
  if (LooksSealed(bytes)) {
    if (!lock) {
      return Failed(QStringLiteral("zaklenjena je z geslom koledarja, ki zdaj ni odprt"));
    }
    opened = lock->Open(bytes);
    if (opened.Status != SealedStatus::kOpened) return Failed(SealedStatusReason(opened.Status));
    bytes = opened.Plain.View();
  }
  CalendarParseResult parsed = ParseCalendar(bytes);
  if (parsed.Error) {
    return Failed(QStringLiteral("v vrstici %1 koledarja v kopiji dan ni veljavno celo število")
                      .arg(parsed.Error->Line));
  }
  return {std::move(parsed.Content.Record), QString()};
}

LeftCopyRead Unreadable(QString reason) {
  return {LeftCopyStatus::kUnreadable, std::nullopt, std::move(reason)};
}

}  // namespace

LeftCopyRead ReadLeftRecoveryCopy(const QString& path, const std::optional<CalendarLock>& lock) {
  const WholeFileRead read = ReadWholeFile(path);
  switch (read.Status) {
    case WholeFileStatus::kRead:
      break;
    case WholeFileStatus::kNotOpened:
      // Tells a file that has vanished from one that cannot be opened. The default result is
      // kGone, which needs no message.
      if (!QFileInfo::exists(path)) return {};
      return Unreadable(
          QStringLiteral("ni je mogoče odpreti (to ni navadna datoteka ali pa je "
                         "ni dovoljeno brati)"));
    case WholeFileStatus::kTooLarge:
      return Unreadable(QStringLiteral("prevelika je za obnovitveno kopijo koledarja"));
    case WholeFileStatus::kReadError:
      return Unreadable(read.ErrorText);
  }
  const std::optional<RecoveryFile> file = ParseRecoveryFile(read.Bytes);
  if (!file) return Unreadable(RecoveryFileProblem(read.Bytes));
  // Checked before any calendar is unsealed or parsed: while the owner runs, the copy is still its
  // own to write and remove.
  if (RecoveryOwnerRuns(file->Owner)) return {LeftCopyStatus::kWindowRuns, std::nullopt, {}};
  // Both calendars of a copy are sealed, or neither.
  if (file->BaseBytes && LooksSealed(*file->BaseBytes) != LooksSealed(file->CalendarBytes)) {
    return Unreadable(QStringLiteral("kopija je okrnjena ali poškodovana"));
  }
  LeftRecoveryCopy copy{file->CalendarName, std::nullopt, {}};
  CalendarOfCopy calendar = ReadCalendarOfCopy(file->CalendarBytes, lock);
  if (!calendar.Record) return Unreadable(calendar.Reason);
  copy.Record = std::move(*calendar.Record);
  // Without base bytes copy.Base stays empty, and OfferCopy then measures the changes from an
  // empty record.
  if (file->BaseBytes) {
    CalendarOfCopy base = ReadCalendarOfCopy(*file->BaseBytes, lock);
    if (!base.Record) return Unreadable(base.Reason);
    copy.Base = std::move(base.Record);
  }
  return {LeftCopyStatus::kRead, std::move(copy), QString()};
}

}  // namespace quindra
