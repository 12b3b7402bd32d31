#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quindra {

// A name chosen in the save dialog.
struct SaveChoice {
  QString path;
  // The dialog added the default extension to the name the user typed, so she never saw
  // whether a file of the completed name exists.
  bool extension_added = false;
};

// What the file commands need of the window: its dialogs. The program shows real message
// boxes and file dialogs; tests queue answers and record what was shown.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // Yes is the default button and Escape answers No.
  virtual bool AskYesNo(const QString& question) = 0;
  // One button per choice, the first the default; returns the index of the button pressed.
  // Escape, or closing the box, answers the last choice.
  virtual int Choose(const QString& text, const QStringList& choices) = 0;
  // As Choose, but Enter and Escape both answer the choice `safe`: every other one acts. Prompts
  // that cannot ask give the safe answer.
  virtual int ChooseSafely(const QString& text, const QStringList& choices, int safe) {
    static_cast<void>(text);
    static_cast<void>(choices);
    return safe;
  }
  virtual std::optional<QString> ChooseFileToOpen() = 0;
  virtual std::optional<SaveChoice> ChooseFileToSave() = 0;
  virtual void ShowInformation(const QString& text) = 0;
  virtual void ShowError(const QString& text) = 0;
};

}  // namespace quindra
