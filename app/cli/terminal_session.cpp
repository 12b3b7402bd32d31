/*
 * Ties a document, terminal prompts and a calendar session together for one calendar file. Open
 * reads the calendar, checks the outcome through OpeningStatus and only then lets the session take
 * it over.
 */
#include "app/cli/terminal_session.h"

#include <utility>

#include "app/cli/console.h"

namespace quindra {

TerminalSession::TerminalSession(const QString& calendar_file, PasswordSource password,
                                 DayNumber today, DateTextFn date_text, std::FILE* err)
    : file_(calendar_file),
      err_(err),
      document_(today, std::move(date_text)),
      prompts_(std::move(password), calendar_file, err),
      session_(document_, prompts_) {
  session_.SetPreparesKeysAhead(false);
}

int TerminalSession::Open() {
  CalendarOpening opening = Read();
  // The status must be checked before the move below, which gives the opening away.
  if (const int status = OpeningStatus(opening, file_, err_); status != kExitOk) return status;
  session_.TakeOver(file_, std::move(opening));
  return kExitOk;
}

int OpeningStatus(const CalendarOpening& opening, const QString& file_name, std::FILE* err) {
  // No message is added here, since TerminalPrompts prints the reason itself when it gets no
  // password.
  if (opening.Read.Status == CalendarReadStatus::kLocked) return kExitFailure;
  return ReadFailureStatus(opening.Read, file_name, err);
}

}  // namespace quindra
