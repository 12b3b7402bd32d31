/*
 * Puts the import's questions to the user in dialogs: the file, a ZIP password, the progress of a
 * read and the final preview. They are built for one call and gone when it returns, except the
 * progress dialog, which the first ShowProgress creates and later calls reuse until EndProgress
 * deletes it. Backing out of the file dialog gives an empty optional; cancelling the read or
 * refusing the preview gives false.
 */
#include "app/window/dialog_import_prompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/window/password_dialog.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

const QString kTitle = QStringLiteral("Uvozi");
// The dialog counts in whole numbers, so the fraction done is scaled: 0.25 becomes 250.
constexpr int kProgressSteps = 1000;
// A read that ends sooner shows no dialog.
constexpr int kProgressDelayMs = 500;

}  // namespace

DialogImportPrompts::~DialogImportPrompts() { EndProgress(); }

std::optional<QString> DialogImportPrompts::ChooseFileToImport() {
  QFileDialog dialog(parent_, QString::fromUtf8("Uvozi zgodovino iz datoteke"));
  dialog.setObjectName(QStringLiteral("ImportDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The desktop's own dialog cannot be closed from here when the window locks or ends.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QString::fromUtf8("Izvozi drugih programov in seznami datumov (*.csv "
                                           "*.json *.cluedata *.gz *.zip *.xml *.txt)"),
                         QString::fromUtf8("Vse datoteke (*)")});
  dialog.setSizeGripEnabled(true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

// The calendar's password dialog, which takes the typed text out of its field into locked
// memory at once; its field says "Geslo:".
std::optional<SecretBytes> DialogImportPrompts::AskZipPassword(const QString& file_name,
                                                               bool again) {
  // On a repeated question the reason comes first: "Napačno geslo. Datoteka »a.zip« je zaščitena z
  // geslom." The file name is filled into the second sentence before the two are joined.
  const QString text =
      (again ? QString::fromUtf8("Napačno geslo. ") : QString()) +
      QString::fromUtf8("Datoteka »%1« je zaščitena z geslom.").arg(VisibleText(file_name));
  PasswordDialog dialog(PasswordDialog::Purpose::kOpen, text, parent_);
  dialog.setWindowTitle(kTitle);
  return dialog.Ask();
}

// Takes the part done, from 0 to 1, and returns false once the user has cancelled; stopping the
// read is up to the caller.
bool DialogImportPrompts::ShowProgress(double done) {
  if (progress_ == nullptr) {
    progress_ = new QProgressDialog(QString::fromUtf8("Berem datoteko …"),
                                    QString::fromUtf8("&Prekliči"), 0, kProgressSteps, parent_);
    progress_->setObjectName(QStringLiteral("ImportProgress1"));
    progress_->setWindowTitle(kTitle);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(kProgressDelayMs);
    // By default the dialog resets and hides itself on reaching its maximum; with both settings
    // off it stays until EndProgress.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setValue(0);
  }
  // A modal progress dialog lets the events through on every new value, so Prekliči works.
  progress_->setValue(static_cast<int>(done * kProgressSteps));
  return !progress_->wasCanceled();
}

void DialogImportPrompts::EndProgress() {
  // Deleting clears the QPointer, so a second call does nothing and the next read gets a new
  // dialog with no cancel left over.
  if (progress_ != nullptr) delete progress_.data();
}

bool DialogImportPrompts::ConfirmImport(const QString& preview) {
  QDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("ImportPreview1"));
  dialog.setWindowTitle(kTitle);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(
      QString::fromUtf8("Predogled uvoza; koledar se spremeni šele z gumbom Uvozi."), &dialog));
  auto* text = new QPlainTextEdit(preview, &dialog);
  text->setObjectName(QStringLiteral("ImportPreviewText"));
  text->setAccessibleName(QString::fromUtf8("Predogled uvoza"));
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QString::fromUtf8("&Uvozi"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QString::fromUtf8("&Prekliči"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(560, 420);
  // Escape and closing the window reject as well, so only an accept gives true.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quindra
