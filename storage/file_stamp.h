#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct stat;

namespace quindra {

// Which file a name reaches: the same device and inode are the same file under any name.
struct FileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;

  bool operator==(const FileIdentity&) const = default;
};

// What tells one state of a file from another: another program's save gives the name a new
// inode, or a new size or modification time. A rewrite in place that restores the modification
// time (cp -p, some sync tools) still moves the change time, which no program can set.
struct FileStamp {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;  // nanoseconds since the epoch
  std::int64_t ChangedNs = 0;   // the inode's change time, nanoseconds since the epoch

  FileIdentity Identity() const { return {Device, Inode}; }
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOfStatus(const struct stat& status);

// The file a stamp was taken of; empty without a stamp.
std::optional<FileIdentity> IdentityOf(const std::optional<FileStamp>& stamp);

// The stamp of the file a name leads to, through symbolic links; empty when there is none or
// it cannot be reached.
std::optional<FileStamp> StampOfFile(const QString& file_name);

}  // namespace quindra
