/*
 * Finds where the members of a ZIP lie by reading the archive's raw records with pread, which
 * leaves the descriptor's file position alone. ReadZipLayout goes from the end record, or the
 * ZIP64 one, to the central directory, loads it whole and walks its entries. ZipMemberInsideFile
 * takes one of the resulting places and reads the local header there to learn where the data
 * starts. Nothing is kept between calls, and the descriptor stays open for the caller.
 */
#include "import/zip_layout.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace quindra {
namespace {

constexpr std::uint64_t kEndRecordSize = 22;
constexpr std::uint64_t kMaxCommentSize = 0xFFFF;
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint64_t kCentralEntrySize = 46;
// A phone's export with thousands of routes has a directory of a few megabytes.
constexpr std::uint64_t kMaxDirectorySize = 64ULL * 1024 * 1024;
constexpr std::uint32_t kInZip64 = 0xFFFFFFFF;

// Gives exactly size bytes or nothing. The buffer is allocated before the first read, so callers
// must bound size first.
std::optional<std::string> ReadAt(int fd, std::uint64_t offset, std::uint64_t size) {
  std::string bytes(size, '\0');
  std::uint64_t done = 0;
  while (done < size) {
    const ssize_t got =
        pread(fd, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
    // Zero means the file ended early; going on would loop for ever.
    if (got <= 0) return std::nullopt;
    done += static_cast<std::uint64_t>(got);
  }
  return bytes;
}

// Reads from the highest byte down: 0x50 0x4B gives 0x4B50. The caller makes sure that at + size
// lies inside bytes.
std::uint64_t Little(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

struct Directory {
  std::uint64_t Offset = 0;
  std::uint64_t Size = 0;
};

// The directory's place from the end record, or from the ZIP64 end record it points to.
std::optional<Directory> FindDirectory(int fd, std::uint64_t file_size) {
  const std::uint64_t tail_size = std::min(file_size, kEndRecordSize + kMaxCommentSize);
  const std::optional<std::string> tail = ReadAt(fd, file_size - tail_size, tail_size);
  if (!tail || tail_size < kEndRecordSize) return std::nullopt;
  // The backward search starts at the last place where a whole end record fits, so the fields read
  // below lie inside the tail: in a tail of 100 bytes it starts at 78.
  const std::size_t end =
      tail->rfind(std::string_view("PK\x05\x06", 4), tail_size - kEndRecordSize);
  if (end == std::string::npos) return std::nullopt;
  Directory directory{Little(*tail, end + 16, 4), Little(*tail, end + 12, 4)};
  if (directory.Offset != kInZip64 && directory.Size != kInZip64) return directory;
  const std::uint64_t end_at = file_size - tail_size + end;
  if (end_at < 20) return std::nullopt;
  const std::optional<std::string> locator = ReadAt(fd, end_at - 20, 20);
  if (!locator || !locator->starts_with(std::string_view("PK\x06\x07", 4))) return std::nullopt;
  const std::optional<std::string> end64 = ReadAt(fd, Little(*locator, 8, 8), 56);
  if (!end64 || !end64->starts_with(std::string_view("PK\x06\x06", 4))) return std::nullopt;
  return Directory{Little(*end64, 48, 8), Little(*end64, 40, 8)};
}

// The ZIP64 extra field of a central entry gives, in this order, the sizes and the offset
// that the entry itself marks as kInZip64.
void TakeZip64Fields(std::string_view extra, bool size_in_zip64, bool compressed_in_zip64,
                     bool offset_in_zip64, ZipMemberPlace& place) {
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    const std::uint64_t id = Little(extra, at, 2);
    const std::size_t length = Little(extra, at + 2, 2);
    if (at + 4 + length > extra.size()) return;
    if (id == 1) {
      std::size_t field = at + 4;
      const auto next = [&](std::uint64_t& out) {
        // A value missing from the block leaves the 32-bit marker in place.
        if (field + 8 > at + 4 + length) return;
        out = Little(extra, field, 8);
        field += 8;
      };
      std::uint64_t ignored = 0;
      // The uncompressed size is not kept, but must be stepped over, or its 8 bytes would be taken
      // for the compressed size.
      if (size_in_zip64) next(ignored);
      if (compressed_in_zip64) next(place.CompressedSize);
      if (offset_in_zip64) next(place.LocalHeader);
      return;
    }
    at += 4 + length;
  }
}

}  // namespace

std::optional<std::vector<ZipMemberPlace>> ReadZipLayout(int fd, std::uint64_t file_size) {
  const std::optional<Directory> directory = FindDirectory(fd, file_size);
  // Offset is compared before it is subtracted, so the subtraction cannot wrap, as Offset + Size
  // could.
  if (!directory || directory->Size > kMaxDirectorySize || directory->Offset > file_size ||
      directory->Size > file_size - directory->Offset) {
    return std::nullopt;
  }
  const std::optional<std::string> bytes = ReadAt(fd, directory->Offset, directory->Size);
  if (!bytes) return std::nullopt;
  std::vector<ZipMemberPlace> places;
  for (std::size_t at = 0; at + kCentralEntrySize <= bytes->size();) {
    if (!std::string_view(*bytes).substr(at).starts_with(std::string_view("PK\x01\x02", 4)))
      return std::nullopt;
    const std::size_t name = Little(*bytes, at + 28, 2);
    const std::size_t extra = Little(*bytes, at + 30, 2);
    const std::size_t comment = Little(*bytes, at + 32, 2);
    if (at + kCentralEntrySize + name + extra > bytes->size()) return std::nullopt;
    ZipMemberPlace place{Little(*bytes, at + 42, 4), Little(*bytes, at + 20, 4)};
    // The three flags are worked out before the call changes place.
    TakeZip64Fields(std::string_view(*bytes).substr(at + kCentralEntrySize + name, extra),
                    Little(*bytes, at + 24, 4) == kInZip64, place.CompressedSize == kInZip64,
                    place.LocalHeader == kInZip64, place);
    places.push_back(place);
    at += kCentralEntrySize + name + extra + comment;
  }
  return places;
}

bool ZipMemberInsideFile(int fd, std::uint64_t file_size, const ZipMemberPlace& place) {
  if (place.LocalHeader > file_size || file_size - place.LocalHeader < kLocalHeaderSize)
    return false;
  const std::optional<std::string> header = ReadAt(fd, place.LocalHeader, kLocalHeaderSize);
  if (!header || !header->starts_with(std::string_view("PK\x03\x04", 4))) return false;
  // The lengths come from the local header, as they may differ from the central entry's. A header
  // at 100 with a name of 10 and an extra of 20 puts the data at 160; 40 compressed bytes then
  // need a file of at least 200.
  const std::uint64_t data =
      place.LocalHeader + kLocalHeaderSize + Little(*header, 26, 2) + Little(*header, 28, 2);
  return data <= file_size && place.CompressedSize <= file_size - data;
}

}  // namespace quindra
