#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct stat;

namespace quindra {

// What tells one state of a file from another: another program's save gives the name a new
// inode, or a new size or modification time.
struct FileStamp {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;  // nanoseconds since the epoch

  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOfStatus(const struct stat& status);

// The stamp of the file a name leads to, through symbolic links; empty when there is none or
// it cannot be reached.
std::optional<FileStamp> StampOfFile(const QString& file_name);

}  // namespace quindra
