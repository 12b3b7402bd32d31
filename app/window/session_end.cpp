/*
 * Turns process signals and the desktop's end-of-session request into closing the window. A signal
 * handler may do only async-signal-safe work, so it writes the signal's number as one byte into a
 * socket pair, and the notifier reads it back in the event loop, where window calls are allowed.
 * The session manager's request arrives as a Qt signal and goes straight to EndSession.
 */
#include "app/window/session_end.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <csignal>

#include "app/window/main_window.h"

namespace quindra {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The one thing a signal handler may touch: where to write. Set while a SessionEnd exists.
volatile std::sig_atomic_t signal_pipe_fd = -1;

extern "C" void WriteSignalByte(int signal) {
  const int fd = signal_pipe_fd;
  if (fd < 0) return;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}

}  // namespace

SessionEnd::SessionEnd(MainWindow& window) : window_(window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipe_) == 0) {
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
      unsigned char byte = 0;
      if (::read(pipe_[0], &byte, 1) == 1) OnSignal(byte);
    });
    // Published before the handlers are installed, so the first signal already finds a socket to
    // write to.
    signal_pipe_fd = pipe_[1];
    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
      bool granted = false;
      // Remembers whether interaction was granted, because only then is there one to release.
      const bool ends = EndSession([&] { return granted = manager.allowsInteraction(); });
      if (!ends) manager.cancel();
      if (granted) manager.release();
    });
  }
}

SessionEnd::~SessionEnd() {
  // The handler is cut off first, so a late signal does not write to a descriptor closed below.
  signal_pipe_fd = -1;
  for (const int signal : kSignals) std::signal(signal, SIG_DFL);
  notifier_.reset();
  for (const int fd : pipe_) {
    if (fd >= 0) ::close(fd);
  }
}

bool SessionEnd::EndSession(const std::function<bool()>& allows_interaction) {
  if (!window_.isVisible()) return true;  // closed already
  // Interaction is asked for only when closing has a question to ask.
  if (window_.CloseWouldAsk() && allows_interaction()) return window_.close();
  window_.CloseWithoutQuestions();
  return true;
}

void SessionEnd::OnSignal(int signal) {
  if (signal == SIGINT) {
    window_.close();
  } else {
    window_.CloseWithoutQuestions();
  }
}

}  // namespace quindra
