#include "app/window/dialog_prompts.h"

#include <QMessageBox>
#include <QPushButton>

namespace quindra {
namespace {

const QString kTitle = QStringLiteral("Quindra");

std::optional<QString> RunFileDialog(QFileDialog* dialog) {
  if (dialog == nullptr || dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

void ConfigureCommon(QFileDialog& dialog, const QString& filter) {
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(QStringLiteral("tvk"));
  dialog.setSizeGripEnabled(true);
}

}  // namespace

DialogPrompts::DialogPrompts(QWidget* parent) : parent_(parent) {}

QFileDialog* DialogPrompts::Dialog(QPointer<QFileDialog>& dialog, const char* name,
                                   void (*configure)(QFileDialog&)) {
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
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialogPrompts::ChooseFileToOpen() {
  return RunFileDialog(Dialog(open_dialog_, "OpenDialog1", ConfigureOpenDialog));
}

int DialogPrompts::Choose(const QString& text, const QStringList& choices) {
  return ChooseWithKeys(text, choices, 0, choices.size() - 1);
}

int DialogPrompts::ChooseSafely(const QString& text, const QStringList& choices, int safe) {
  return ChooseWithKeys(text, choices, safe, safe);
}

int DialogPrompts::ChooseWithKeys(const QString& text, const QStringList& choices,
                                  qsizetype default_choice, qsizetype escape_choice) {
  QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::NoButton, parent_);
  QList<QAbstractButton*> buttons;
  for (const QString& choice : choices)
    buttons.append(box.addButton(choice, QMessageBox::AcceptRole));
  if (buttons.isEmpty()) return -1;
  box.setDefaultButton(qobject_cast<QPushButton*>(buttons.at(default_choice)));
  box.setEscapeButton(buttons.at(escape_choice));
  box.exec();
  const qsizetype pressed = buttons.indexOf(box.clickedButton());
  return static_cast<int>(pressed >= 0 ? pressed : escape_choice);
}

std::optional<SaveChoice> DialogPrompts::ChooseFileToSave() {
  QFileDialog* dialog = Dialog(save_dialog_, "SaveDialog1", ConfigureSaveDialog);
  const std::optional<QString> path = RunFileDialog(dialog);
  if (!path) return std::nullopt;
  // The dialog completes a typed name with its default suffix; without it, the answer shows
  // whether it did.
  const QString suffix = dialog->defaultSuffix();
  dialog->setDefaultSuffix(QString());
  const QStringList typed = dialog->selectedFiles();
  dialog->setDefaultSuffix(suffix);
  return SaveChoice{*path, !typed.isEmpty() && typed.first() != *path};
}

void DialogPrompts::ShowInformation(const QString& text) {
  QMessageBox::information(parent_, kTitle, text);
}

void DialogPrompts::ShowError(const QString& text) { QMessageBox::critical(parent_, kTitle, text); }

void ConfigureOpenDialog(QFileDialog& dialog) {
  ConfigureCommon(dialog, QStringLiteral("Quindra (*.tvk)"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A name that does not exist yet is accepted: opening it starts a calendar under that name.
  dialog.setFileMode(QFileDialog::AnyFile);
}

void ConfigureSaveDialog(QFileDialog& dialog) {
  ConfigureCommon(dialog, QStringLiteral("quindra (*.tvk)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
}

}  // namespace quindra
