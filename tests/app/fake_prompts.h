#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "storage/prompts.h"

namespace quindra {

// Queued answers and a record of every message; an unexpected question fails safe (No, or a
// cancelled dialog) so a test never waits on a modal box.
class FakePrompts : public Prompts {
 public:
  bool AskYesNo(const QString& question) override {
    questions.append(question);
    if (yes_no.empty()) return false;
    const bool answer = yes_no.front();
    yes_no.pop_front();
    return answer;
  }
  std::optional<QString> ChooseFileToOpen() override { return Next(open_files); }
  std::optional<QString> ChooseFileToSave() override { return Next(save_files); }
  void ShowInformation(const QString& text) override { informations.append(text); }
  void ShowError(const QString& text) override { errors.append(text); }

  std::deque<bool> yes_no;
  // A null QString answers with a cancelled dialog.
  std::deque<QString> open_files;
  std::deque<QString> save_files;
  QStringList questions;
  QStringList informations;
  QStringList errors;

 private:
  static std::optional<QString> Next(std::deque<QString>& queue) {
    if (queue.empty()) return std::nullopt;
    const QString answer = queue.front();
    queue.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
  }
};

}  // namespace quindra
