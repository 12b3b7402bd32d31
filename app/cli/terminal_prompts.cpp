/*
 * Answers a session's prompts where no window exists. Questions and file choices get fixed answers
 * without any input, while both password requests go through Password, which prints a failure's
 * reason, and AskedPassword, which picks the file or the terminal. Messages and errors share one
 * stream, so the output stream carries none of them.
 */
#include "app/cli/terminal_prompts.h"

#include <unistd.h>

#include <utility>

#include "app/cli/console.h"
#include "storage/failure_text.h"
#include "storage/password_input.h"
#include "storage/process_dumps.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

PasswordInput AskOnTerminal(int terminal_fd, const QString& prompt) {
  return ReadPasswordFromTerminal(terminal_fd, STDERR_FILENO, prompt.toStdString());
}

}  // namespace

TerminalPrompts::TerminalPrompts(PasswordSource source, QString calendar_name, std::FILE* err)
    : source_(std::move(source)), calendar_name_(std::move(calendar_name)), err_(err) {}

bool TerminalPrompts::AskYesNo(const QString& /*question*/) { return false; }

Answer TerminalPrompts::AskYesNoCancel(const QString& /*question*/) { return Answer::kCancel; }

int TerminalPrompts::Choose(const QString& /*text*/, const QStringList& choices,
                            int /*default_choice*/) {
  // With three choices this gives index 2, whatever the default is. An empty list would give -1,
  // so callers pass at least one choice.
  return static_cast<int>(choices.size()) - 1;
}

std::optional<QString> TerminalPrompts::ChooseFileToOpen() { return std::nullopt; }

std::optional<SaveChoice> TerminalPrompts::ChooseFileToSave(const QString& /*current_file*/,
                                                            CalendarKind /*kind*/) {
  return std::nullopt;
}

std::optional<SecretBytes> TerminalPrompts::AskPassword(const QString& /*text*/) {
  return Password(false);
}

std::optional<SecretBytes> TerminalPrompts::AskNewPassword(const QString& /*text*/) {
  return Password(true);
}

void TerminalPrompts::ShowInformation(const QString& text) { PrintError(err_, text); }

void TerminalPrompts::ShowError(const QString& text) { PrintError(err_, text); }

std::optional<SecretBytes> TerminalPrompts::Password(bool confirm) {
  // Comes before AskedPassword, so it is in place by the time the password is in memory.
  KeepProcessOutOfDumps();
  PasswordInput input = AskedPassword(confirm);
  if (!input) {
    // The reason is printed here because the caller gets only an empty optional, which does not
    // tell a missing password from two that differ.
    ShowError(ReasonText(input));
    return std::nullopt;
  }
  return std::move(input).value();
}

PasswordInput TerminalPrompts::AskedPassword(bool confirm) const {
  // A password file wins over the terminal, even when both are there. `confirm` has no effect on
  // it: the file is read once and nothing is compared.
  if (source_.File) return ReadPasswordFile(*source_.File);
  // A descriptor of -1 means that no terminal was given, and the test for it keeps isatty from
  // being asked about it. Input redirected from a pipe or a file is refused as well, so a password
  // is not taken from piped data by accident.
  if (source_.TerminalFd < 0 || isatty(source_.TerminalFd) == 0) {
    const char* why = confirm ? "Za zaklepanje koledarja »%1« je potrebno geslo"
                              : "Koledar »%1« je zaklenjen z geslom";
    return FailureOf(Text(why).arg(VisibleText(calendar_name_)) +
                     Text("; geslo podaj z --password-file DATOTEKA."));
  }
  PasswordInput first = AskOnTerminal(
      source_.TerminalFd, Text("Geslo za koledar »%1«: ").arg(VisibleText(calendar_name_)));
  // The second prompt appears only for a new password whose first entry was read.
  if (!confirm || !first) return first;
  const PasswordInput again = AskOnTerminal(source_.TerminalFd, Text("Ponovi geslo: "));
  if (!again) return again.failure();
  if (!again->SameAs(*first)) return FailureOf(Text("Gesli se ne ujemata."));
  return first;
}

PasswordSource PasswordSourceOf(const CommandLine& command_line) {
  return {command_line.PasswordFile, STDIN_FILENO};
}

}  // namespace quindra
