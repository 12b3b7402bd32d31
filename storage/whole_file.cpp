#include "storage/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "storage/file_descriptor.h"
#include "storage/safe_file_writer.h"
#include "storage/system_error_text.h"
#include "storage/system_file_name.h"

namespace quindra {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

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
  result.Bytes.reserve(static_cast<std::size_t>(status.st_size));
  int error = 0;
  result.Status = ReadAll(fd.get(), size_limit, result.Bytes, error);
  if (result.Status != WholeFileStatus::kRead) result.Bytes.clear();
  if (result.Status == WholeFileStatus::kReadError) result.ErrorText = SystemErrorText(error);
  return result;
}

FileStamp WriteWholeFile(const QString& file_name, std::string_view bytes,
                         std::optional<FileIdentity> must_not_replace) {
  SafeFileWriter writer(file_name, must_not_replace);
  writer.Write(bytes);
  return writer.Commit();
}

}  // namespace quindra
