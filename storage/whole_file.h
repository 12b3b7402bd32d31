#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "storage/file_stamp.h"

namespace quindra {

// A calendar of a lifetime is far under 1 MB and a million marks take about 10 MB, so a larger
// file is not ours (a video named by mistake); read whole, it could exhaust the memory.
inline constexpr std::int64_t kMaxTextFileSize = std::int64_t{64} * 1024 * 1024;

enum class WholeFileStatus { kRead, kNotOpened, kTooLarge, kReadError };

struct WholeFileRead {
  WholeFileStatus Status = WholeFileStatus::kNotOpened;
  std::string Bytes;               // everything read, with kRead
  QString ErrorText;               // the reason (Slovenian), with kReadError
  std::optional<FileStamp> Stamp;  // the file as opened, unless kNotOpened
};

// Reads a file to its end. An empty name or anything but a regular file (a directory, a named
// pipe, a device) counts as not opened. A file above size_limit bytes is not read at all.
WholeFileRead ReadWholeFile(const QString& file_name, std::int64_t size_limit = kMaxTextFileSize);

// Replaces a file's content in one piece through SafeFileWriter, with all its guarantees, never
// replacing must_not_replace. Returns the stamp of the file written, or the failure.
Result<FileStamp> WriteWholeFile(const QString& file_name, std::string_view bytes,
                                 std::optional<FileIdentity> must_not_replace = std::nullopt);

}  // namespace quindra
