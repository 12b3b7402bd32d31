#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "storage/file_stamp.h"

namespace quindra {

// Writes every file of the program: the calendar, the settings and the exports. The bytes go
// to a nameless file in the target's directory, created 0600 and given its final mode (the old
// file's, for root also its owner and group; 0600 for a new file) before the first byte; only
// Commit puts it under the target's name, synced to disk, so that any failure or a crash
// leaves the old file as it was. A symbolic link is followed and kept. Anything but a regular
// file under the name (a directory, a device, a named pipe) is refused without being opened.
// The first failure, its reason in Slovenian with the name made visible, is kept: later writes
// do nothing, and Commit returns it.
class SafeFileWriter {
 public:
  // Checks the target and creates the temporary file. must_not_replace is a file the output
  // must never overwrite (the calendar being exported), under any name that reaches it.
  explicit SafeFileWriter(const QString& file_name,
                          std::optional<FileIdentity> must_not_replace = std::nullopt);
  // Without Commit the temporary file goes and the target stays untouched.
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Buffered: small pieces cost no system call each.
  void Write(std::string_view bytes);

  // Whether everything so far went through, or the first failure: a caller may stop making a
  // long output early.
  Status WrittenSoFar() const;

  // Writes what is buffered, syncs, renames over the target and syncs the directory. Returns
  // the stamp of the file now under the name, or the first failure.
  Result<FileStamp> Commit();

 private:
  // Checks the target and creates the temporary file with its final mode.
  Status Open();
  void Flush();
  // Everything, across short writes and interruptions by signals.
  void WriteOut(std::string_view bytes);
  Status CheckTarget() const;
  // Closes and removes the temporary file; the target stays as it was.
  void Discard();
  // Keeps the first failure and discards the temporary file.
  void Fail(Failure failure);
  void Fail(int error_number);
  Failure SystemFailure(int error_number) const;

  QString file_name_;
  std::optional<FileIdentity> must_not_replace_;
  std::string target_;     // the path after symbolic links
  std::string directory_;  // the target's directory
  int fd_ = -1;
  std::string named_temporary_;  // set while the temporary file has a name
  std::string buffer_;
  std::optional<Failure> failure_;
};

// The file a save under `file_name` replaces or creates: the name after its symbolic links;
// a failure when the name or a link cannot be followed.
Result<std::string> WrittenPath(const QString& file_name);

// A file-size limit (ulimit -f) would otherwise kill the process in mid-save; ignored, it makes
// the write fail with EFBIG like a full disk. Called once at program start.
void IgnoreFileSizeLimitSignal();

}  // namespace quindra
