#pragma once

#include <QStringList>

#include "app/window/dialog_prompts.h"
#include "tests/support/fake_prompts.h"

namespace quindra::testing {

// Fake answers, except for the kinds of prompt chosen here, which show the window's real
// dialogs: a test can then lock or end the window while their event loops run. Each real dialog
// is listed when it opens and when it returns.
class DialogsOnScreen : public FakePrompts {
 public:
  QStringList real_dialogs;  // "open dialog shown", "open dialog returned", …

  bool real_open = false;       // the Open dialog
  bool real_save = false;       // the save dialog
  bool real_questions = false;  // Yes/No boxes and the choices

 private:
  template <typename Run>
  auto Shown(const char* name, Run run) {
    real_dialogs << QString::fromLatin1(name) + QStringLiteral(" shown");
    auto answer = run();
    real_dialogs << QString::fromLatin1(name) + QStringLiteral(" returned");
    return answer;
  }

 public:
  bool AskYesNo(const QString& question) override {
    if (!real_questions) return FakePrompts::AskYesNo(question);
    return Shown("yes/no", [&] { return dialogs_.AskYesNo(question); });
  }
  int Choose(const QString& text, const QStringList& offered, int default_choice) override {
    if (!real_questions) return FakePrompts::Choose(text, offered, default_choice);
    return Shown("choose", [&] { return dialogs_.Choose(text, offered, default_choice); });
  }
  std::optional<QString> ChooseFileToOpen() override {
    if (!real_open) return FakePrompts::ChooseFileToOpen();
    return Shown("open dialog", [&] { return dialogs_.ChooseFileToOpen(); });
  }
  std::optional<SaveChoice> ChooseFileToSave(const QString& current_file,
                                             CalendarKind kind) override {
    if (!real_save) return FakePrompts::ChooseFileToSave(current_file, kind);
    return Shown("save dialog", [&] { return dialogs_.ChooseFileToSave(current_file, kind); });
  }

 private:
  DialogPrompts dialogs_{nullptr};
};

}  // namespace quindra::testing
