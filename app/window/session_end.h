#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace quindra {

class MainWindow;

// Ends the window when the session or the process is asked to end. Ctrl-C (SIGINT) closes it as
// its close button does. SIGTERM and SIGHUP (shutdown, a closed terminal) may find no one to
// answer a question, so they close without questions: the calendar is written where that needs
// none, otherwise its marks stay in the recovery copy for the next start. At the end of a
// desktop session a question is asked only when the session manager grants interaction.
// One instance at a time: a signal handler can only reach it through the process-wide socket
// it writes the signal's number into.
class SessionEnd : public QObject {
  Q_OBJECT

 public:
  explicit SessionEnd(MainWindow& window);
  ~SessionEnd() override;

  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  // The session manager's request to save before the session ends; allows_interaction asks it
  // for the user's attention. Returns false when the user chose to stay, which cancels the end.
  bool EndSession(const std::function<bool()>& allows_interaction);

 private:
  void OnSignal(int signal);

  MainWindow& window_;
  int pipe_[2] = {-1, -1};  // the handler writes into [1], the notifier reads [0]
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quindra
