#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar_document.h"
#include "core/cycle_record.h"
#include "core/result.h"
#include "storage/calendar_lock.h"
#include "storage/file_stamp.h"
#include "storage/journal_text.h"
#include "storage/sealed_calendar.h"
#include "storage/whole_file.h"

namespace quindra {

struct CalendarConversionError {
  int Line = 0;      // 1-based
  std::string Text;  // the day text that does not convert, as in the file
};

// A day number outside 0 to 65535: it is kept as its low 16 bits, and a save writes that.
struct CalendarDayOutOfRange {
  int Line = 0;      // 1-based
  std::string Text;  // the day text, as in the file
  DayNumber KeptAs = 0;
};

struct CalendarParseResult {
  CalendarContent Content;  // the lines before the error, when there is one
  std::optional<CalendarConversionError> Error;
  // The bytes held what the record does not keep, so a rewrite would lose it: text after the
  // digit of a tab line, bytes after a Ctrl-Z, a lone CR that joined two lines.
  bool IgnoredContent = false;
  std::optional<CalendarDayOutOfRange> FirstDayOutOfRange;
  // The journal's lines that could not be read: the marks and the rest are read all the same.
  std::optional<JournalDamage> DamagedJournal;
};

// The calendar file format without the file: bytes to content and back. A leading UTF-8
// byte-order mark, as text editors write it, is skipped. A calendar without a journal is
// written as the marks alone; one with a journal has it after a Ctrl-Z (journal_text.h).
CalendarParseResult ParseCalendar(std::string_view bytes);
std::string SerializeCalendar(const CycleRecord& record, ReportTab tab,
                              const DayJournal& journal = {});

enum class CalendarReadStatus {
  kRead,             // the whole file was read
  kNotOpened,        // missing, a directory, no permission: passed over silently
  kConversionError,  // a day text that does not convert
  kReadError,        // too large to be a calendar, or it could not be read to its end
  kLocked,           // read whole, locked with a password: see OpenLockedCalendar
};

struct CalendarReadResult {
  CalendarReadStatus Status = CalendarReadStatus::kNotOpened;
  CalendarContent Content;      // complete only with kRead
  QString Message;              // for the user (Slovenian), with kConversionError and kReadError
  bool IgnoredContent = false;  // with kRead: see CalendarParseResult
  std::optional<CalendarDayOutOfRange> FirstDayOutOfRange;  // with kRead
  std::optional<JournalDamage> DamagedJournal;              // with kRead
  std::optional<FileStamp> Stamp;                           // the file as read, unless kNotOpened
  std::string LockedBytes;                                  // the file's bytes, with kLocked
};

// Reads a calendar file into a fresh record; the caller takes it over only when it is kRead.
// A file above size_limit bytes is a read error before anything is read.
CalendarReadResult ReadCalendarFile(const QString& file_name,
                                    std::int64_t size_limit = kMaxTextFileSize);
// The same for a file already read whole, so that its very bytes can be kept (sealed as they
// are); size_limit is the one it was read with.
CalendarReadResult CalendarReadOf(const QString& file_name, const WholeFileRead& file,
                                  std::int64_t size_limit = kMaxTextFileSize);

// A read that ended kLocked, opened with the password: the result of reading the calendar's
// bytes as a plain file (kRead or kConversionError), or kReadError with the reason (a wrong
// password, a changed byte, a truncated file…). `key`, when given, receives the file's key.
CalendarReadResult OpenLockedCalendar(const QString& file_name, const CalendarReadResult& locked,
                                      const SecretBytes& password,
                                      std::optional<CalendarKey>* key = nullptr);
// The same with the bytes already opened (or refused) by other means.
CalendarReadResult OpenedCalendarRead(const QString& file_name, const CalendarReadResult& locked,
                                      const OpenedCalendar& opened);

// Why a file under the name could not be opened as a calendar (a directory, a pipe, no
// permission), with the name, for the user.
QString UnreadableCalendarMessage(const QString& file_name);

// The information for the user after a read with IgnoredContent: a save will not keep it.
QString IgnoredContentMessage(const QString& file_name);

// The information for the user after a read with a day outside 0 to 65535.
QString DayOutOfRangeMessage(const QString& file_name, const CalendarDayOutOfRange& day);

// The information for the user after a read whose journal has lines that could not be read.
QString DamagedJournalMessage(const QString& file_name, const JournalDamage& damage);

// The information for the user after a read of a journal a newer version wrote.
QString NewerJournalMessage(const QString& file_name);

// What a read passed over or changed, told once after it; empty when there is nothing to say.
QString ReadNotice(const QString& file_name, const CalendarReadResult& result);

// Writes through a temporary file, so a failed write leaves the old content whole. Returns
// the stamp of the file written, or the failure.
Result<FileStamp> WriteCalendarFile(const QString& file_name, const CycleRecord& record,
                                    ReportTab tab, const DayJournal& journal = {});
// The same, locked: sealed under a fresh salt, the lock taking the new key; `fresh_key`, one
// prepared in the background for the lock's password, spares the derivation. The calendar's
// text lives only in SecretBytes on the way.
Result<FileStamp> WriteLockedCalendarFile(const QString& file_name, const CycleRecord& record,
                                          ReportTab tab, CalendarLock& lock,
                                          std::optional<CalendarKey> fresh_key = std::nullopt,
                                          const DayJournal& journal = {});

}  // namespace quindra
