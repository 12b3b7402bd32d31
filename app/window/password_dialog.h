#pragma once

#include <QDialog>
#include <optional>

#include "storage/secret_bytes.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quindra {

// Asks for a password: once to open a locked calendar, twice (alike, not empty) to set one.
// The typed text leaves the fields as soon as it is taken.
class PasswordDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Purpose { kOpen, kSet };

  PasswordDialog(Purpose purpose, const QString& text, QWidget* parent = nullptr);
  ~PasswordDialog() override;

  // Runs the dialog; empty when it was cancelled.
  std::optional<SecretBytes> Ask();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CheckInput();
  void FitHeight();
  void ClearFields();

  QLineEdit* password_ = nullptr;
  QLineEdit* repeated_ = nullptr;  // only when a password is set
  QLabel* mismatch_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace quindra
