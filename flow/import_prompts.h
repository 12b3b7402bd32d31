#pragma once

#include <QString>
#include <optional>

#include "storage/secret_bytes.h"

namespace quindra {

// What the import needs of the window beside the ordinary prompts: its file dialog, the
// password of a protected ZIP, a progress dialog for long reads and the preview. The program
// shows real dialogs; tests queue answers and record what was shown.
class ImportPrompts {
 public:
  virtual ~ImportPrompts() = default;

  virtual std::optional<QString> ChooseFileToImport() = 0;
  // The password's UTF-8 bytes, nothing when she cancels; `again` after a wrong password.
  virtual std::optional<SecretBytes> AskZipPassword(const QString& file_name, bool again) = 0;
  // Called now and then while the source is read, with the share done (0 to 1); false when she
  // pressed Prekliči. A read that ends soon shows nothing.
  virtual bool ShowProgress(double done) = 0;
  virtual void EndProgress() = 0;
  // The preview of what the import adds; true for Uvozi, false for Prekliči.
  virtual bool ConfirmImport(const QString& preview) = 0;
};

}  // namespace quindra
