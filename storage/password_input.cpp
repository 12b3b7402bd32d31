#include "storage/password_input.h"

#include <fcntl.h>
#include <pthread.h>
#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QStringEncoder>
#include <cerrno>
#include <csignal>
#include <optional>

#include "storage/file_descriptor.h"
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

// Holds back the signals that end or stop the program (Ctrl-C, Ctrl-Z, a hang-up) while echo is
// off: one that arrives is delivered once the line is read and the terminal's settings are back.
class TerminalSignalsHeld {
 public:
  TerminalSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal_number : {SIGINT, SIGQUIT, SIGTSTP, SIGHUP, SIGTERM}) {
      sigaddset(&held, signal_number);
    }
    pthread_sigmask(SIG_BLOCK, &held, &saved_);
  }
  TerminalSignalsHeld(const TerminalSignalsHeld&) = delete;
  TerminalSignalsHeld& operator=(const TerminalSignalsHeld&) = delete;
  ~TerminalSignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_{};
};

enum class LineStatus { kRead, kEmpty, kTooLong, kError };

// Reads up to the first LF into secret memory; the LF and a CR before it are not kept.
LineStatus ReadFirstLine(int fd, SecretBytes& line, int& error_number) {
  line = SecretBytes(kMaxPasswordSize + 2);
  std::size_t length = 0;
  while (length < line.size()) {
    const ssize_t got = read(fd, line.data() + length, line.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error_number = errno;
      return LineStatus::kError;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
    if (line.View().substr(0, length).find('\n') != std::string_view::npos) break;
  }
  std::size_t end = line.View().substr(0, length).find('\n');
  const bool ended = end != std::string_view::npos;
  if (!ended) end = length;
  if (ended && end > 0 && line.data()[end - 1] == '\r') --end;
  line.Shrink(end);
  if (end > kMaxPasswordSize) return LineStatus::kTooLong;
  return end == 0 ? LineStatus::kEmpty : LineStatus::kRead;
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

PasswordInput Failure(const QString& message) { return {SecretBytes(), message}; }

QString LineFailure(LineStatus status, const QString& reading_error) {
  switch (status) {
    case LineStatus::kEmpty:
      return QStringLiteral("geslo je prazno");
    case LineStatus::kTooLong:
      return QStringLiteral("geslo je daljše od %1 bajtov").arg(kMaxPasswordSize);
    case LineStatus::kError:
      return reading_error;
    case LineStatus::kRead:
      break;
  }
  return {};
}

}  // namespace

PasswordInput ReadPasswordFile(const QString& file_name) {
  const auto failure = [&file_name](const QString& reason) {
    return Failure(QStringLiteral("Datoteke z geslom »%1« ni mogoče prebrati: %2.")
                       .arg(VisibleText(file_name), reason));
  };
  const FileDescriptor file(open(QFile::encodeName(file_name).constData(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return failure(SystemErrorText(errno));
  PasswordInput input;
  int error_number = 0;
  const LineStatus status = ReadFirstLine(file.get(), input.Password, error_number);
  if (status != LineStatus::kRead) {
    return failure(LineFailure(status, SystemErrorText(error_number)));
  }
  return input;
}

PasswordInput ReadPasswordFromTerminal(int input_fd, int prompt_fd, std::string_view prompt) {
  const auto failure = [](const QString& reason) {
    return Failure(QStringLiteral("Gesla ni mogoče prebrati s terminala: %1.").arg(reason));
  };
  termios saved{};
  if (!isatty(input_fd) || tcgetattr(input_fd, &saved) != 0) {
    return failure(QStringLiteral("vhod ni terminal"));
  }
  PasswordInput input;
  int error_number = 0;
  LineStatus status = LineStatus::kError;
  {
    // Echo goes off before the prompt shows, so that nothing typed after it is echoed.
    const TerminalSignalsHeld held;
    const EchoOff quiet(input_fd, saved);
    WriteAll(prompt_fd, prompt);
    status = ReadFirstLine(input_fd, input.Password, error_number);
  }
  if (status != LineStatus::kRead) {
    return failure(LineFailure(status, SystemErrorText(error_number)));
  }
  return input;
}

SecretBytes TakePassword(QString& text) {
  QStringEncoder encoder(QStringEncoder::Utf8);
  SecretBytes bytes(static_cast<std::size_t>(encoder.requiredSpace(text.size())) + 1);
  char* const start = reinterpret_cast<char*>(bytes.data());
  const char* const end = encoder.appendToBuffer(start, text);
  bytes.Shrink(static_cast<std::size_t>(end - start));
  if (!text.isEmpty() && text.isDetached()) {
    sodium_memzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
  }
  text.clear();
  return bytes;
}

}  // namespace quindra
