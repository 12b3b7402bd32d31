/*
 * Reads and writes the 66 bytes at the front of a locked calendar: magic, version, the two cost
 * numbers, salt and nonce, with integers little-endian. The parser takes the fields in the order
 * the serializer appends them, so both must change together, and kSealedHeaderSize with them.
 * Parsing stops at the first field that is missing or not acceptable, and the status says which
 * kind of refusal it was.
 */
#include "storage/sealed_header.h"

#include <sodium.h>

#include <algorithm>

namespace quindra {

// The constants are written out as plain numbers in the header file; a libsodium with other values
// stops the build here.
static_assert(kSaltSize == crypto_pwhash_SALTBYTES);
static_assert(kNonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kKeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(kTagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kDefaultKdfParams.OpsLimit == crypto_pwhash_OPSLIMIT_MODERATE);
static_assert(kDefaultKdfParams.MemLimit == crypto_pwhash_MEMLIMIT_MODERATE);
static_assert(kMinimumKdfParams.OpsLimit == crypto_pwhash_OPSLIMIT_INTERACTIVE);
static_assert(kMinimumKdfParams.MemLimit == crypto_pwhash_MEMLIMIT_INTERACTIVE);
static_assert(kMaxMemLimit == crypto_pwhash_MEMLIMIT_SENSITIVE);
static_assert(kMaxKdfWork ==
              std::uint64_t{crypto_pwhash_OPSLIMIT_SENSITIVE} * crypto_pwhash_MEMLIMIT_SENSITIVE);

namespace {

// Takes the header's fields one after another, little-endian.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  // Compares with what is left, which cannot wrap as long as each read follows a successful Has
  // and offset_ stays within the bytes.
  bool Has(std::size_t size) const { return bytes_.size() - offset_ >= size; }

  // The caller has checked Has(size), and size is at most 8. Going from the last byte to the
  // first, 01 02 gives 2, then 2 * 256 + 1 = 513.
  std::uint64_t Unsigned(std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
      value = (value << 8) | static_cast<unsigned char>(bytes_[offset_ + i]);
    }
    offset_ += size;
    return value;
  }

  template <std::size_t N>
  void Bytes(std::array<unsigned char, N>& out) {
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset_), N, out.begin());
    offset_ += N;
  }

 private:
  std::string_view bytes_;
  std::size_t offset_ = 0;
};

void AppendUnsigned(std::string& out, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

template <std::size_t N>
void AppendBytes(std::string& out, const std::array<unsigned char, N>& bytes) {
  out.append(reinterpret_cast<const char*>(bytes.data()), N);
}

}  // namespace

bool KdfParamsAcceptable(const KdfParams& params) {
  if (params.OpsLimit < kMinimumKdfParams.OpsLimit) return false;
  if (params.MemLimit < kMinimumKdfParams.MemLimit || params.MemLimit > kMaxMemLimit) return false;
  // Divides because the product of two numbers from a file could overflow; MemLimit is not zero
  // after the check above. At 1 GiB up to 4 passes are accepted, at 256 MiB up to 16.
  return params.OpsLimit <= kMaxKdfWork / params.MemLimit;
}

SealedHeaderParse ParseSealedHeader(std::string_view bytes) {
  SealedHeaderParse result;
  if (!bytes.starts_with(kSealedMagic)) {
    // A beginning of the magic, such as its first three bytes, counts as cut short, and so does
    // empty input.
    const bool cut_magic = bytes.size() < kSealedMagic.size() && kSealedMagic.starts_with(bytes);
    result.Status = cut_magic ? SealedStatus::kTruncated : SealedStatus::kNotSealed;
    return result;
  }
  FieldReader reader(bytes.substr(kSealedMagic.size()));
  // Set ahead, so that each return for missing bytes below reports it.
  result.Status = SealedStatus::kTruncated;
  if (!reader.Has(2)) return result;
  result.Header.Version = static_cast<std::uint16_t>(reader.Unsigned(2));
  // Checked before the rest is read, since another version may lay out its fields differently.
  if (result.Header.Version != kSealedVersion) {
    result.Status = SealedStatus::kUnknownVersion;
    return result;
  }
  if (!reader.Has(16)) return result;
  result.Header.Params.OpsLimit = reader.Unsigned(8);
  result.Header.Params.MemLimit = reader.Unsigned(8);
  if (!KdfParamsAcceptable(result.Header.Params)) {
    result.Status = SealedStatus::kBadParameters;
    return result;
  }
  if (!reader.Has(kSaltSize + kNonceSize)) return result;
  reader.Bytes(result.Header.Salt);
  reader.Bytes(result.Header.Nonce);
  result.Status = SealedStatus::kOpened;
  return result;
}

std::string SerializeSealedHeader(const SealedHeader& header) {
  std::string out(kSealedMagic);
  AppendUnsigned(out, header.Version, 2);
  AppendUnsigned(out, header.Params.OpsLimit, 8);
  AppendUnsigned(out, header.Params.MemLimit, 8);
  AppendBytes(out, header.Salt);
  AppendBytes(out, header.Nonce);
  return out;
}

// Needs the whole magic: a file cut within it is kTruncated to ParseSealedHeader but false here.
bool LooksSealed(std::string_view first_bytes) { return first_bytes.starts_with(kSealedMagic); }

}  // namespace quindra
