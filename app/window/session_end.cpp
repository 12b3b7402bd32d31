#include "app/window/session_end.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>
#include <csignal>

namespace quindra {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The one thing a signal handler may touch: where to write. Set while a SessionEnd exists.
volatile std::sig_atomic_t signal_pipe_fd = -1;

extern "C" void WriteSignalByte(int /*signal*/) {
  const int fd = signal_pipe_fd;
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}

}  // namespace

SessionEnd::SessionEnd(QWidget& window) : window_(window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipe_) == 0) {
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
      char byte = 0;
      [[maybe_unused]] const ssize_t read = ::read(pipe_[0], &byte, 1);
      CloseWindow();
    });
    signal_pipe_fd = pipe_[1];
    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
  }
  // The session manager asks before logging out; a refused close keeps the session.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
      if (!window_.close()) manager.cancel();
    });
  }
}

SessionEnd::~SessionEnd() {
  signal_pipe_fd = -1;
  for (const int signal : kSignals) std::signal(signal, SIG_DFL);
  notifier_.reset();
  for (const int fd : pipe_) {
    if (fd >= 0) ::close(fd);
  }
}

void SessionEnd::CloseWindow() { window_.close(); }

}  // namespace quindra
