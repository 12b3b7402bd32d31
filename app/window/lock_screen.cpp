/*
 * Shows a password field and a button in place of the calendar and signals when she wants to
 * unlock. It judges nothing itself: whoever receives the signal fetches the text with TakePassword
 * and, if it is wrong, calls RefuseFor, which blocks input until a timer ends the wait.
 */
#include "app/window/lock_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "storage/password_input.h"

namespace quindra {
namespace {

constexpr char kWrongPassword[] = "Napačno geslo.";

}  // namespace

LockScreen::LockScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("LockScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  auto* message =
      new QLabel(QStringLiteral("Koledar je zaklenjen. Vpiši geslo, da ga spet vidiš."), this);
  message->setWordWrap(true);
  message->setAlignment(Qt::AlignCenter);
  layout->addWidget(message);

  auto* row = new QHBoxLayout;
  row->addStretch();
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("LockPassword"));
  password_->setEchoMode(QLineEdit::Password);
  password_->setAccessibleName(QStringLiteral("Geslo"));
  password_->setMinimumWidth(200);
  row->addWidget(password_);
  unlock_ = new QPushButton(QStringLiteral("&Odkleni"), this);
  unlock_->setObjectName(QStringLiteral("Odkleni"));
  unlock_->setDefault(true);
  row->addWidget(unlock_);
  row->addStretch();
  layout->addLayout(row);

  wrong_ = new QLabel(QString::fromUtf8(kWrongPassword), this);
  wrong_->setObjectName(QStringLiteral("LockWrongPassword"));
  wrong_->setAlignment(Qt::AlignCenter);
  wrong_->hide();
  layout->addWidget(wrong_);
  layout->addStretch();

  connect(unlock_, &QPushButton::clicked, this, &LockScreen::unlockRequested);
  // Enter in the field is connected on its own, since a default button reacts to it only within a
  // dialog.
  connect(password_, &QLineEdit::returnPressed, this, &LockScreen::unlockRequested);
  refusal_.setSingleShot(true);
  connect(&refusal_, &QTimer::timeout, this, [this] {
    password_->setEnabled(true);
    unlock_->setEnabled(true);
    // Disabling the field took its focus away, so it is given back for the next try.
    password_->setFocus();
  });
}

// Call it once the page is in the window, so that the field can take the focus.
void LockScreen::Start() {
  password_->clear();
  wrong_->hide();
  password_->setAccessibleDescription(QString());
  password_->setFocus();
}

// Empties the field on every try, right or wrong. The qualified name reaches the free function,
// which this method would otherwise hide.
SecretBytes LockScreen::TakePassword() {
  QString text = password_->text();
  password_->clear();
  return quindra::TakePassword(text);
}

void LockScreen::RefuseFor(int delay_ms) {
  wrong_->show();
  // The label alone is never announced; the field, which has the focus again once the wait
  // is over, says it.
  password_->setAccessibleDescription(QString::fromUtf8(kWrongPassword));
  // With both disabled, neither Enter nor a click can signal another try during the wait.
  password_->setEnabled(false);
  unlock_->setEnabled(false);
  refusal_.start(delay_ms);
}

}  // namespace quindra
