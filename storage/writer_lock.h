#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "storage/file_stamp.h"

namespace quindra {

// How long a writer waits for another one to finish its check and write.
inline constexpr std::chrono::milliseconds kWriterLockWait{10'000};

// One writer at a time for a calendar: every read-modify-write (the window's save, an import)
// holds this advisory lock (flock) from its check of the file to the end of its write, and
// never while it asks a question. A save renames a new file over the old, so the lock is taken
// on the file now under the name (after symbolic links, as the writer follows them) and taken
// again when a rename came between the open and the lock; a calendar not there yet is guarded
// by a lock on the folder it will be created in. The lock ends with the object.
class WriterLock {
 public:
  // Waits up to `wait` for the lock; empty when another writer held it all that time. Where no
  // lock can be had at all (a file system without flock, a folder that cannot be opened), the
  // lock guards nothing and the write reports its own failure, as before.
  static std::optional<WriterLock> Take(const QString& file_name,
                                        std::chrono::milliseconds wait = kWriterLockWait);

  WriterLock(WriterLock&& other) noexcept;
  WriterLock& operator=(WriterLock&& other) noexcept;
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;
  ~WriterLock();

  // The file under the name as found with the lock held; empty when there is none.
  const std::optional<FileStamp>& Stamp() const { return stamp_; }

 private:
  WriterLock(int fd, std::optional<FileStamp> stamp) : fd_(fd), stamp_(stamp) {}

  int fd_ = -1;
  std::optional<FileStamp> stamp_;
};

// For the user: another program kept the calendar's file locked for all of `wait`.
QString WriterBusyMessage(const QString& file_name,
                          std::chrono::milliseconds wait = kWriterLockWait);

}  // namespace quindra
