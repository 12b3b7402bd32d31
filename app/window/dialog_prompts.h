#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

#include "flow/prompts.h"

namespace quindra {

// Prompts through message boxes and the window's two file dialogs. The dialogs are made on
// first use: a file dialog costs more to build than the whole window.
class DialogPrompts : public Prompts {
 public:
  explicit DialogPrompts(QWidget* parent);

  bool AskYesNo(const QString& question) override;
  Answer AskYesNoCancel(const QString& question) override;
  int Choose(const QString& text, const QStringList& choices, int default_choice) override;
  int ChooseSafely(const QString& text, const QStringList& choices, int safe) override;
  std::optional<QString> ChooseFileToOpen() override;
  std::optional<SaveChoice> ChooseFileToSave(const QString& current_file,
                                             CalendarKind kind) override;
  std::optional<SecretBytes> AskPassword(const QString& text) override;
  std::optional<SecretBytes> AskNewPassword(const QString& text) override;
  void ShowInformation(const QString& text) override;
  void ShowError(const QString& text) override;
  void WaitWhileBusy(const std::function<bool()>& done) override;

 private:
  // Enter answers `default_choice`, Escape and closing the box `escape_choice`.
  int ChooseWithKeys(const QString& text, const QStringList& choices, qsizetype default_choice,
                     qsizetype escape_choice);
  QFileDialog* Dialog(QPointer<QFileDialog>& dialog, const char* name,
                      void (*configure)(QFileDialog&));

  QPointer<QWidget> parent_;
  QPointer<QFileDialog> open_dialog_;  // OpenDialog1
  QPointer<QFileDialog> save_dialog_;  // SaveDialog1
};

// Configures the file dialogs of the window: calendar files, default suffix "tvk".
void ConfigureOpenDialog(QFileDialog& dialog);
void ConfigureSaveDialog(QFileDialog& dialog);

}  // namespace quindra
