/*
 * Locks a calendar with a password, or opens a locked one, and writes the result to a file or
 * standard output. Both directions read the input, check that its state fits, rule out an output
 * that is the input, and only then ask for the password, so nobody types one for a conversion that
 * cannot go ahead. The stamp taken when reading follows the data to Deliver, which hands it to the
 * writer. Failures are printed on err and end in an exit status.
 */
#include "app/cli/encrypt_mode.h"

#include <new>
#include <string>
#include <string_view>

#include "app/cli/console.h"
#include "storage/calendar_file.h"
#include "storage/failure_text.h"
#include "storage/file_stamp.h"
#include "storage/sealed_calendar.h"
#include "storage/sealed_status.h"
#include "storage/visible_text.h"
#include "storage/whole_file.h"

namespace quindra {
namespace {

// Decodes the messages as UTF-8, since they hold letters outside ASCII.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The output must not be the input under another name: caught before the password is asked,
// and the safe writer guards it again at the write.
bool OutputIsInput(const ConversionRequest& request, const std::optional<FileStamp>& input,
                   std::FILE* err) {
  // Standard output cannot be the input file, and without a stamp of the input there is nothing to
  // compare.
  if (!request.Output || !input) return false;
  const std::optional<FileStamp> output = StampOfFile(*request.Output);
  // An output that has no stamp cannot be matched with the input. Identities are compared and not
  // names, because two paths can lead to one file.
  if (!output || output->Identity() != input->Identity()) return false;
  PrintError(err, Text("Datoteka »%1« je ista kot »%2«, ki se pretvarja; izberi drugo ime za "
                       "--output.")
                      .arg(VisibleText(*request.Output), VisibleText(request.Input)));
  return true;
}

// The password of the calendar converted, from the file or the terminal; failures go to `err`.
TerminalPrompts PasswordFor(const ConversionRequest& request, std::FILE* err) {
  return TerminalPrompts(request.Password, request.Input, err);
}

// Writes the bytes into the output file, or to `out`; false with the reason printed.
bool Deliver(const ConversionRequest& request, std::string_view bytes,
             const std::optional<FileStamp>& input, std::FILE* out, std::FILE* err) {
  if (!request.Output) {
    if (WriteOutput(out, bytes)) return true;
    PrintError(err, Text("Koledarja ni mogoče zapisati na standardni izhod."));
    return false;
  }
  const Result<FileStamp> written = WriteWholeFile(*request.Output, bytes, IdentityOf(input));
  // Prints only on failure; the result's own reason is the message.
  if (!written) PrintError(err, ReasonText(written));
  return written.ok();
}

int Encrypt(const ConversionRequest& request, std::FILE* out, std::FILE* err) {
  // The file is read once, and the same bytes are checked and later sealed, so a change on disk in
  // between cannot slip in unchecked.
  const WholeFileRead file = ReadWholeFile(request.Input);
  const CalendarReadResult read = CalendarReadOf(request.Input, file);
  if (read.Status == CalendarReadStatus::kLocked) {
    PrintError(err, Text("Koledar »%1« je že zaklenjen z geslom.").arg(VisibleText(request.Input)));
    return kExitFailure;
  }
  // A calendar with a line that cannot be converted is not locked either; it ends with
  // kExitConversionError.
  if (const int status = ReadFailureStatus(read, request.Input, err); status != kExitOk)
    return status;
  if (OutputIsInput(request, read.Stamp, err)) return kExitFailure;
  // A password being set: asked twice on a terminal.
  const std::optional<SecretBytes> password = PasswordFor(request, err).AskNewPassword(QString());
  if (!password) return kExitFailure;
  // Seals the bytes as they were read, not a calendar written out again, so unlocking gives back
  // the same file.
  const Result<std::string> sealed = SealCalendar(file.Bytes, *password);
  if (!sealed) {
    PrintError(err, ReasonText(sealed));
    return kExitFailure;
  }
  return Deliver(request, *sealed, read.Stamp, out, err) ? kExitOk : kExitFailure;
}

int Decrypt(const ConversionRequest& request, std::FILE* out, std::FILE* err) {
  const CalendarReadResult read = ReadCalendarFile(request.Input);
  // A conversion error also means that the contents could be read without a password, so the
  // answer is the same: the file is not locked.
  if (read.Status == CalendarReadStatus::kRead ||
      read.Status == CalendarReadStatus::kConversionError) {
    PrintError(err, Text("Datoteka »%1« ni zaklenjena z geslom.").arg(VisibleText(request.Input)));
    return kExitFailure;
  }
  // What remains is a file that could not be opened or read, which has its usual message and
  // status.
  if (read.Status != CalendarReadStatus::kLocked)
    return ReadFailureStatus(read, request.Input, err);
  if (OutputIsInput(request, read.Stamp, err)) return kExitFailure;
  const std::optional<SecretBytes> password = PasswordFor(request, err).AskPassword(QString());
  if (!password) return kExitFailure;
  const OpenedCalendar opened = OpenSealedCalendar(read.LockedBytes, *password);
  if (opened.Status != SealedStatus::kOpened) {
    // The failed opening is turned into a read result just for its message, so the wording is the
    // one used for reading calendars.
    PrintError(err, OpenedCalendarRead(request.Input, read, opened).Message);
    return kExitFailure;
  }
  // The view points into `opened`, which lives until Deliver has returned.
  return Deliver(request, opened.Plain.View(), read.Stamp, out, err) ? kExitOk : kExitFailure;
}

// The library's own texts are English and say nothing to the user; the file is named.
template <typename Conversion>
int Guarded(const ConversionRequest& request, std::FILE* err, Conversion conversion) {
  // Running out of memory becomes a message and kExitFailure; other exceptions pass through to the
  // caller.
  try {
    return conversion();
  } catch (const std::bad_alloc&) {
    PrintError(err, Text("Datoteke »%1« ni mogoče pretvoriti: ni dovolj pomnilnika.")
                        .arg(VisibleText(request.Input)));
  }
  return kExitFailure;
}

}  // namespace

int RunEncrypt(const ConversionRequest& request, std::FILE* out, std::FILE* err) {
  return Guarded(request, err, [&] { return Encrypt(request, out, err); });
}

int RunDecrypt(const ConversionRequest& request, std::FILE* out, std::FILE* err) {
  return Guarded(request, err, [&] { return Decrypt(request, out, err); });
}

int RunConversionMode(const CommandLine& command_line) {
  const ConversionRequest request{command_line.CalendarFile, command_line.OutputFile,
                                  PasswordSourceOf(command_line)};
  // Any mode but kEncrypt unlocks, so the caller must come here with one of the two conversion
  // modes only.
  if (command_line.Mode == RunMode::kEncrypt) return RunEncrypt(request, stdout, stderr);
  return RunDecrypt(request, stdout, stderr);
}

}  // namespace quindra
