#include "storage/file_stamp.h"

#include <sys/stat.h>

#include <QFile>

namespace quindra {

FileStamp StampOfStatus(const struct stat& status) {
  constexpr std::int64_t kNsPerSecond = 1'000'000'000;
  return FileStamp{
      .Device = static_cast<std::uint64_t>(status.st_dev),
      .Inode = static_cast<std::uint64_t>(status.st_ino),
      .Size = static_cast<std::int64_t>(status.st_size),
      .ModifiedNs =
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * kNsPerSecond + status.st_mtim.tv_nsec,
  };
}

std::optional<FileIdentity> IdentityOf(const std::optional<FileStamp>& stamp) {
  if (!stamp) return std::nullopt;
  return stamp->Identity();
}

std::optional<FileStamp> StampOfFile(const QString& file_name) {
  if (file_name.isEmpty()) return std::nullopt;
  struct stat status {};
  if (stat(QFile::encodeName(file_name).constData(), &status) != 0) return std::nullopt;
  return StampOfStatus(status);
}

}  // namespace quindra
