#pragma once

#include <optional>

#include "flow/prompts.h"

namespace quindra::bench {

// The benchmarks never answer a dialog: every question is No and every file dialog cancelled.
class QuietPrompts : public Prompts {
 public:
  bool AskYesNo(const QString&) override { return false; }
  // Closing the box: the last choice.
  int Choose(const QString&, const QStringList& choices) override {
    return static_cast<int>(choices.size()) - 1;
  }
  std::optional<QString> ChooseFileToOpen() override { return std::nullopt; }
  std::optional<SaveChoice> ChooseFileToSave() override { return std::nullopt; }
  void ShowInformation(const QString&) override {}
  void ShowError(const QString&) override {}
};

}  // namespace quindra::bench
