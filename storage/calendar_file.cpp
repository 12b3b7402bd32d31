/*
 * Turns calendar files into records and back, and words the Slovenian messages for reads that fail
 * or lose something. ReadCalendarFile passes the whole file to CalendarReadOf, which tells
 * unreadable, locked and plain bytes apart; plain ones go through ParseCalendar, marks first and
 * then the journal, and TakeParsed moves the outcome into the result. A locked file stops there
 * with its sealed bytes kept, and OpenLockedCalendar later sends the opened text down the same
 * ParseCalendar path. Writing serializes the record, seals it when a lock is given, and hands the
 * bytes to WriteWholeFile.
 */
#include "storage/calendar_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "storage/day_text.h"
#include "storage/sealed_header.h"
#include "storage/sealed_status.h"
#include "storage/secret_calendar_text.h"
#include "storage/system_error_text.h"
#include "storage/system_file_name.h"
#include "storage/text_lines.h"
#include "storage/visible_text.h"

namespace quindra {

namespace {

// TakeLine tests for these two characters before it looks for marks, so neither can serve as the
// kind of a mark: it would be read back as a tab line.
constexpr char kMenstruationTabLine = '1';
constexpr char kPregnancyTabLine = '2';
// Where a reader of the marks stops; a journal follows it.
constexpr char kEndOfMarks = '\x1a';

// A day text is a few digits; a longer one is shown only in part, since a damaged file may
// hold a line of megabytes that no message box can show.
constexpr qsizetype kShownTextLength = 40;

QString Shortened(const QString& text) {
  if (text.size() <= kShownTextLength) return text;
  qsizetype length = kShownTextLength;
  // A surrogate pair that starts at the 40th unit is dropped whole, leaving 39 units, since
  // cutting between its halves would leave an invalid character.
  if (text.at(length - 1).isHighSurrogate()) --length;
  return text.left(length) + QStringLiteral("…");
}

// Enough bytes for the shown characters, cut before a UTF-8 continuation byte: a damaged line
// may be as long as the file, and only its start is decoded.
std::string_view ShownBytes(std::string_view bytes) {
  constexpr std::size_t kMaxUtf8Length = 4;
  // Room for 41 characters of at most 4 bytes, 164 in all: the one beyond the 40 shown lets
  // Shortened still see that the text is too long and add its ellipsis. If a character covers
  // bytes 162 to 164, the loop steps back to 162 and leaves it out whole.
  std::size_t length =
      std::min(bytes.size(), kMaxUtf8Length * static_cast<std::size_t>(kShownTextLength + 1));
  while (length < bytes.size() && length > 0 && IsUtf8ContinuationByte(bytes[length])) --length;
  return bytes.substr(0, length);
}

// Hand-edited files may hold any bytes; anything that is not UTF-8 is shown byte for byte.
QString TextForMessage(const std::string& bytes) {
  const std::string_view shown = ShownBytes(bytes);
  const QByteArrayView view(shown.data(), qsizetype(shown.size()));
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Storing the result in a QString is what runs the decoding, so hasError() must be asked after
  // this line. Stateless makes a sequence broken off at the end count as an error instead of
  // waiting for more input.
  const QString text = decoder(view);
  return VisibleText(Shortened(decoder.hasError() ? QString::fromLatin1(view) : text));
}

QString ConversionMessage(const QString& file_name, const CalendarConversionError& error) {
  // One arg() call with all the values replaces the markers in a single pass, so a "%2" inside a
  // file name or a damaged line stays as it is.
  return QStringLiteral(
             "Datoteke »%1« ni mogoče prebrati: v vrstici %2 besedilo »%3« ni veljavno celo "
             "število.")
      .arg(VisibleText(file_name), QString::number(error.Line), TextForMessage(error.Text));
}

QString ReadErrorMessage(const QString& file_name, const QString& reason) {
  return QStringLiteral("Datoteke »%1« ni mogoče prebrati: %2.")
      .arg(VisibleText(file_name), reason);
}

QString SizeText(std::int64_t bytes) {
  constexpr std::int64_t kMebibyte = 1024 * 1024;
  // The division rounds down, so 1572864 bytes give "1 MB" and "more than" in the message stays
  // true; 1048575 bytes are still shown as bytes.
  if (bytes >= kMebibyte) return QStringLiteral("%1 MB").arg(bytes / kMebibyte);
  return QStringLiteral("%1 B").arg(bytes);
}

QString TooLargeReason(std::int64_t size_limit) {
  return QStringLiteral("datoteka je prevelika za koledar (več kot %1)").arg(SizeText(size_limit));
}

// Acts on one line; false when its day text does not convert, which ends the reading.
bool TakeLine(std::string_view line, int number, CalendarParseResult& result) {
  // An empty line reads as a single blank: a mark line without a day.
  if (line.empty()) line = " ";
  const char first = line.front();
  // A line "25" therefore selects the pregnancy tab and reports the 5 as ignored; it is not a mark
  // of kind '2' on day 5. Tab lines may stand anywhere among the marks, and the last one wins.
  if (first == kMenstruationTabLine || first == kPregnancyTabLine) {
    result.Content.Tab =
        first == kMenstruationTabLine ? ReportTab::kMenstruation : ReportTab::kPregnancy;
    if (line.size() > 1) result.IgnoredContent = true;
    return true;
  }
  const std::string_view day_text = line.substr(1);
  const std::optional<ParsedDay> day = ParseDayText(day_text);
  if (!day) {
    // The text is copied because day_text points into the line buffer, which ParseCalendar wipes
    // before it returns. An empty line ends up here too, with an empty text.
    result.Error = CalendarConversionError{number, std::string(day_text)};
    return false;
  }
  // Only the first such day is kept for the message, but each one is still added to the record
  // with its reduced number.
  if (day->OutOfRange && !result.FirstDayOutOfRange) {
    result.FirstDayOutOfRange = CalendarDayOutOfRange{number, std::string(day_text), day->Day};
  }
  if (first == kMenstruationMark) {
    result.Content.Record.AppendMenstruationDay(day->Day);
  } else {
    result.Content.Record.AppendOtherMark(day->Day, first);
  }
  return true;
}

void TakeParsed(const QString& file_name, CalendarParseResult parsed, CalendarReadResult& result) {
  result.Content = std::move(parsed.Content);
  // On an error the content holds just the lines before it, and the notices about ignored text,
  // days and journal are left unset, so ReadNotice does not report them.
  if (parsed.Error) {
    result.Status = CalendarReadStatus::kConversionError;
    result.Message = ConversionMessage(file_name, *parsed.Error);
    return;
  }
  result.Status = CalendarReadStatus::kRead;
  result.IgnoredContent = parsed.IgnoredContent;
  result.FirstDayOutOfRange = std::move(parsed.FirstDayOutOfRange);
  result.DamagedJournal = std::move(parsed.DamagedJournal);
}

void TakeJournal(JournalParseResult journal, CalendarParseResult& result) {
  result.Content.Journal = std::move(journal.Journal);
  result.DamagedJournal = std::move(journal.Damage);
  // Only ever raised here, never assigned, so that a flag already set by the marks survives a
  // journal without ignored content.
  if (journal.IgnoredContent) result.IgnoredContent = true;
}

}  // namespace

CalendarParseResult ParseCalendar(std::string_view bytes) {
  CalendarParseResult result;
  const CalendarSections sections = SplitAtJournal(WithoutByteOrderMark(bytes));
  TextLineReader reader(sections.Marks);
  std::string line;
  bool stopped = false;
  for (int number = 1; !stopped && reader.Next(line); ++number) {
    stopped = !TakeLine(line, number, result);
  }
  // The text may be a locked calendar's: no line of it stays behind.
  WipeString(line);
  if (!stopped && reader.IgnoredContent()) result.IgnoredContent = true;
  // The journal is read only after all mark lines have converted; an error among the marks ends
  // the whole parse.
  if (!stopped && !sections.Journal.empty()) {
    TakeJournal(ParseJournal(sections.Journal, sections.JournalLine), result);
  }
  return result;
}

// The tab line comes first, then all first days, then all other marks, so marks that were
// interleaved in a file are regrouped by a save. Each line is the mark's character followed
// directly by the day, the form TakeLine splits again after one character.
std::string SerializeCalendar(const CycleRecord& record, ReportTab tab, const DayJournal& journal) {
  std::vector<std::string> lines;
  lines.reserve(1 + record.FirstDays.size() + record.OtherMarks.size());
  lines.emplace_back(1, tab == ReportTab::kMenstruation ? kMenstruationTabLine : kPregnancyTabLine);
  for (const DayNumber day : record.FirstDays) {
    lines.push_back(kMenstruationMark + std::to_string(day));
  }
  for (const OtherMark& mark : record.OtherMarks) {
    lines.push_back(mark.Kind + std::to_string(mark.Day));
  }
  std::string text = JoinTextLines(lines);
  if (journal.IsEmpty()) return text;
  text += kEndOfMarks;
  return text + JournalText(journal);
}

CalendarReadResult ReadCalendarFile(const QString& file_name, std::int64_t size_limit) {
  WholeFileRead file = ReadWholeFile(file_name, size_limit);
  CalendarReadResult result = CalendarReadOf(file_name, file, size_limit);
  // A plain calendar's text, too: it may be locked next.
  WipeString(file.Bytes);
  return result;
}

CalendarReadResult CalendarReadOf(const QString& file_name, const WholeFileRead& file,
                                  std::int64_t size_limit) {
  CalendarReadResult result;
  result.Stamp = file.Stamp;
  switch (file.Status) {
    case WholeFileStatus::kNotOpened:
      // The default status is already kNotOpened, and the message stays empty because such a file
      // is passed over silently.
      return result;
    case WholeFileStatus::kTooLarge:
      result.Status = CalendarReadStatus::kReadError;
      result.Message = ReadErrorMessage(file_name, TooLargeReason(size_limit));
      return result;
    case WholeFileStatus::kReadError:
      result.Status = CalendarReadStatus::kReadError;
      result.Message = ReadErrorMessage(file_name, file.ErrorText);
      return result;
    case WholeFileStatus::kRead:
      break;
  }
  if (LooksSealed(file.Bytes)) {
    result.Status = CalendarReadStatus::kLocked;
    result.LockedBytes = file.Bytes;
    return result;
  }
  // A locked calendar cut inside its magic is no plain one (an empty file still is).
  if (ParseSealedHeader(file.Bytes).Status == SealedStatus::kTruncated && !file.Bytes.empty()) {
    result.Status = CalendarReadStatus::kReadError;
    result.Message = ReadErrorMessage(file_name, SealedStatusReason(SealedStatus::kTruncated));
    return result;
  }
  TakeParsed(file_name, ParseCalendar(file.Bytes), result);
  return result;
}

CalendarReadResult OpenLockedCalendar(const QString& file_name, const CalendarReadResult& locked,
                                      const SecretBytes& password,
                                      std::optional<CalendarKey>* key) {
  OpenedCalendar opened = OpenSealedCalendar(locked.LockedBytes, password);
  // The caller's key is overwritten whether or not the opening succeeded, so the returned status
  // has to be checked before it is used.
  if (key != nullptr) *key = std::move(opened.Key);
  return OpenedCalendarRead(file_name, locked, opened);
}

CalendarReadResult OpenedCalendarRead(const QString& file_name, const CalendarReadResult& locked,
                                      const OpenedCalendar& opened) {
  CalendarReadResult result;
  result.Stamp = locked.Stamp;
  if (opened.Status != SealedStatus::kOpened) {
    result.Status = CalendarReadStatus::kReadError;
    result.Message = ReadErrorMessage(file_name, SealedStatusReason(opened.Status));
    return result;
  }
  TakeParsed(file_name, ParseCalendar(opened.Plain.View()), result);
  return result;
}

QString UnreadableCalendarMessage(const QString& file_name) {
  const std::optional<std::string> path = SystemFileName(file_name);
  struct stat status {};
  if (!path) return ReadErrorMessage(file_name, QStringLiteral("ime datoteke ni veljavno"));
  if (stat(path->c_str(), &status) != 0) return ReadErrorMessage(file_name, SystemErrorText(errno));
  // Directories need their own check, because opening one with O_RDONLY succeeds and would give no
  // error to report.
  if (S_ISDIR(status.st_mode)) return ReadErrorMessage(file_name, SystemErrorText(EISDIR));
  if (!S_ISREG(status.st_mode)) {
    return ReadErrorMessage(file_name, QStringLiteral("to ni navadna datoteka"));
  }
  // The file may have been replaced since stat: O_NONBLOCK keeps the open from waiting for a
  // writer if it is now a pipe, and O_NOCTTY keeps a terminal from becoming the controlling one.
  // errno is saved before close can change it.
  const int fd = open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  const int error = errno;
  if (fd >= 0) close(fd);
  // If the open succeeds now, the earlier failure left no error code here, and a general
  // input/output error is reported.
  return ReadErrorMessage(file_name, SystemErrorText(fd >= 0 ? EIO : error));
}

QString IgnoredContentMessage(const QString& file_name) {
  return QStringLiteral(
             "V datoteki »%1« je besedilo, ki ga program ne bere: za številko jezička, za znakom "
             "Ctrl-Z ali med vrsticami, ločenimi samo z znakom CR. Ko bo koledar shranjen, tega "
             "besedila v datoteki ne bo več.")
      .arg(VisibleText(file_name));
}

QString DayOutOfRangeMessage(const QString& file_name, const CalendarDayOutOfRange& day) {
  return QStringLiteral(
             "V datoteki »%1« je dan zunaj obsega od 0 do 65535 (prvi v vrstici %2: »%3«). "
             "Program ga bere kot %4, ostanek pri deljenju s 65536, in ko bo koledar shranjen, "
             "bo tak tudi zapisan.")
      .arg(VisibleText(file_name), QString::number(day.Line), TextForMessage(day.Text),
           QString::number(day.KeptAs));
}

QString DamagedJournalMessage(const QString& file_name, const JournalDamage& damage) {
  return QStringLiteral(
             "V datoteki »%1« dnevnika ni bilo mogoče prebrati v celoti. Vrstica %2 (»%3«): %4. "
             "Neprebranih vrstic: %5. Oznake in ostali dnevnik so prebrani.")
      .arg(VisibleText(file_name), QString::number(damage.FirstLine),
           TextForMessage(damage.FirstText), QString::fromUtf8(damage.FirstWhy),
           QString::number(damage.LineCount));
}

QString NewerJournalMessage(const QString& file_name) {
  return QStringLiteral(
             "Dnevnik v datoteki »%1« je zapisala novejša različica programa. Ta različica ga ne "
             "zna prebrati, zato ga pusti takšnega, kot je.")
      .arg(VisibleText(file_name));
}

QString ReadNotice(const QString& file_name, const CalendarReadResult& result) {
  QStringList parts;
  // The parts are independent, so one read can give several paragraphs, separated by blank lines.
  if (result.IgnoredContent) parts << IgnoredContentMessage(file_name);
  if (result.FirstDayOutOfRange) {
    parts << DayOutOfRangeMessage(file_name, *result.FirstDayOutOfRange);
  }
  if (result.DamagedJournal) parts << DamagedJournalMessage(file_name, *result.DamagedJournal);
  if (result.Content.Journal.IsReadOnly()) parts << NewerJournalMessage(file_name);
  return parts.join(QStringLiteral("\n\n"));
}

Result<FileStamp> WriteCalendarFile(const QString& file_name, const CycleRecord& record,
                                    ReportTab tab, const DayJournal& journal) {
  return WriteWholeFile(file_name, SerializeCalendar(record, tab, journal));
}

Result<FileStamp> WriteLockedCalendarFile(const QString& file_name, const CycleRecord& record,
                                          ReportTab tab, CalendarLock& lock,
                                          std::optional<CalendarKey> fresh_key,
                                          const DayJournal& journal) {
  const SecretBytes text = SerializeCalendarSecretly(record, tab, journal);
  // Sealing comes before any writing, so a key that cannot be derived leaves the file untouched.
  // The lock already holds the new key when the write starts; if that write fails,
  // CalendarLock::Open can still reach a file under another salt through the password.
  const Result<std::string> sealed = lock.SealForSave(text.View(), std::move(fresh_key));
  if (!sealed) return sealed.failure();
  return WriteWholeFile(file_name, *sealed);
}

}  // namespace quindra
