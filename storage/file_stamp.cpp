/*
 * Turns what stat reports about a file into values that can be compared, and gives an empty result
 * when the name is empty or stat fails.
 */
#include "storage/file_stamp.h"

#include <sys/stat.h>

#include <QFile>

namespace quindra {

namespace {

// One 64-bit count lets two times be compared as plain numbers: 2 s and 5 ns give 2000000005.
std::int64_t Nanoseconds(const struct timespec& time) {
  constexpr std::int64_t kNsPerSecond = 1'000'000'000;
  return static_cast<std::int64_t>(time.tv_sec) * kNsPerSecond + time.tv_nsec;
}

}  // namespace

FileStamp StampOfStatus(const struct stat& status) {
  return FileStamp{
      .Device = static_cast<std::uint64_t>(status.st_dev),
      .Inode = static_cast<std::uint64_t>(status.st_ino),
      .Size = static_cast<std::int64_t>(status.st_size),
      .ModifiedNs = Nanoseconds(status.st_mtim),
      .ChangedNs = Nanoseconds(status.st_ctim),
  };
}

std::optional<FileIdentity> IdentityOf(const std::optional<FileStamp>& stamp) {
  if (!stamp) return std::nullopt;
  return stamp->Identity();
}

std::optional<FileStamp> StampOfFile(const QString& file_name) {
  if (file_name.isEmpty()) return std::nullopt;
  struct stat status {};
  // stat follows symbolic links, so a link and its target give the same stamp.
  if (stat(QFile::encodeName(file_name).constData(), &status) != 0) return std::nullopt;
  return StampOfStatus(status);
}

}  // namespace quindra
