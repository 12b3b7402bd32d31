#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "flow/import_prompts.h"

namespace quindra::testing {

// Answers the import's dialogs from queues and records what they showed. A dialog that finds
// its queue empty is answered by cancelling it and listed in `unexpected`.
class FakeImportPrompts : public ImportPrompts {
 public:
  std::optional<QString> ChooseFileToImport() override {
    return Next(files, QStringLiteral("import dialog"));
  }
  std::optional<SecretBytes> AskZipPassword(const QString& file_name, bool again) override {
    password_requests.push_back({file_name, again});
    const std::optional<QString> typed = Next(passwords, QStringLiteral("password"));
    if (!typed) return std::nullopt;
    return SecretBytes::CopyOf(typed->toStdString());
  }
  bool ShowProgress(double done) override {
    progress.push_back(done);
    return cancel_after < 0 || static_cast<int>(progress.size()) <= cancel_after;
  }
  void EndProgress() override { ++progress_ended; }
  bool ConfirmImport(const QString& preview) override {
    previews.append(preview);
    if (confirmations.empty()) {
      unexpected.append(QStringLiteral("preview"));
      return false;
    }
    const bool answer = confirmations.front();
    confirmations.pop_front();
    return answer;
  }

  QString Complaint() const {
    if (!unexpected.isEmpty()) return "unexpected prompt: " + unexpected.join(QStringLiteral("; "));
    if (!files.empty() || !passwords.empty() || !confirmations.empty())
      return QStringLiteral("an answer was queued for an import dialog that never came");
    return {};
  }

  // A null text answers with a cancelled dialog.
  std::deque<QString> files;
  std::deque<QString> passwords;
  std::deque<bool> confirmations;
  int cancel_after = -1;  // Prekliči after this many progress steps; never when negative

  struct PasswordRequest {
    QString file_name;
    bool again = false;
  };
  std::vector<PasswordRequest> password_requests;
  std::vector<double> progress;
  int progress_ended = 0;
  QStringList previews;
  QStringList unexpected;

 private:
  std::optional<QString> Next(std::deque<QString>& queue, const QString& prompt) {
    if (queue.empty()) {
      unexpected.append(prompt);
      return std::nullopt;
    }
    QString answer = queue.front();
    queue.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
  }
};

}  // namespace quindra::testing
