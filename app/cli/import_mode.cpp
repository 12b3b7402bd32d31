#include "app/cli/import_mode.h"

#include <unistd.h>

#include <QFileInfo>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "app/cli/console.h"
#include "app/cli/locked_calendar_reading.h"
#include "app/shared/import_engine_loader.h"
#include "storage/calendar_file.h"
#include "storage/failure_text.h"
#include "storage/file_stamp.h"
#include "storage/password_input.h"
#include "storage/sealed_status.h"
#include "storage/visible_text.h"
#include "storage/writer_lock.h"

namespace quindra {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The calendar the marks go into: its content, or an empty one for a file not there yet.
struct Target {
  CalendarContent Content;
  std::optional<FileStamp> Stamp;    // empty: the file does not exist
  std::optional<CalendarLock> Lock;  // a locked calendar is written back locked
};

// A calendar not there yet; given a password file or named as a locked calendar (.tvkz), it is
// created locked, so a name that promises a lock never holds the marks in the clear.
std::optional<Target> NewTarget(const QString& file_name, const PasswordSource& password,
                                std::FILE* err) {
  if (!password.File && !file_name.endsWith(QStringLiteral(".tvkz"))) return Target{};
  PasswordInput input = CalendarPassword(password, file_name, true);
  if (!input) {
    PrintError(err, ReasonText(input));
    return std::nullopt;
  }
  std::optional<CalendarLock> lock = CalendarLock::ForPassword(std::move(input).value());
  if (!lock) {
    PrintError(err, CannotLockMessage());
    return std::nullopt;
  }
  return Target{CalendarContent{}, std::nullopt, std::move(lock)};
}

// Reads the calendar, a locked one with its password; a failure is printed and gives its exit
// status.
std::optional<Target> ReadTarget(const QString& file_name, const PasswordSource& password,
                                 std::FILE* err, int& status) {
  CalendarReading reading = ReadCalendarWithPassword(file_name, password);
  CalendarReadResult& read = reading.Read;
  status = kExitFailure;
  switch (read.Status) {
    case CalendarReadStatus::kRead:
      break;
    case CalendarReadStatus::kNotOpened:
      if (!QFileInfo::exists(file_name)) return NewTarget(file_name, password, err);
      PrintError(err, Text("Datoteke »%1« ni mogoče odpreti.").arg(VisibleText(file_name)));
      return std::nullopt;
    case CalendarReadStatus::kConversionError:
    case CalendarReadStatus::kReadError:
    case CalendarReadStatus::kLocked:
      ReadFailureStatus(read, file_name, err);
      return std::nullopt;
  }
  // Rewritten, the calendar would lose or change what the reader passed over.
  if (const QString notice = ReadNotice(file_name, read); !notice.isEmpty()) {
    PrintError(err, notice + Text(" Uvoz koledarja zato ne prepiše; odpri ga v programu, shrani "
                                  "in uvoz ponovi."));
    return std::nullopt;
  }
  return Target{std::move(read.Content), read.Stamp, std::move(reading.Lock)};
}

// The calendar as it is now, read again under the writer lock without a question: a locked one
// opens with the password already given. Empty when it can no longer take the merge as it was
// meant: gone, unreadable, of the other kind, or with content a rewrite would lose.
std::optional<CalendarContent> ReadAgain(const QString& file_name, const Target& target) {
  CalendarReadResult read = ReadCalendarFile(file_name);
  const bool locked = read.Status == CalendarReadStatus::kLocked;
  if (locked != target.Lock.has_value()) return std::nullopt;
  if (locked) read = OpenedCalendarRead(file_name, read, target.Lock->Open(read.LockedBytes));
  if (read.Status != CalendarReadStatus::kRead || !ReadNotice(file_name, read).isEmpty()) {
    return std::nullopt;
  }
  return std::move(read.Content);
}

bool Adds(const MergeResult& merged) {
  return merged.Summary.FirstDays.Added > 0 || merged.Summary.OtherMarks.Added > 0;
}

// Writes the merge with the writer lock held from the check to the write. A calendar another
// program saved since it was read is read again under the lock and the source merged into it
// afresh, so neither loses the other's marks. False, with the reason printed, when nothing was
// written: the lock not had in time, or a calendar that can no longer take the merge.
bool WriteMerge(const ImportRequest& request, const ImportEngine& engine,
                const ImportReading& reading, Target& target, MergeResult& merged, std::FILE* err) {
  const QString& file_name = request.CalendarFile;
  const std::optional<WriterLock> writer = WriterLock::Take(file_name);
  if (!writer) {
    PrintError(err, WriterBusyMessage(file_name) + Text(" Uvoz koledarja ni spremenil."));
    return false;
  }
  if (writer->Stamp() != target.Stamp) {
    std::optional<CalendarContent> now =
        writer->Stamp() ? ReadAgain(file_name, target) : std::nullopt;
    if (!now) {
      PrintError(err, Text("Datoteka »%1« se je med uvozom spremenila; uvoz je ni prepisal.")
                          .arg(VisibleText(file_name)));
      return false;
    }
    target.Content = std::move(*now);
    target.Stamp = writer->Stamp();
    merged = engine.Merge(target.Content.Record, reading.Marks, reading.Format);
    if (!Adds(merged)) return true;
  }
  const ReportTab tab = target.Content.Tab.value_or(ReportTab::kMenstruation);
  const Result<FileStamp> written =
      target.Lock ? WriteLockedCalendarFile(file_name, merged.Record, tab, *target.Lock,
                                            std::nullopt, target.Content.Journal)
                  : WriteCalendarFile(file_name, merged.Record, tab, target.Content.Journal);
  if (!written) PrintError(err, ReasonText(written));
  return written.ok();
}

std::optional<SecretBytes> PasswordOf(PasswordInput input, std::FILE* err) {
  if (!input) {
    PrintError(err, ReasonText(input));
    return std::nullopt;
  }
  return std::move(input).value();
}

// Reads the source, asking for a ZIP's password on the terminal when it needs one and no file
// gave it. A failure is printed and gives its exit status.
std::optional<ImportReading> ReadSource(const ImportRequest& request, const ImportEngine& engine,
                                        ImportOptions options, std::FILE* err, int& status) {
  status = kExitFailure;
  ImportReading reading = engine.Read(request.Source, options);
  if (reading.Error && reading.Error->Kind == ImportErrorKind::kPasswordRequired &&
      !options.ZipPassword) {
    if (request.TerminalFd < 0 || isatty(request.TerminalFd) == 0) {
      PrintError(err,
                 reading.Error->Message + Text(" Geslo podaj z --zip-password-file DATOTEKA."));
      return std::nullopt;
    }
    const std::string prompt =
        Text("Geslo za »%1«: ").arg(VisibleText(request.Source)).toStdString();
    options.ZipPassword =
        PasswordOf(ReadPasswordFromTerminal(request.TerminalFd, STDERR_FILENO, prompt), err);
    if (!options.ZipPassword) return std::nullopt;
    reading = engine.Read(request.Source, options);
  }
  if (reading.Error) {
    PrintError(err, reading.Error->Message);
    if (engine.IsFormatFailure(reading.Error->Kind)) status = kExitConversionError;
    return std::nullopt;
  }
  return reading;
}

int Import(const ImportRequest& request, const ImportEngine& engine, std::FILE* out,
           std::FILE* err) {
  ImportOptions options;
  options.Today = request.Today;
  if (request.FormatName) {
    options.Format = engine.FormatFromName(request.FormatName->toStdString());
    if (!options.Format) {
      PrintError(err, Text("Neznana oblika vira »%1« (drip, clue, flo, periodical, apple, "
                           "quindra-csv ali dates).")
                          .arg(VisibleText(*request.FormatName)));
      return kExitFailure;
    }
  }
  int status = kExitOk;
  std::optional<Target> target = ReadTarget(
      request.CalendarFile, PasswordSource{request.PasswordFile, request.TerminalFd}, err, status);
  if (!target) return status;
  if (request.ZipPasswordFile) {
    options.ZipPassword = PasswordOf(ReadPasswordFile(*request.ZipPasswordFile), err);
    if (!options.ZipPassword) return kExitFailure;
  }
  const std::optional<ImportReading> reading =
      ReadSource(request, engine, std::move(options), err, status);
  if (!reading) return status;
  MergeResult merged = engine.Merge(target->Content.Record, reading->Marks, reading->Format);
  if ((Adds(merged) || !target->Stamp) &&
      !WriteMerge(request, engine, *reading, *target, merged, err)) {
    return kExitFailure;
  }
  if (!WriteOutput(out, engine.SummaryText(request.Source, merged.Summary).toStdString())) {
    PrintError(err, Text("Povzetka uvoza ni mogoče zapisati na standardni izhod."));
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

int RunImport(const ImportRequest& request, const ImportEngine& engine, std::FILE* out,
              std::FILE* err) {
  // The library's own texts are English and say nothing to the user.
  QString reason;
  try {
    return Import(request, engine, out, err);
  } catch (const std::bad_alloc&) {
    reason = Text("ni dovolj pomnilnika");
  } catch (const std::exception&) {
    reason = Text("nepričakovana napaka");
  }
  PrintError(err, Text("Uvoz iz »%1« ni uspel: %2.").arg(VisibleText(request.Source), reason));
  return kExitFailure;
}

int RunImportMode(const CommandLine& command_line) {
  const Result<const ImportEngine*> engine = LoadImportEngine();
  if (!engine) {
    PrintError(stderr, QString::fromStdString(engine.reason()));
    return kExitFailure;
  }
  ImportRequest request;
  request.Source = command_line.ImportSource;
  request.CalendarFile = command_line.CalendarFile;
  request.FormatName = command_line.ImportFormatName;
  request.ZipPasswordFile = command_line.ZipPasswordFile;
  request.PasswordFile = command_line.PasswordFile;
  request.Today = TodayOf(command_line);
  request.TerminalFd = STDIN_FILENO;
  return RunImport(request, **engine, stdout, stderr);
}

}  // namespace quindra
