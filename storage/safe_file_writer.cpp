#include "storage/safe_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <vector>

#include "storage/failure_text.h"
#include "storage/system_error_text.h"
#include "storage/system_file_name.h"
#include "storage/visible_text.h"

namespace quindra {

namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryNameTries = 100;
constexpr std::size_t kBufferSize = 64 * 1024;
// A save lasts well under a second, so a temporary file of ours this old was left by a crash.
constexpr std::time_t kStaleTemporaryAge = 24 * 60 * 60;
constexpr char kTemporaryPrefix[] = ".tavrik-";
// The random part: a 64-bit number in base 36 takes at most 13 characters.
constexpr std::size_t kMaxRandomPartLength = 13;

Failure WriteFailure(const QString& file_name, const QString& reason) {
  return FailureOf(
      QStringLiteral("Datoteke »%1« ni mogoče shraniti: %2.").arg(VisibleText(file_name), reason));
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a name leads to through symbolic links: a save replaces it and keeps the links.
Result<std::string> LinkTarget(const QString& file_name, std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::vector<char> target(PATH_MAX);
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return WriteFailure(file_name, SystemErrorText(errno));
    if (static_cast<std::size_t>(length) == target.size()) {
      return WriteFailure(file_name, SystemErrorText(ENAMETOOLONG));
    }
    std::string next(target.data(), static_cast<std::size_t>(length));
    path = next.starts_with('/') ? next : DirectoryOf(path) + '/' + next;
  }
  return WriteFailure(file_name, SystemErrorText(ELOOP));
}

std::string RandomTemporaryName(const std::string& directory) {
  return directory + '/' + kTemporaryPrefix +
         QString::number(QRandomGenerator::global()->generate64(), 36).toStdString();
}

bool IsOurTemporaryName(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix)) return false;
  name.remove_prefix(sizeof kTemporaryPrefix - 1);
  if (name.empty() || name.size() > kMaxRandomPartLength) return false;
  for (const char c : name) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// A save killed between naming its temporary file and the rename leaves it behind; the next
// save in that directory removes it. Only our own regular files go, and only old ones, since
// another save may be running there right now.
void RemoveStaleTemporaryFiles(const std::string& directory) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    if (!IsOurTemporaryName(entry->d_name)) continue;
    struct stat status {};
    if (fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(status.st_mode) || status.st_uid != geteuid()) continue;
    if (now - status.st_mtime < kStaleTemporaryAge) continue;
    unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

// A nameless file where the file system offers one: a crash can then leave nothing behind.
int OpenNamelessFile(const std::string& directory) {
  const int fd = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // Naming it later goes through /proc; without /proc it could never get a name.
  if (access(("/proc/self/fd/" + std::to_string(fd)).c_str(), F_OK) != 0) {
    close(fd);
    errno = EOPNOTSUPP;
    return -1;
  }
  return fd;
}

bool NamelessFilesUnsupported(int error_number) {
  return error_number == EOPNOTSUPP || error_number == EISDIR || error_number == EINVAL;
}

// Makes the rename itself durable. The new content is already in place, so a failure here is
// no failed save.
void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

Result<std::string> WrittenPath(const QString& file_name) {
  const std::optional<std::string> name = SystemFileName(file_name);
  if (!name) return WriteFailure(file_name, QStringLiteral("ime datoteke ni veljavno"));
  return LinkTarget(file_name, *name);
}

SafeFileWriter::SafeFileWriter(const QString& file_name,
                               std::optional<FileIdentity> must_not_replace)
    : file_name_(file_name), must_not_replace_(must_not_replace) {
  if (Status opened = Open(); !opened) Fail(opened.failure());
}

Status SafeFileWriter::Open() {
  Result<std::string> target = WrittenPath(file_name_);
  if (!target) return target.failure();
  target_ = std::move(target).value();
  directory_ = DirectoryOf(target_);
  if (Status checked = CheckTarget(); !checked) return checked;
  struct stat old {};
  const bool replaces = lstat(target_.c_str(), &old) == 0;
  RemoveStaleTemporaryFiles(directory_);

  fd_ = OpenNamelessFile(directory_);
  if (fd_ < 0 && NamelessFilesUnsupported(errno)) {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
      named_temporary_ = RandomTemporaryName(directory_);
      fd_ = open(named_temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                 0600);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) named_temporary_.clear();
  }
  if (fd_ < 0) return SystemFailure(errno);

  // A save must not hand someone else's file over to root, nor change who may read it; a new
  // file is the user's alone, as it may hold health data.
  if (replaces && geteuid() == 0 && fchown(fd_, old.st_uid, old.st_gid) != 0) {
    return SystemFailure(errno);
  }
  if (fchmod(fd_, replaces ? old.st_mode & 0777 : 0600) != 0) return SystemFailure(errno);
  return Succeeded();
}

