/*
 * Asks the user questions in modal dialogs and turns the answers into plain values, with a set
 * answer for backing out, such as No, Cancel or an empty optional. The open and save dialogs are
 * made on first use and kept, while message boxes and password dialogs live for one call.
 * WaitWhileBusy stands apart: it keeps the window painting while work goes on, without letting
 * user input in.
 */
#include "app/window/dialog_prompts.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "app/window/access_keys.h"
#include "app/window/password_dialog.h"

namespace quindra {
namespace {

const QString kTitle = QStringLiteral("Quindra");
constexpr char kLockedFilter[] = "Zaklenjeni koledar (*.tvkz)";

std::optional<QString> RunFileDialog(QFileDialog* dialog) {
  if (dialog == nullptr || dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

void ConfigureCommon(QFileDialog& dialog, const QStringList& filters) {
  // The desktop's own dialog cannot be closed from here when the window locks or ends.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QStringLiteral("tvk"));
  dialog.setSizeGripEnabled(true);
}

}  // namespace

DialogPrompts::DialogPrompts(QWidget* parent) : parent_(parent) {}

QFileDialog* DialogPrompts::Dialog(QPointer<QFileDialog>& dialog, const char* name,
                                   void (*configure)(QFileDialog&)) {
  // The reference is to the caller's own pointer, so the new dialog is kept there. It turns null
  // if the parent takes the dialog with it, and the next call then builds and configures another.
  if (dialog == nullptr) {
    dialog = new QFileDialog(parent_);
    dialog->setObjectName(QString::fromLatin1(name));
    configure(*dialog);
  }
  return dialog;
}

bool DialogPrompts::AskYesNo(const QString& question) {
  QMessageBox box(QMessageBox::Question, kTitle, question, QMessageBox::Yes | QMessageBox::No,
                  parent_);
  // Enter, Escape and closing the box all answer No, so Yes takes a deliberate choice.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

Answer DialogPrompts::AskYesNoCancel(const QString& question) {
  QMessageBox box(QMessageBox::Question, kTitle, question,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Yes);
  // Enter means Yes here, but Escape or closing the box means Cancel and not No.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    default:
      return Answer::kCancel;
  }
}

std::optional<QString> DialogPrompts::ChooseFileToOpen() {
  return RunFileDialog(Dialog(open_dialog_, "OpenDialog1", ConfigureOpenDialog));
}

int DialogPrompts::Choose(const QString& text, const QStringList& choices, int default_choice) {
  // Escape gives the last choice: with three choices that is index 2. An empty list makes it -1,
  // but ChooseWithKeys returns before using it.
  return ChooseWithKeys(text, choices, default_choice, choices.size() - 1);
}

int DialogPrompts::ChooseSafely(const QString& text, const QStringList& choices, int safe) {
  return ChooseWithKeys(text, choices, safe, safe);
}

int DialogPrompts::ChooseWithKeys(const QString& text, const QStringList& choices,
                                  qsizetype default_choice, qsizetype escape_choice) {
  QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::NoButton, parent_);
  QList<QAbstractButton*> buttons;
  // The answer is an index into the caller's choices, so WithAccessKeys must keep their number and
  // order.
  for (const QString& choice : WithAccessKeys(choices))
    buttons.append(box.addButton(choice, QMessageBox::AcceptRole));
  if (buttons.isEmpty()) return -1;
  // A default outside the list falls back to the first button; escape_choice has no such fallback
  // and must be a valid index.
  box.setDefaultButton(qobject_cast<QPushButton*>(buttons.value(default_choice, buttons.first())));
  box.setEscapeButton(buttons.at(escape_choice));
  box.exec();
  const qsizetype pressed = buttons.indexOf(box.clickedButton());
  // No button counts as clicked when the box is closed from the program; indexOf then gives -1 and
  // the escape choice is returned.
  return static_cast<int>(pressed >= 0 ? pressed : escape_choice);
}

std::optional<SaveChoice> DialogPrompts::ChooseFileToSave(const QString& current_file,
                                                          CalendarKind kind) {
  QFileDialog* dialog = Dialog(save_dialog_, "SaveDialog1", ConfigureSaveDialog);
  const bool locked = kind == CalendarKind::kLocked;
  // ConfigureSaveDialog lists the plain filter at 0 and the locked one at 1. Filter and suffix are
  // set on every call because the kept dialog still has those of its last use; for a locked
  // calendar a typed "maj" becomes "maj.tvkz".
  dialog->selectNameFilter(dialog->nameFilters().value(locked ? 1 : 0));
  dialog->setDefaultSuffix(locked ? QStringLiteral("tvkz") : QStringLiteral("tvk"));
  // Without a current file the folder and name stay as the dialog's last use left them.
  if (!current_file.isEmpty()) {
    const QFileInfo file(current_file);
    dialog->setDirectory(file.absolutePath());
    dialog->selectFile(file.fileName());
  }
  const std::optional<QString> path = RunFileDialog(dialog);
  if (!path) return std::nullopt;
  return SaveChoice{*path};
}

std::optional<SecretBytes> DialogPrompts::AskPassword(const QString& text) {
  PasswordDialog dialog(PasswordDialog::Purpose::kOpen, text, parent_);
  return dialog.Ask();
}

std::optional<SecretBytes> DialogPrompts::AskNewPassword(const QString& text) {
  PasswordDialog dialog(PasswordDialog::Purpose::kSet, text, parent_);
  return dialog.Ask();
}

void DialogPrompts::ShowInformation(const QString& text) {
  QMessageBox::information(parent_, kTitle, text);
}

void DialogPrompts::ShowError(const QString& text) { QMessageBox::critical(parent_, kTitle, text); }

void ConfigureOpenDialog(QFileDialog& dialog) {
  // A calendar saved without the extension can still be opened.
  ConfigureCommon(dialog,
                  {QStringLiteral("Koledarji (*.tvk *.tvkz)"), QStringLiteral("Quindra (*.tvk)"),
                   QString::fromUtf8(kLockedFilter), QStringLiteral("Vse datoteke (*)")});
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A name that does not exist yet is accepted: opening it starts a calendar under that name.
  dialog.setFileMode(QFileDialog::AnyFile);
}

void ConfigureSaveDialog(QFileDialog& dialog) {
  ConfigureCommon(dialog, {QStringLiteral("quindra (*.tvk)"), QString::fromUtf8(kLockedFilter)});
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The file commands ask before another file is replaced, also for a name the dialog
  // completed with its extension, which its own question would never see.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
}

// Paints and timers go on; input waits in the queue until the work ends, and so does a signal
// (its socket), so that no command or close runs in the middle of a save.
void DialogPrompts::WaitWhileBusy(const std::function<bool()>& done) {
  // Work that has already ended shows no wait cursor and runs no events.
  if (done()) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // done() has to turn true without user input or a socket notifier, since both are held back
  // here; waiting for either would never end.
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
  }
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace quindra
