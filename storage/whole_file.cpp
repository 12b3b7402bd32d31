#include "storage/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "storage/file_descriptor.h"
#include "storage/safe_file_writer.h"
#include "storage/secret_bytes.h"
#include "storage/system_error_text.h"
#include "storage/system_file_name.h"

namespace quindra {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Reads straight into `bytes`, sized for the file as fstat saw it and one byte more, so one
// read() takes it whole and no second copy of it (it may be a calendar's text) stays behind in
// a buffer. A file that grew since, or whose size the system does not know in advance, is read
// on to its end, up to the limit. After kReadError, errno tells why.
WholeFileStatus ReadUpTo(int fd, std::size_t expected, std::int64_t size_limit,
                         std::string& bytes) {
  const auto limit = static_cast<std::size_t>(size_limit);
  std::size_t size = 0;
  bytes.resize(std::min(expected, limit) + 1);
  for (;;) {
    if (size == bytes.size()) bytes.resize(std::min(2 * size, limit + 1));
    const ssize_t count = read(fd, bytes.data() + size, bytes.size() - size);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return WholeFileStatus::kReadError;
    if (count == 0) {
      bytes.resize(size);
      return WholeFileStatus::kRead;
    }
    size += static_cast<std::size_t>(count);
    if (size > limit) return WholeFileStatus::kTooLarge;
  }
}

}  // namespace

WholeFileRead ReadWholeFile(const QString& file_name, std::int64_t size_limit) {
  WholeFileRead result;
  const std::optional<std::string> path = SystemFileName(file_name);
  // Only a regular file holds a calendar: a directory holds none, opening a named pipe would
  // wait for a writer that never comes, and opening a device may act on it.
  if (!path || !IsRegularFile(*path)) return result;
  FileDescriptor fd(open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat status {};
  if (fd.get() < 0 || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return result;
  result.Stamp = StampOfStatus(status);
  if (status.st_size > size_limit) {
    result.Status = WholeFileStatus::kTooLarge;
    return result;
  }
  result.Status =
      ReadUpTo(fd.get(), static_cast<std::size_t>(status.st_size), size_limit, result.Bytes);
  if (result.Status == WholeFileStatus::kReadError) result.ErrorText = SystemErrorText(errno);
  if (result.Status != WholeFileStatus::kRead) WipeString(result.Bytes);
  return result;
}

Result<FileStamp> WriteWholeFile(const QString& file_name, std::string_view bytes,
                                 std::optional<FileIdentity> must_not_replace) {
  SafeFileWriter writer(file_name, must_not_replace);
  writer.Write(bytes);
  return writer.Commit();
}

}  // namespace quindra
