#include "app/window/password_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/window/access_keys.h"
#include "storage/password_input.h"

namespace quindra {

namespace {

constexpr char kMismatch[] = "Gesli se ne ujemata.";

QLineEdit* PasswordField(const QString& name, const QString& accessible, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  // Hidden echo also keeps the text out of the undo history and the clipboard.
  field->setEchoMode(QLineEdit::Password);
  field->setAccessibleName(accessible);
  field->setMaxLength(256);
  return field;
}

}  // namespace

PasswordDialog::PasswordDialog(Purpose purpose, const QString& text, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("PasswordDialog"));
  setWindowTitle(purpose == Purpose::kSet ? QStringLiteral("Zakleni z geslom")
                                          : QStringLiteral("Geslo"));
  auto* layout = new QVBoxLayout(this);
  auto* message = new QLabel(text, this);
  message->setObjectName(QStringLiteral("PasswordText"));
  message->setWordWrap(true);
  message->setTextFormat(Qt::PlainText);
  layout->addWidget(message);

  auto* form = new QFormLayout;
  password_ = PasswordField(QStringLiteral("Password"), QStringLiteral("Geslo"), this);
  // A screen reader hears on the field what the dialog asks, also why it asks again.
  password_->setAccessibleDescription(text);
  form->addRow(QStringLiteral("&Geslo:"), password_);
  if (purpose == Purpose::kSet) {
    repeated_ =
        PasswordField(QStringLiteral("RepeatedPassword"), QStringLiteral("Ponovi geslo"), this);
    form->addRow(QStringLiteral("&Ponovi geslo:"), repeated_);
  }
  layout->addLayout(form);
  mismatch_ = new QLabel(QString::fromUtf8(kMismatch), this);
  mismatch_->setObjectName(QStringLiteral("PasswordMismatch"));
  mismatch_->setWordWrap(true);
  mismatch_->hide();
  layout->addWidget(mismatch_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  // Qt's own texts of these two have no access keys; these take letters the fields left free.
  const QStringList texts =
      WithAccessKeys({QStringLiteral("&Geslo:"), QStringLiteral("&Ponovi geslo:"),
                      QStringLiteral("V redu"), QString::fromUtf8("Prekliči")});
  ok_->setText(texts[2]);
  buttons->button(QDialogButtonBox::Cancel)->setText(texts[3]);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(password_, &QLineEdit::textChanged, this, &PasswordDialog::CheckInput);
  if (repeated_ != nullptr)
    connect(repeated_, &QLineEdit::textChanged, this, &PasswordDialog::CheckInput);
  CheckInput();
  setMinimumWidth(380);
}

PasswordDialog::~PasswordDialog() { ClearFields(); }

// An empty password opens nothing worth locking; two different ones would lock the calendar
// with a password she never typed twice.
void PasswordDialog::CheckInput() {
  const bool typed = !password_->text().isEmpty();
  const bool differ = repeated_ != nullptr && !repeated_->text().isEmpty() &&
                      repeated_->text() != password_->text();
  if (differ != mismatch_->isVisibleTo(this)) {
    mismatch_->setVisible(differ);
    // The label alone is never announced; the field she types in says it.
    repeated_->setAccessibleDescription(differ ? QString::fromUtf8(kMismatch) : QString());
    FitHeight();
  }
  const bool repeated = repeated_ == nullptr || repeated_->text() == password_->text();
  ok_->setEnabled(typed && repeated);
}

// A wrapped text needs more height at a given width than the layout's minimum says; the dialog
// grows to show every line, also when the mismatch appears.
void PasswordDialog::FitHeight() {
  layout()->activate();
  const int needed = std::max(heightForWidth(width()), minimumSizeHint().height());
  if (height() < needed) resize(width(), needed);
}

void PasswordDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitHeight();
}

std::optional<SecretBytes> PasswordDialog::Ask() {
  password_->setFocus();
  if (exec() != QDialog::Accepted) {
    ClearFields();
    return std::nullopt;
  }
  QString text = password_->text();
  ClearFields();
  return TakePassword(text);
}

void PasswordDialog::ClearFields() {
  for (QLineEdit* field : {password_, repeated_}) {
    if (field != nullptr) field->clear();
  }
}

}  // namespace quindra