SafeFileWriter::~SafeFileWriter() { Discard(); }

Status SafeFileWriter::CheckTarget() const {
  struct stat status {};
  if (lstat(target_.c_str(), &status) != 0) {
    if (errno == ENOENT) return Succeeded();
    return WriteFailure(file_name_, SystemErrorText(errno));
  }
  if (S_ISDIR(status.st_mode)) return WriteFailure(file_name_, SystemErrorText(EISDIR));
  // A device, a pipe or a socket would be replaced by an ordinary file.
  if (!S_ISREG(status.st_mode)) {
    return WriteFailure(file_name_, QStringLiteral("to ni navadna datoteka"));
  }
  const FileIdentity identity{static_cast<std::uint64_t>(status.st_dev),
                              static_cast<std::uint64_t>(status.st_ino)};
  if (must_not_replace_ == identity) {
    return WriteFailure(file_name_, QStringLiteral("to je koledar, ki se izvaža"));
  }
  // The rename needs only the directory's permission; a read-only file must stay as it is.
  if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
    return WriteFailure(file_name_, SystemErrorText(errno));
  }
  return Succeeded();
}

void SafeFileWriter::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!named_temporary_.empty()) unlink(named_temporary_.c_str());
  named_temporary_.clear();
}

void SafeFileWriter::Fail(Failure failure) {
  Discard();
  if (!failure_) failure_ = std::move(failure);
}

void SafeFileWriter::Fail(int error_number) { Fail(SystemFailure(error_number)); }

Failure SafeFileWriter::SystemFailure(int error_number) const {
  return WriteFailure(file_name_, SystemErrorText(error_number));
}

Status SafeFileWriter::WrittenSoFar() const {
  if (failure_) return *failure_;
  return Succeeded();
}

void SafeFileWriter::Write(std::string_view bytes) {
  if (failure_) return;
  if (buffer_.size() + bytes.size() < kBufferSize) {
    buffer_.append(bytes);
    return;
  }
  Flush();
  // A large piece goes out as it is: copied into the buffer, it would cost its size twice.
  if (bytes.size() < kBufferSize) {
    buffer_.append(bytes);
  } else {
    WriteOut(bytes);
  }
}

void SafeFileWriter::Flush() {
  WriteOut(buffer_);
  buffer_.clear();
}

void SafeFileWriter::WriteOut(std::string_view bytes) {
  // After a failure the file is gone; nothing may reach a commit.
  if (failure_) return;
  if (fd_ < 0) return Fail(EBADF);
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return Fail(errno);
    if (written == 0) return Fail(EIO);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

Result<FileStamp> SafeFileWriter::Commit() {
  Flush();
  // Without fsync a crash soon after the rename could leave an empty file.
  if (!failure_ && fsync(fd_) != 0) Fail(errno);
  if (failure_) return *failure_;
  // Checked again: a long export gives another program time to put something under the name.
  if (Status checked = CheckTarget(); !checked) {
    Fail(checked.failure());
    return *failure_;
  }
  const std::string descriptor_path = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; named_temporary_.empty() && attempt < kTemporaryNameTries; ++attempt) {
    // linkat never replaces, so the name must be new.
    const std::string name = RandomTemporaryName(directory_);
    if (linkat(AT_FDCWD, descriptor_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      named_temporary_ = name;
    } else if (errno != EEXIST) {
      Fail(errno);
      return *failure_;
    }
  }
  if (named_temporary_.empty()) Fail(EEXIST);
  if (!failure_ && rename(named_temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  if (failure_) return *failure_;
  named_temporary_.clear();
  // Taken after the rename, which moves the file's change time.
  struct stat written {};
  fstat(fd_, &written);
  close(fd_);
  fd_ = -1;
  SyncDirectory(directory_);
  return StampOfStatus(written);
}

void IgnoreFileSizeLimitSignal() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace quindra
