#pragma once

#include <QString>
#include <cstdio>

#include "app/cli/terminal_prompts.h"
#include "core/calendar_document.h"
#include "flow/calendar_session.h"

namespace quindra {

// The calendar session of one command-line mode: the calendar's document for `today`, the
// terminal's prompts for its password (messages on `err`), and the session between them,
// which writes at most once and so prepares no key ahead.
class TerminalSession {
 public:
  TerminalSession(const QString& calendar_file, PasswordSource password, DayNumber today,
                  DateTextFn date_text, std::FILE* err);

  // Opens the calendar, a locked one with its password. An exit status of console.h, the
  // failure printed; a calendar that is not there is one.
  int Open();
  // The calendar as read, a locked one opened; still kLocked when it stayed locked (the
  // prompts printed why).
  CalendarOpening Read() { return session_.ReadFile(file_); }

  CalendarDocument& Document() { return document_; }
  CalendarSession& Session() { return session_; }
  std::FILE* Err() const { return err_; }

 private:
  QString file_;
  std::FILE* err_;
  CalendarDocument document_;
  TerminalPrompts prompts_;
  CalendarSession session_;
};

// The exit status for a calendar as read through the session: kExitOk when it was read whole,
// otherwise the status with its message printed on err, unless the prompts printed it already.
int OpeningStatus(const CalendarOpening& opening, const QString& file_name, std::FILE* err);

}  // namespace quindra
