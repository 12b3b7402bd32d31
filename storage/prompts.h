#pragma once

#include <QString>
#include <optional>

namespace quindra {

// What the file commands need of the window: its dialogs and its caption. The program shows
// real message boxes and file dialogs; tests queue answers and record what was shown.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // Yes is the default button and Escape answers No.
  virtual bool AskYesNo(const QString& question) = 0;
  virtual std::optional<QString> ChooseFileToOpen() = 0;
  virtual std::optional<QString> ChooseFileToSave() = 0;
  virtual void ShowInformation(const QString& text) = 0;
  virtual void ShowError(const QString& text) = 0;
  virtual void SetCaption(const QString& caption) = 0;
};

}  // namespace quindra
