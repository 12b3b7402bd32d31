#pragma once

#include <optional>

#include "storage/prompts.h"

namespace quindra::bench {

// The benchmarks never answer a dialog: every question is No and every file dialog cancelled.
class QuietPrompts : public Prompts {
 public:
  bool AskYesNo(const QString&) override { return false; }
  std::optional<QString> ChooseFileToOpen() override { return std::nullopt; }
  std::optional<QString> ChooseFileToSave() override { return std::nullopt; }
  void ShowInformation(const QString&) override {}
  void ShowError(const QString&) override {}
  void SetCaption(const QString&) override {}
};

}  // namespace quindra::bench
