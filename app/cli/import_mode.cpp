#include "app/cli/import_mode.h"

#include <unistd.h>

#include <QFileInfo>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "app/cli/console.h"
#include "app/cli/terminal_session.h"
#include "app/shared/import_engine_loader.h"
#include "app/shared/system_calendar.h"
#include "storage/calendar_file.h"
#include "storage/failure_text.h"
#include "storage/password_input.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Opens the calendar the marks go into through the session and gives its content as read:
// empty for a file not there yet, which is created locked when given a password file or named
// as a locked calendar (.tvkz), so a name that promises a lock never holds the marks in the
// clear. A failure is printed and gives nothing.
std::optional<CalendarContent> OpenTarget(TerminalSession& calendar, const QString& file_name,
                                          bool password_given) {
  std::FILE* err = calendar.Err();
  CalendarOpening opening = calendar.Read();
  const CalendarReadResult& read = opening.Read;
  if (read.Status == CalendarReadStatus::kNotOpened) {
    if (QFileInfo::exists(file_name)) {
      PrintError(err, Text("Datoteke »%1« ni mogoče odpreti.").arg(VisibleText(file_name)));
      return std::nullopt;
    }
    const bool locked = password_given || file_name.endsWith(QStringLiteral(".tvkz"));
    if (!calendar.Session().StartNew(file_name, locked)) return std::nullopt;
    return CalendarContent{};
  }
  if (OpeningStatus(opening, file_name, err) != kExitOk) return std::nullopt;
  // Rewritten, the calendar would lose or change what the reader passed over.
  if (const QString notice = ReadNotice(file_name, read); !notice.isEmpty()) {
    PrintError(err, notice + Text(" Uvoz koledarja zato ne prepiše; odpri ga v programu, shrani "
                                  "in uvoz ponovi."));
    return std::nullopt;
  }
  CalendarContent content = read.Content;
  calendar.Session().TakeOver(file_name, std::move(opening));
  return content;
}

std::optional<SecretBytes> PasswordOf(PasswordInput input, std::FILE* err) {
  if (!input) {
    PrintError(err, ReasonText(input));
    return std::nullopt;
  }
  return std::move(input).value();
}

// The source as read, or, when it could not be read, the exit status of that failure (printed):
// the caller's exit differs between a file and a format it cannot convert.
struct SourceOutcome {
  std::optional<ImportReading> Reading;
  int ExitStatus = kExitFailure;
};

// Reads the source, asking for a ZIP's password on the terminal when it needs one and no file
// gave it.
SourceOutcome ReadSource(const ImportRequest& request, const ImportEngine& engine,
                         ImportOptions options, std::FILE* err) {
  ImportReading reading = engine.Read(request.Source, options);
  if (reading.Error && reading.Error->Kind == ImportErrorKind::kPasswordRequired &&
      !options.ZipPassword) {
    if (request.TerminalFd < 0 || isatty(request.TerminalFd) == 0) {
      PrintError(err,
                 reading.Error->Message + Text(" Geslo podaj z --zip-password-file DATOTEKA."));
      return {};
    }
    const std::string prompt =
        Text("Geslo za »%1«: ").arg(VisibleText(request.Source)).toStdString();
    options.ZipPassword =
        PasswordOf(ReadPasswordFromTerminal(request.TerminalFd, STDERR_FILENO, prompt), err);
    if (!options.ZipPassword) return {};
    reading = engine.Read(request.Source, options);
  }
  if (reading.Error) {
    PrintError(err, reading.Error->Message);
    return {std::nullopt,
            engine.IsFormatFailure(reading.Error->Kind) ? kExitConversionError : kExitFailure};
  }
  return {std::move(reading), kExitOk};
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
  TerminalSession calendar(request.CalendarFile,
                           PasswordSource{request.PasswordFile, request.TerminalFd}, request.Today,
                           MakeDateText(), err);
  std::optional<CalendarContent> target =
      OpenTarget(calendar, request.CalendarFile, request.PasswordFile.has_value());
  if (!target) return kExitFailure;
  if (request.ZipPasswordFile) {
    options.ZipPassword = PasswordOf(ReadPasswordFile(*request.ZipPasswordFile), err);
    if (!options.ZipPassword) return kExitFailure;
  }
  const SourceOutcome source = ReadSource(request, engine, std::move(options), err);
  if (!source.Reading) return source.ExitStatus;
  const Result<MergeResult> merged =
      calendar.Session().ImportWithoutQuestions(std::move(*target), *source.Reading, engine);
  if (!merged) {
    PrintError(err, QString::fromStdString(merged.reason()));
    return kExitFailure;
  }
  if (!WriteOutput(out, engine.SummaryText(request.Source, merged->Summary).toStdString())) {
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
