#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

#include "app/prompts.h"

namespace quindra {

// Prompts through message boxes and the window's two file dialogs.
class DialogPrompts : public Prompts {
 public:
  DialogPrompts(QWidget* parent, QFileDialog* open_dialog, QFileDialog* save_dialog);

  bool AskYesNo(const QString& question) override;
  std::optional<QString> ChooseFileToOpen() override;
  std::optional<QString> ChooseFileToSave() override;
  void ShowInformation(const QString& text) override;
  void ShowError(const QString& text) override;

 private:
  QPointer<QWidget> parent_;
  QPointer<QFileDialog> open_dialog_;
  QPointer<QFileDialog> save_dialog_;
};

// Configures the file dialogs of the window: calendar files, default suffix "tvk".
void ConfigureOpenDialog(QFileDialog& dialog);
void ConfigureSaveDialog(QFileDialog& dialog);

}  // namespace quindra
