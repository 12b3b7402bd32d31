#include "storage/password_input.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QStringEncoder>
#include <cerrno>
#include <csignal>
#include <optional>

#include "storage/failure_text.h"
#include "storage/file_descriptor.h"
#include "storage/sodium_library.h"
#include "storage/system_error_text.h"
#include "storage/visible_text.h"

namespace quindra {

namespace {

// Turns the terminal's echo off while it lives; the newline the user ends with still shows.
class EchoOff {
 public:
  EchoOff(int fd, const termios& saved) : fd_(fd), saved_(saved) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    tcsetattr(fd_, TCSANOW, &quiet);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;
  ~EchoOff() { tcsetattr(fd_, TCSANOW, &saved_); }

 private:
  int fd_;
  termios saved_;
};

// The signals that end the program from the terminal (Ctrl-C, Ctrl-\\, a hang-up, a kill).
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

// Holds back the signals that end or stop the program while echo is off. An ending signal is
// taken from a descriptor of its own (Signals()) and ends the prompt at once, so that it is
// raised again once the terminal's settings are back; Ctrl-Z takes effect when the line is
// ended.
class TerminalSignalsHeld {
 public:
  TerminalSignalsHeld() : signals_(Hold(saved_)) {}
  TerminalSignalsHeld(const TerminalSignalsHeld&) = delete;
  TerminalSignalsHeld& operator=(const TerminalSignalsHeld&) = delete;
  ~TerminalSignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

  int Signals() const { return signals_.get(); }

 private:
  // Blocks the signals, keeping the mask as it was in saved; the descriptor of the ending ones.
  static int Hold(sigset_t& saved) {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
    sigset_t held = ending;
    sigaddset(&held, SIGTSTP);
    pthread_sigmask(SIG_BLOCK, &held, &saved);
    return signalfd(-1, &ending, SFD_CLOEXEC);
  }

  sigset_t saved_{};
  FileDescriptor signals_;
};

// Waits until fd can be read; the signal's number when one of the held ending signals came
// first (signal_fd -1: nothing to wait for but fd).
std::optional<int> AwaitInput(int fd, int signal_fd) {
  if (signal_fd < 0) return std::nullopt;
  pollfd watched[2] = {{fd, POLLIN, 0}, {signal_fd, POLLIN, 0}};
  while (poll(watched, 2, -1) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if ((watched[1].revents & POLLIN) == 0) return std::nullopt;
  signalfd_siginfo info{};
  if (read(signal_fd, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
    return std::nullopt;
  }
  return static_cast<int>(info.ssi_signo);
}

enum class LineStatus { kRead, kEmpty, kTooLong, kError, kInterrupted };

struct FirstLine {
  LineStatus Status = LineStatus::kError;
  SecretBytes Bytes;  // without its end
  int Number = 0;     // the error number with kError, the signal with kInterrupted
};

// Reads up to the first LF into secret memory; the LF and a CR before it are not kept. With a
// signal descriptor, a signal on it ends the reading (kInterrupted).
FirstLine ReadFirstLine(int fd, int signal_fd = -1) {
  FirstLine line{LineStatus::kRead, SecretBytes(kMaxPasswordSize + 2)};
  SecretBytes& bytes = line.Bytes;
  std::size_t length = 0;
  while (length < bytes.size()) {
    if (const std::optional<int> signal_number = AwaitInput(fd, signal_fd)) {
      return {LineStatus::kInterrupted, {}, *signal_number};
    }
    const ssize_t got = read(fd, bytes.data() + length, bytes.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {LineStatus::kError, {}, errno};
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
    if (bytes.View().substr(0, length).find('\n') != std::string_view::npos) break;
  }
  std::size_t end = bytes.View().substr(0, length).find('\n');
  const bool ended = end != std::string_view::npos;
  if (!ended) end = length;
  if (ended && end > 0 && bytes.data()[end - 1] == '\r') --end;
  bytes.Shrink(end);
  if (end > kMaxPasswordSize) line.Status = LineStatus::kTooLong;
  if (end == 0) line.Status = LineStatus::kEmpty;
  return line;
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

QString LineFailure(const FirstLine& line) {
  switch (line.Status) {
    case LineStatus::kEmpty:
      return QStringLiteral("geslo je prazno");
    case LineStatus::kTooLong:
      return QStringLiteral("geslo je daljše od %1 bajtov").arg(kMaxPasswordSize);
    case LineStatus::kError:
      return SystemErrorText(line.Number);
    case LineStatus::kInterrupted:
      return QStringLiteral("vnos je prekinjen");
    case LineStatus::kRead:
      break;
  }
  return {};
}

}  // namespace

PasswordInput ReadPasswordFile(const QString& file_name) {
  const auto failure = [&file_name](const QString& reason) {
    return FailureOf(QStringLiteral("Datoteke z geslom »%1« ni mogoče prebrati: %2.")
                         .arg(VisibleText(file_name), reason));
  };
  const FileDescriptor file(open(QFile::encodeName(file_name).constData(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return failure(SystemErrorText(errno));
  FirstLine line = ReadFirstLine(file.get());
  if (line.Status != LineStatus::kRead) return failure(LineFailure(line));
  return std::move(line.Bytes);
}

PasswordInput ReadPasswordFromTerminal(int input_fd, int prompt_fd, std::string_view prompt) {
  const auto failure = [](const QString& reason) {
    return FailureOf(QStringLiteral("Gesla ni mogoče prebrati s terminala: %1.").arg(reason));
  };
  termios saved{};
  if (!isatty(input_fd) || tcgetattr(input_fd, &saved) != 0) {
    return failure(QStringLiteral("vhod ni terminal"));
  }
  FirstLine line;
  {
    // Echo goes off before the prompt shows, so that nothing typed after it is echoed.
    const TerminalSignalsHeld held;
    const EchoOff quiet(input_fd, saved);
    WriteAll(prompt_fd, prompt);
    line = ReadFirstLine(input_fd, held.Signals());
  }
  if (line.Status == LineStatus::kInterrupted) {
    // The terminal is as it was; the signal now does what it would have done, mostly ending
    // the program.
    WriteAll(prompt_fd, "\n");
    raise(line.Number);
  }
  if (line.Status != LineStatus::kRead) return failure(LineFailure(line));
  return std::move(line.Bytes);
}

SecretBytes TakePassword(QString& text) {
  QStringEncoder encoder(QStringEncoder::Utf8);
  SecretBytes bytes(static_cast<std::size_t>(encoder.requiredSpace(text.size())) + 1);
  char* const start = reinterpret_cast<char*>(bytes.data());
  const char* const end = encoder.appendToBuffer(start, text);
  bytes.Shrink(static_cast<std::size_t>(end - start));
  if (!text.isEmpty() && text.isDetached()) {
    Sodium().sodium_memzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
  }
  text.clear();
  return bytes;
}

}  // namespace quindra
