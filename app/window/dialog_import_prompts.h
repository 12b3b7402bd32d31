#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include "flow/import_prompts.h"

namespace quindra {

// The import's dialogs in the window: an open dialog for any file (the format is told from the
// content), a password box, a progress dialog that shows only for a long read, the preview.
class DialogImportPrompts : public ImportPrompts {
 public:
  explicit DialogImportPrompts(QWidget* parent) : parent_(parent) {}
  ~DialogImportPrompts() override;

  std::optional<QString> ChooseFileToImport() override;
  std::optional<SecretBytes> AskZipPassword(const QString& file_name, bool again) override;
  bool ShowProgress(double done) override;
  void EndProgress() override;
  bool ConfirmImport(const QString& preview) override;

 private:
  QPointer<QWidget> parent_;
  QPointer<QProgressDialog> progress_;
};

}  // namespace quindra
