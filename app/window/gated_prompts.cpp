/*
 * Passes each question on to the wrapped prompts while the gate is open and otherwise answers at
 * once without showing anything. The gate is asked anew at every call, so one command can have its
 * first question shown and its next one answered here.
 */
#include "app/window/gated_prompts.h"

#include <cstdio>

namespace quindra {

bool GatedPrompts::AskYesNo(const QString& question) {
  return Open() && prompts_.AskYesNo(question);
}

Answer GatedPrompts::AskYesNoCancel(const QString& question) {
  return Open() ? prompts_.AskYesNoCancel(question) : Answer::kCancel;
}

int GatedPrompts::Choose(const QString& text, const QStringList& choices, int default_choice) {
  // The last choice stands for Escape, so callers must list the harmless one last: of three
  // choices the answer is 2. An empty list gives -1.
  if (!Open()) return static_cast<int>(choices.size()) - 1;
  return prompts_.Choose(text, choices, default_choice);
}

// The caller names the harmless choice here, so its place in the list does not matter.
int GatedPrompts::ChooseSafely(const QString& text, const QStringList& choices, int safe) {
  return Open() ? prompts_.ChooseSafely(text, choices, safe) : safe;
}

std::optional<QString> GatedPrompts::ChooseFileToOpen() {
  if (!Open()) return std::nullopt;
  return prompts_.ChooseFileToOpen();
}

std::optional<SaveChoice> GatedPrompts::ChooseFileToSave(const QString& current_file,
                                                         CalendarKind kind) {
  if (!Open()) return std::nullopt;
  return prompts_.ChooseFileToSave(current_file, kind);
}

std::optional<SecretBytes> GatedPrompts::AskPassword(const QString& text) {
  if (!Open()) return std::nullopt;
  return prompts_.AskPassword(text);
}

std::optional<SecretBytes> GatedPrompts::AskNewPassword(const QString& text) {
  if (!Open()) return std::nullopt;
  return prompts_.AskNewPassword(text);
}

void GatedPrompts::ShowInformation(const QString& text) {
  // Unlike an error, information is dropped when the gate is closed.
  if (Open()) prompts_.ShowInformation(text);
}

// An error is never lost: with no one to show it to, it goes where the closing's own report goes.
void GatedPrompts::ShowError(const QString& text) {
  if (Open()) {
    prompts_.ShowError(text);
  } else {
    std::fprintf(stderr, "quindra: %s\n", qUtf8Printable(text));
  }
}

}  // namespace quindra
