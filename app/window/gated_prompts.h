#pragma once

#include "app/window/question_gate.h"
#include "flow/prompts.h"

namespace quindra {

// The window's prompts behind its question gate: while the window locks or ends, every
// question gets the answer Escape gives, the one that changes nothing, without being shown;
// messages go to the terminal, where whoever started the program may read them.
class GatedPrompts : public Prompts {
 public:
  GatedPrompts(const QuestionGate& gate, Prompts& prompts) : gate_(gate), prompts_(prompts) {}

  bool AskYesNo(const QString& question) override;
  Answer AskYesNoCancel(const QString& question) override;
  int Choose(const QString& text, const QStringList& choices, int default_choice) override;
  int ChooseSafely(const QString& text, const QStringList& choices, int safe) override;
  std::optional<QString> ChooseFileToOpen() override;
  std::optional<SaveChoice> ChooseFileToSave(const QString& current_file,
                                             CalendarKind kind) override;
  std::optional<SecretBytes> AskPassword(const QString& text) override;
  std::optional<SecretBytes> AskNewPassword(const QString& text) override;
  void ShowInformation(const QString& text) override;
  void ShowError(const QString& text) override;

 private:
  bool Open() const { return !gate_.IsClosed(); }

  const QuestionGate& gate_;
  Prompts& prompts_;
};

}  // namespace quindra
