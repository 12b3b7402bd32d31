#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

class QWidget;

namespace quindra {

// Turns SIGTERM, SIGHUP and SIGINT (shutdown, logout, a closed terminal, Ctrl-C) and the
// session manager's end of session into an ordinary close of the window, so the calendar is
// saved as when its close button is pressed. One instance at a time: a signal handler can only
// reach it through the process-wide pipe it writes a byte into.
class SessionEnd : public QObject {
  Q_OBJECT

 public:
  explicit SessionEnd(QWidget& window);
  ~SessionEnd() override;

  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

 private:
  void CloseWindow();

  QWidget& window_;
  int pipe_[2] = {-1, -1};  // the handler writes into [1], the notifier reads [0]
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quindra
