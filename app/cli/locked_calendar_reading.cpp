/*
 * Reads a calendar that may be locked, taking the password from a file or a terminal.
 * ReadCalendarWithPassword reads the calendar first and turns to CalendarPassword only when the
 * status is kLocked, so a plain calendar never causes a prompt. The password and the key found on
 * opening are kept together as the Lock beside the content.
 */
#include "app/cli/locked_calendar_reading.h"

#include <unistd.h>

#include <string>
#include <utility>

#include "storage/failure_text.h"
#include "storage/process_dumps.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

PasswordInput AskOnTerminal(int terminal_fd, const QString& prompt) {
  return ReadPasswordFromTerminal(terminal_fd, STDERR_FILENO, prompt.toStdString());
}

}  // namespace

PasswordSource PasswordSourceOf(const CommandLine& command_line) {
  return {command_line.PasswordFile, STDIN_FILENO};
}

PasswordInput CalendarPassword(const PasswordSource& source, const QString& calendar_name,
                               bool confirm) {
  // Done before either way of reading the password, so it is in place by the time the secret is in
  // memory.
  KeepProcessOutOfDumps();
  if (source.File) return ReadPasswordFile(*source.File);
  const QString name = VisibleText(calendar_name);
  if (source.TerminalFd < 0 || isatty(source.TerminalFd) == 0) {
    const char* why = confirm ? "Za zaklepanje koledarja »%1« je potrebno geslo"
                              : "Koledar »%1« je zaklenjen z geslom";
    return FailureOf(Text(why).arg(name) + Text("; geslo podaj z --password-file DATOTEKA."));
  }
  PasswordInput first = AskOnTerminal(source.TerminalFd, Text("Geslo za koledar »%1«: ").arg(name));
  // A failed first entry returns at once, so the second prompt follows only an entry that was
  // read.
  if (!confirm || !first) return first;
  const PasswordInput second = AskOnTerminal(source.TerminalFd, Text("Ponovi geslo: "));
  if (!second) return second.failure();
  if (!second->SameAs(*first)) return FailureOf(Text("Gesli se ne ujemata."));
  return first;
}

CalendarReading ReadCalendarWithPassword(const QString& file_name, const PasswordSource& source) {
  CalendarReading reading{ReadCalendarFile(file_name), std::nullopt};
  if (reading.Read.Status != CalendarReadStatus::kLocked) return reading;
  PasswordInput password = CalendarPassword(source, file_name);
  if (!password) {
    // Starts from an empty result, so nothing of the locked read is left beside the error.
    reading.Read = CalendarReadResult{};
    reading.Read.Status = CalendarReadStatus::kReadError;
    reading.Read.Message = ReasonText(password);
    return reading;
  }
  std::optional<CalendarKey> key;
  reading.Read = OpenLockedCalendar(file_name, reading.Read, *password, &key);
  // The password is moved only now, after OpenLockedCalendar has used it; without a key there is
  // no Lock.
  if (key) reading.Lock.emplace(std::move(password).value(), std::move(*key));
  return reading;
}

}  // namespace quindra
