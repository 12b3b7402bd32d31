#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow/prompts.h"

namespace quindra::testing {

// Answers prompts from queues and records every call, in order, as a short event text. A
// prompt that finds its queue empty is answered safely (No, Cancel, the last choice, a cancelled
// dialog) and listed in
// `unexpected`; the test harnesses fail a test that leaves anything there or an answer unused.
class FakePrompts : public Prompts {
 public:
  bool AskYesNo(const QString& question) override {
    events.push_back("ask " + question.toStdString());
    questions.append(question);
    if (yes_no.empty()) {
      unexpected.append(question);
      return false;
    }
    const bool answer = yes_no.front();
    yes_no.pop_front();
    return answer;
  }
  // The event is New's and Open's "ask …" alike, since the question is the same.
  Answer AskYesNoCancel(const QString& question) override {
    events.push_back("ask " + question.toStdString());
    questions.append(question);
    if (yes_no_cancel.empty()) {
      unexpected.append(question);
      return Answer::kCancel;
    }
    const Answer answer = yes_no_cancel.front();
    yes_no_cancel.pop_front();
    return answer;
  }
  int Choose(const QString& text, const QStringList& offered, int default_choice) override {
    events.push_back("choose");
    choice_texts.append(text);
    choice_offers.push_back(offered);
    choice_defaults.push_back(default_choice);
    if (choices.empty()) {
      unexpected.append(text);
      return static_cast<int>(offered.size()) - 1;
    }
    const int answer = choices.front();
    choices.pop_front();
    return answer;
  }
  // Recorded apart from Choose, so a test sees which kind of question came.
  int ChooseSafely(const QString& text, const QStringList& /*offered*/, int safe) override {
    events.push_back("choose safely");
    choice_texts.append(text);
    if (choices.empty()) {
      unexpected.append(text);
      return safe;
    }
    const int answer = choices.front();
    choices.pop_front();
    return answer;
  }
  std::optional<QString> ChooseFileToOpen() override {
    events.push_back("open dialog");
    return NextFile(open_files, "open dialog");
  }
  std::optional<SaveChoice> ChooseFileToSave(const QString& current_file,
                                             CalendarKind kind) override {
    events.push_back("save dialog");
    save_dialog_files.append(current_file);
    save_dialog_kinds.push_back(kind);
    if (save_files.empty()) {
      unexpected.append(QStringLiteral("save dialog"));
      return std::nullopt;
    }
    SaveChoice answer = save_files.front();
    save_files.pop_front();
    if (answer.path.isNull()) return std::nullopt;
    return answer;
  }
  std::optional<SecretBytes> AskPassword(const QString& text) override {
    events.push_back("password");
    password_texts.append(text);
    return NextPassword(passwords, text);
  }
  std::optional<SecretBytes> AskNewPassword(const QString& text) override {
    events.push_back("new password");
    password_texts.append(text);
    return NextPassword(new_passwords, text);
  }
  void ShowInformation(const QString& text) override {
    events.push_back("information " + text.toStdString());
    informations.append(text);
  }
  void ShowError(const QString& text) override {
    events.push_back("error");
    errors.append(text);
  }

  // Waits as the window does, counted apart from the events: whether a save finds its key
  // ready depends on the derivation's pace.
  void WaitWhileBusy(const std::function<bool()>& done) override {
    ++busy_waits;
    while (!done()) {
    }
  }

  bool AllAnswersUsed() const {
    return yes_no.empty() && yes_no_cancel.empty() && choices.empty() && open_files.empty() &&
           save_files.empty() && passwords.empty() && new_passwords.empty();
  }

  // What went wrong with the prompts, empty when nothing did.
  QString Complaint() const {
    if (!unexpected.isEmpty()) return "unexpected prompt: " + unexpected.join(QStringLiteral("; "));
    if (!AllAnswersUsed())
      return QStringLiteral("an answer was queued for a prompt that never came");
    return {};
  }

  std::deque<bool> yes_no;
  std::deque<Answer> yes_no_cancel;
  std::deque<int> choices;  // the index of the button pressed
  // A null path answers with a cancelled dialog.
  std::deque<QString> open_files;
  std::deque<SaveChoice> save_files;
  // The passwords typed, in the order asked; an empty optional cancels the dialog.
  std::deque<std::optional<std::string>> passwords;
  std::deque<std::optional<std::string>> new_passwords;

  std::vector<std::string> events;
  QStringList questions;
  QStringList choice_texts;
  QStringList save_dialog_files;  // the calendar's file each save dialog was opened for
  std::vector<CalendarKind> save_dialog_kinds;
  std::vector<QStringList> choice_offers;
  std::vector<int> choice_defaults;
  QStringList password_texts;
  QStringList informations;
  QStringList errors;
  QStringList unexpected;
  int busy_waits = 0;

 private:
  std::optional<SecretBytes> NextPassword(std::deque<std::optional<std::string>>& queue,
                                          const QString& text) {
    if (queue.empty()) {
      unexpected.append(text);
      return std::nullopt;
    }
    const std::optional<std::string> answer = queue.front();
    queue.pop_front();
    if (!answer) return std::nullopt;
    return SecretBytes::CopyOf(*answer);
  }
  std::optional<QString> NextFile(std::deque<QString>& queue, const char* prompt) {
    if (queue.empty()) {
      unexpected.append(QString::fromLatin1(prompt));
      return std::nullopt;
    }
    const QString answer = queue.front();
    queue.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
  }
};

}  // namespace quindra::testing
