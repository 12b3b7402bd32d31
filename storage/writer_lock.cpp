#include "storage/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>
#include <utility>

#include "storage/safe_file_writer.h"
#include "storage/visible_text.h"

namespace quindra {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds kFirstPause{5};
constexpr milliseconds kLongestPause{100};

enum class Attempt {
  kHeld,
  kBusy,       // another writer holds it
  kMoved,      // the name reached another file by the time the lock was had: try again
  kUnguarded,  // no lock can be had here
};

struct AttemptResult {
  Attempt Result = Attempt::kUnguarded;
  int Fd = -1;
  std::optional<FileStamp> Stamp;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Attempt LockAt(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Attempt::kHeld;
  return errno == EWOULDBLOCK || errno == EINTR ? Attempt::kBusy : Attempt::kUnguarded;
}

AttemptResult Closed(int fd, Attempt result) {
  close(fd);
  return {result, -1, std::nullopt};
}

// A calendar not there yet: its folder is locked, and the file must still be missing then.
AttemptResult TryFolder(const std::string& path, const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {Attempt::kUnguarded, -1, std::nullopt};
  const Attempt locked = LockAt(fd);
  if (locked != Attempt::kHeld) return Closed(fd, locked);
  struct stat now {};
  if (stat(path.c_str(), &now) == 0 || errno != ENOENT) return Closed(fd, Attempt::kMoved);
  return {Attempt::kHeld, fd, std::nullopt};
}

// The file now under the name, locked; the lock counts only when the name still leads to the
// very file locked, since a save in between renamed a new one over it.
AttemptResult TryFile(const std::string& path, const std::string& folder) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? TryFolder(path, folder) : AttemptResult{};
  struct stat opened {};
  // A device or a pipe is never written as a calendar; the writer refuses it.
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) return Closed(fd, Attempt::kUnguarded);
  const Attempt locked = LockAt(fd);
  if (locked != Attempt::kHeld) return Closed(fd, locked);
  struct stat now {};
  if (stat(path.c_str(), &now) != 0 || now.st_dev != opened.st_dev || now.st_ino != opened.st_ino) {
    return Closed(fd, Attempt::kMoved);
  }
  return {Attempt::kHeld, fd, StampOfStatus(now)};
}

}  // namespace

std::optional<WriterLock> WriterLock::Take(const QString& file_name, milliseconds wait) {
  const Result<std::string> written_path = WrittenPath(file_name);
  if (!written_path) return WriterLock(-1, StampOfFile(file_name));
  const std::string& path = *written_path;
  const std::string folder = FolderOf(path);
  const steady_clock::time_point deadline = steady_clock::now() + wait;
  milliseconds pause = kFirstPause;
  for (;;) {
    AttemptResult attempt = TryFile(path, folder);
    switch (attempt.Result) {
      case Attempt::kHeld:
        return WriterLock(attempt.Fd, attempt.Stamp);
      case Attempt::kUnguarded:
        return WriterLock(-1, StampOfFile(file_name));
      case Attempt::kMoved:
      case Attempt::kBusy:
        break;
    }
    const steady_clock::time_point now = steady_clock::now();
    if (now >= deadline) return std::nullopt;
    if (attempt.Result == Attempt::kMoved) continue;
    std::this_thread::sleep_for(std::min<steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, kLongestPause);
  }
}

WriterLock::WriterLock(WriterLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), stamp_(std::move(other.stamp_)) {}

WriterLock& WriterLock::operator=(WriterLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    stamp_ = std::move(other.stamp_);
  }
  return *this;
}

// Closing the descriptor ends the lock.
WriterLock::~WriterLock() {
  if (fd_ >= 0) close(fd_);
}

QString WriterBusyMessage(const QString& file_name, milliseconds wait) {
  return QStringLiteral(
             "Datoteke »%1« ni mogoče shraniti: drug program jo zapisuje že več kot %2 s. "
             "Poskusi znova pozneje.")
      .arg(VisibleText(file_name),
           QString::number(std::chrono::ceil<std::chrono::seconds>(wait).count()));
}

}  // namespace quindra
