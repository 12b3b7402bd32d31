#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "storage/secret_bytes.h"

namespace quindra {

// A name chosen in the save dialog.
struct SaveChoice {
  QString path;
};

// What a save dialog saves: the extension it offers and adds.
enum class CalendarKind { kPlain, kLocked };

// The answers to a question with Yes, No and Cancel.
enum class Answer { kYes, kNo, kCancel };

// What the file commands need of the window: its dialogs. The program shows real message
// boxes and file dialogs; tests queue answers and record what was shown.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // A question before something that cannot be taken back: No is the default button and
  // Escape, or closing the box, answers No.
  virtual bool AskYesNo(const QString& question) = 0;
  // Yes is the default button; Escape, or closing the box, cancels.
  virtual Answer AskYesNoCancel(const QString& question) = 0;
  // One button per choice, `default_choice` the default; returns the index of the button
  // pressed. Escape, or closing the box, answers the last choice, which must be the safe one.
  virtual int Choose(const QString& text, const QStringList& choices, int default_choice) = 0;
  // As Choose, but Enter and Escape both answer the choice `safe`: every other one acts. Prompts
  // that cannot ask give the safe answer.
  virtual int ChooseSafely(const QString& text, const QStringList& choices, int safe) {
    static_cast<void>(text);
    static_cast<void>(choices);
    return safe;
  }
  virtual std::optional<QString> ChooseFileToOpen() = 0;
  // The save dialog, opened in the folder of `current_file` and offering its name when there
  // is one. It never asks about an existing file: the commands do, whatever way the name came.
  virtual std::optional<SaveChoice> ChooseFileToSave(const QString& current_file,
                                                     CalendarKind kind) = 0;
  // The password of a locked calendar: `text` names it and, after a wrong try, says so. Empty
  // when she cancelled.
  virtual std::optional<SecretBytes> AskPassword(const QString& text) = 0;
  // Whether a wrong password is asked for again. Prompts that take it from outside the program
  // (a file, a terminal) ask once: the wrong password is then the failure, told with its reason.
  virtual bool AsksPasswordAgain() const { return true; }
  // A password being set, typed twice alike and not empty; `text` says what forgetting it
  // means. Empty when she cancelled.
  virtual std::optional<SecretBytes> AskNewPassword(const QString& text) = 0;
  virtual void ShowInformation(const QString& text) = 0;
  virtual void ShowError(const QString& text) = 0;
  // Work in another thread that the command must wait for (a key derivation): the window stays
  // painted and shows itself busy, taking no input, until `done` says the work ended. `done`
  // itself waits a few milliseconds, so calling it in a loop does not spin. Prompts that show
  // nothing only wait.
  virtual void WaitWhileBusy(const std::function<bool()>& done) {
    while (!done()) {
    }
  }
};

}  // namespace quindra
