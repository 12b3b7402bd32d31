#pragma once

#include <QString>
#include <cstdio>
#include <optional>

#include "app/cli/command_line.h"
#include "flow/prompts.h"
#include "storage/password_input.h"

namespace quindra {

// Where the modes without a window take a locked calendar's password from.
struct PasswordSource {
  std::optional<QString> File;  // --password-file: its first line
  // Without a file the password is asked here with echo off, when it is a terminal.
  int TerminalFd = -1;
};

// The session's prompts on the command line. The password of the calendar `calendar_name` is
// the first line of the password file, or asked on the terminal (the prompt goes to standard
// error) once, twice when one is being set; without either, the failure says how to give it.
// Messages go to `err`, one line each. A question a terminal mode cannot ask gets the safe
// answer (No, Cancel, the last choice, no file), so such a mode never overwrites or deletes
// on a guess.
class TerminalPrompts : public Prompts {
 public:
  TerminalPrompts(PasswordSource source, QString calendar_name, std::FILE* err);

  bool AskYesNo(const QString& question) override;
  Answer AskYesNoCancel(const QString& question) override;
  int Choose(const QString& text, const QStringList& choices, int default_choice) override;
  std::optional<QString> ChooseFileToOpen() override;
  std::optional<SaveChoice> ChooseFileToSave(const QString& current_file,
                                             CalendarKind kind) override;
  // `text` is the window's; the terminal names the calendar in a prompt of its own.
  std::optional<SecretBytes> AskPassword(const QString& text) override;
  std::optional<SecretBytes> AskNewPassword(const QString& text) override;
  bool AsksPasswordAgain() const override { return false; }
  void ShowInformation(const QString& text) override;
  void ShowError(const QString& text) override;

 private:
  // The password, or nothing with the reason printed; `confirm` asks a terminal twice.
  std::optional<SecretBytes> Password(bool confirm);
  PasswordInput AskedPassword(bool confirm) const;

  PasswordSource source_;
  QString calendar_name_;
  std::FILE* err_;
};

// --password-file, else standard input when it is a terminal.
PasswordSource PasswordSourceOf(const CommandLine& command_line);

}  // namespace quindra
