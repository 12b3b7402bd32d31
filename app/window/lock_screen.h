#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "storage/secret_bytes.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quindra {

// What the window shows instead of the calendar while it is locked: a password field and
// Odkleni. The lock controller compares the password; a wrong one is said here, and the page
// takes no other until a wait has passed.
class LockScreen : public QWidget {
  Q_OBJECT

 public:
  explicit LockScreen(QWidget* parent = nullptr);

  // Clears the field and puts the cursor there.
  void Start();
  // The password typed, taken out of the field.
  SecretBytes TakePassword();
  // Says the password was wrong and takes none for `delay_ms`.
  void RefuseFor(int delay_ms);

 signals:
  void unlockRequested();

 private:
  QLineEdit* password_ = nullptr;
  QLabel* wrong_ = nullptr;
  QPushButton* unlock_ = nullptr;
  QTimer refusal_;
};

}  // namespace quindra
