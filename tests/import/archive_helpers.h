#pragma once

#include <zip.h>
#include <zlib.h>

#include <QFile>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quindra::testing {

// The bytes compressed by zlib; `window_bits` chooses the framing (16 + MAX_WBITS: gzip,
// -MAX_WBITS: raw deflate, as inside a ZIP).
inline std::string Deflated(const std::string& bytes, int window_bits) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The bytes compressed as a gzip file.
inline std::string GzipBytes(const std::string& bytes) { return Deflated(bytes, 16 + MAX_WBITS); }

struct ZipEntry {
  std::string Name;
  std::string Bytes;
};

// Writes a ZIP with libzip; with a password every member is encrypted with WinZip AES-256,
// as the trackers hand them out. True when it was written.
inline bool WriteZip(const QString& path, const std::vector<ZipEntry>& entries,
                     const char* password = nullptr) {
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  for (const ZipEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.Bytes.data(), entry.Bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    if (password != nullptr && zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index),
                                                       ZIP_EM_AES_256, password) != 0) {
      zip_discard(archive);
      return false;
    }
  }
  return zip_close(archive) == 0;
}

// A ZIP written by hand as a phone writes it while streaming: each local header has bit 3 set
// and zero for the CRC and the sizes, which follow the data in a data descriptor; only the
// central directory holds them. The members are deflated. The fields of the central directory
// can be falsified to build hostile archives.
struct StreamedMember {
  std::string Name;
  std::string Bytes;
  // When set, what the central directory claims instead of the truth.
  std::optional<std::uint32_t> ClaimedCrc;
  std::optional<std::uint32_t> ClaimedSize;
  std::optional<std::uint32_t> ClaimedCompressedSize;
  std::optional<std::uint32_t> ClaimedOffset;
};

inline std::string RawDeflate(const std::string& bytes) { return Deflated(bytes, -MAX_WBITS); }

inline void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string StreamedZipBytes(const std::vector<StreamedMember>& members) {
  std::string out;
  std::string central;
  for (const StreamedMember& member : members) {
    const std::string data = RawDeflate(member.Bytes);
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(member.Bytes.data()),
                                         static_cast<uInt>(member.Bytes.size())));
    const auto offset = static_cast<std::uint32_t>(out.size());
    const auto name_size = static_cast<std::uint32_t>(member.Name.size());
    // Local header: signature, version, flags (bit 3), deflate, time, date, then zeros.
    out += std::string("PK\x03\x04", 4);
    PutLittleEndian(out, 20, 2);
    PutLittleEndian(out, 8, 2);
    PutLittleEndian(out, 8, 2);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, name_size, 2);
    PutLittleEndian(out, 0, 2);
    out += member.Name + data;
    out += std::string("PK\x07\x08", 4);
    PutLittleEndian(out, crc, 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(data.size()), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(member.Bytes.size()), 4);

    central += std::string("PK\x01\x02", 4);
    PutLittleEndian(central, 20, 2);
    PutLittleEndian(central, 20, 2);
    PutLittleEndian(central, 8, 2);
    PutLittleEndian(central, 8, 2);
    PutLittleEndian(central, 0, 4);
    PutLittleEndian(central, member.ClaimedCrc.value_or(crc), 4);
    PutLittleEndian(
        central, member.ClaimedCompressedSize.value_or(static_cast<std::uint32_t>(data.size())), 4);
    PutLittleEndian(
        central, member.ClaimedSize.value_or(static_cast<std::uint32_t>(member.Bytes.size())), 4);
    PutLittleEndian(central, name_size, 2);
    PutLittleEndian(central, 0, 2);  // extra
    PutLittleEndian(central, 0, 2);  // comment
    PutLittleEndian(central, 0, 2);  // disk
    PutLittleEndian(central, 0, 2);  // internal attributes
    PutLittleEndian(central, 0, 4);  // external attributes
    PutLittleEndian(central, member.ClaimedOffset.value_or(offset), 4);
    central += member.Name;
  }
  const auto central_offset = static_cast<std::uint32_t>(out.size());
  out += central;
  out += std::string("PK\x05\x06", 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(members.size()), 2);
  PutLittleEndian(out, static_cast<std::uint32_t>(members.size()), 2);
  PutLittleEndian(out, static_cast<std::uint32_t>(central.size()), 4);
  PutLittleEndian(out, central_offset, 4);
  PutLittleEndian(out, 0, 2);
  return out;
}

}  // namespace quindra::testing
