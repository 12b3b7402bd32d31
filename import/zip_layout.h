#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quindra {

// Where each member of a ZIP lies, read from the archive's central directory (ZIP64 included),
// in its order, which is libzip's order of indices.
struct ZipMemberPlace {
  std::uint64_t LocalHeader = 0;     // the offset of the member's local header
  std::uint64_t CompressedSize = 0;  // as the central directory says
};

// The places, or nothing when the end record or the directory cannot be read whole (libzip then
// refuses the archive with its own reason) or the directory is larger than kMaxDirectorySize.
std::optional<std::vector<ZipMemberPlace>> ReadZipLayout(int fd, std::uint64_t file_size);

// Whether the member's data, after its local header, ends inside the file.
bool ZipMemberInsideFile(int fd, std::uint64_t file_size, const ZipMemberPlace& place);

}  // namespace quindra
