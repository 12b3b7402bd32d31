#pragma once

#include <QWidget>
#include <optional>

#include "storage/secret_bytes.h"

class QLabel;
class QLineEdit;

namespace quindra {

// What the window shows instead of the calendar while it is locked: a password field and
// Odkleni. The window compares the password; a wrong one is said here.
class LockScreen : public QWidget {
  Q_OBJECT

 public:
  explicit LockScreen(QWidget* parent = nullptr);

  // Clears the field and puts the cursor there.
  void Start();
  // The password typed, taken out of the field.
  SecretBytes TakePassword();
  void ShowWrongPassword();

 signals:
  void unlockRequested();

 private:
  QLineEdit* password_ = nullptr;
  QLabel* wrong_ = nullptr;
};

}  // namespace quindra
