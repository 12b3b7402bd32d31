#pragma once

#include <optional>

#include "flow/prompts.h"

namespace quindra::bench {

// The benchmarks never answer a dialog: every question is No and every file dialog cancelled.
class QuietPrompts : public Prompts {
 public:
  bool AskYesNo(const QString&) override { return false; }
  Answer AskYesNoCancel(const QString&) override { return Answer::kNo; }
  // Closing the box: the last choice.
  int Choose(const QString&, const QStringList& choices, int) override {
    return static_cast<int>(choices.size()) - 1;
  }
  std::optional<QString> ChooseFileToOpen() override { return std::nullopt; }
  std::optional<SaveChoice> ChooseFileToSave(const QString&, CalendarKind) override {
    return std::nullopt;
  }
  std::optional<SecretBytes> AskPassword(const QString&) override { return std::nullopt; }
  std::optional<SecretBytes> AskNewPassword(const QString&) override { return std::nullopt; }
  void ShowInformation(const QString&) override {}
  void ShowError(const QString&) override {}
};

}  // namespace quindra::bench
