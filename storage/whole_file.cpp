#include "storage/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <vector>

#include "storage/file_error.h"
#include "storage/system_error_text.h"
#include "storage/visible_text.h"

namespace quindra {

namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryNameTries = 100;
constexpr std::size_t kReadChunk = 64 * 1024;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }

  int get() const { return fd_; }

 private:
  int fd_;
};

// A name that cannot reach the system whole (empty, or with a NUL in it) names no file.
std::optional<std::string> SystemName(const QString& file_name) {
  const QByteArray encoded = QFile::encodeName(file_name);
  if (encoded.isEmpty() || encoded.contains('\0')) return std::nullopt;
  return encoded.toStdString();
}

[[noreturn]] void ThrowWriteError(const QString& file_name, const QString& reason) {
  const QString message =
      QStringLiteral("Datoteke »%1« ni mogoče shraniti: %2.").arg(VisibleText(file_name), reason);
  throw FileError(message.toStdString());
}

[[noreturn]] void ThrowSystemWriteError(const QString& file_name) {
  ThrowWriteError(file_name, SystemErrorText(errno));
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a name leads to through symbolic links: a save replaces it and keeps the links.
std::string LinkTarget(const QString& file_name, std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::vector<char> target(PATH_MAX);
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) ThrowSystemWriteError(file_name);
    if (static_cast<std::size_t>(length) == target.size()) {
      ThrowWriteError(file_name, SystemErrorText(ENAMETOOLONG));
    }
    std::string next(target.data(), static_cast<std::size_t>(length));
    path = next.starts_with('/') ? next : DirectoryOf(path) + '/' + next;
  }
  ThrowWriteError(file_name, SystemErrorText(ELOOP));
}

// The present file under the path, or empty when there is none yet.
std::optional<struct stat> ExistingFile(const QString& file_name, const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowSystemWriteError(file_name);
  }
  if (S_ISDIR(status.st_mode)) ThrowWriteError(file_name, SystemErrorText(EISDIR));
  // A device, a pipe or a socket would be replaced by an ordinary file.
  if (!S_ISREG(status.st_mode)) {
    ThrowWriteError(file_name, QStringLiteral("to ni navadna datoteka"));
  }
  // The rename needs only the directory's permission; a read-only file must stay as it is.
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) ThrowSystemWriteError(file_name);
  return status;
}

// Removes the temporary file unless the save got as far as renaming it.
class TemporaryFile {
 public:
  TemporaryFile(const QString& file_name, const std::string& directory) {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
      path_ = directory + "/.tavrik-" +
              QString::number(QRandomGenerator::global()->generate64(), 36).toStdString();
      // 0666 lets the umask decide, as for any new file.
      fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) ThrowSystemWriteError(file_name);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
  }

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Closes now, so that a failing close is seen; false with errno set when it fails.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  void Renamed() { path_.clear(); }

 private:
  std::string path_;
  int fd_ = -1;
};

void WriteAll(const QString& file_name, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) ThrowSystemWriteError(file_name);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// A save must not hand someone else's calendar over to root, nor change who may read it.
void KeepOwnerAndPermissions(const QString& file_name, int fd, const struct stat& old) {
  struct stat fresh {};
  if (fstat(fd, &fresh) != 0) ThrowSystemWriteError(file_name);
  const bool other_owner = fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid;
  if (geteuid() == 0 && other_owner && fchown(fd, old.st_uid, old.st_gid) != 0) {
    ThrowSystemWriteError(file_name);
  }
  if (fchmod(fd, old.st_mode & 0777) != 0) ThrowSystemWriteError(file_name);
}

// Makes the rename itself durable. The new content is already in place, so a failure here is
// no failed save.
void SyncDirectory(const std::string& directory) {
  Descriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) fsync(dir.get());
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Reads to the end, or until the file proves larger than the limit (it grew, or it is a file
// whose size the system does not know in advance).
WholeFileStatus ReadAll(int fd, std::int64_t size_limit, std::string& bytes, int& error) {
  std::vector<char> chunk(kReadChunk);
  for (;;) {
    const ssize_t count = read(fd, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = errno;
      return WholeFileStatus::kReadError;
    }
    if (count == 0) return WholeFileStatus::kRead;
    if (static_cast<std::int64_t>(bytes.size()) + count > size_limit) {
      return WholeFileStatus::kTooLarge;
    }
    bytes.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

}  // namespace

WholeFileRead ReadWholeFile(const QString& file_name, std::int64_t size_limit) {
  WholeFileRead result;
  const std::optional<std::string> path = SystemName(file_name);
  // Only a regular file holds a calendar: a directory holds none, opening a named pipe would
  // wait for a writer that never comes, and opening a device may act on it.
  if (!path || !IsRegularFile(*path)) return result;
  Descriptor fd(open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat status {};
  if (fd.get() < 0 || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return result;
  result.Stamp = StampOfStatus(status);
  if (status.st_size > size_limit) {
    result.Status = WholeFileStatus::kTooLarge;
    return result;
  }
  result.Bytes.reserve(static_cast<std::size_t>(status.st_size));
  int error = 0;
  result.Status = ReadAll(fd.get(), size_limit, result.Bytes, error);
  if (result.Status != WholeFileStatus::kRead) result.Bytes.clear();
  if (result.Status == WholeFileStatus::kReadError) result.ErrorText = SystemErrorText(error);
  return result;
}

FileStamp WriteWholeFile(const QString& file_name, std::string_view bytes) {
  const std::optional<std::string> name = SystemName(file_name);
  if (!name) ThrowWriteError(file_name, QStringLiteral("ime datoteke ni veljavno"));
  const std::string target = LinkTarget(file_name, *name);
  const std::optional<struct stat> old = ExistingFile(file_name, target);
  const std::string directory = DirectoryOf(target);

  TemporaryFile temporary(file_name, directory);
  WriteAll(file_name, temporary.fd(), bytes);
  if (old) KeepOwnerAndPermissions(file_name, temporary.fd(), *old);
  // Without fsync a crash soon after the rename could leave an empty calendar.
  struct stat written {};
  if (fsync(temporary.fd()) != 0 || fstat(temporary.fd(), &written) != 0) {
    ThrowSystemWriteError(file_name);
  }
  if (!temporary.Close()) ThrowSystemWriteError(file_name);
  if (rename(temporary.path().c_str(), target.c_str()) != 0) ThrowSystemWriteError(file_name);
  temporary.Renamed();
  SyncDirectory(directory);
  return StampOfStatus(written);
}

}  // namespace quindra
