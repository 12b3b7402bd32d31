#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/sealed_status.h"

namespace quindra {

// The header of a locked calendar (.tvkz). All of it is authenticated as associated data of
// the encrypted content; docs/file-formats.md documents the layout byte by byte.
inline constexpr std::string_view kSealedMagic("TVKZ\r\n\x1a\n", 8);
inline constexpr std::uint16_t kSealedVersion = 1;
inline constexpr std::size_t kSaltSize = 16;   // crypto_pwhash_SALTBYTES
inline constexpr std::size_t kNonceSize = 24;  // crypto_aead_xchacha20poly1305_ietf_NPUBBYTES
inline constexpr std::size_t kKeySize = 32;    // crypto_aead_xchacha20poly1305_ietf_KEYBYTES
inline constexpr std::size_t kTagSize = 16;    // crypto_aead_xchacha20poly1305_ietf_ABYTES
inline constexpr std::size_t kSealedHeaderSize = 8 + 2 + 8 + 8 + kSaltSize + kNonceSize;

// Argon2id's cost: passes over the memory and the memory in bytes.
struct KdfParams {
  std::uint64_t OpsLimit = 0;
  std::uint64_t MemLimit = 0;
  bool operator==(const KdfParams&) const = default;
};

// libsodium's MODERATE level: about 0.7 s and 256 MiB on a laptop of recent years.
inline constexpr KdfParams kDefaultKdfParams{3, std::uint64_t{256} << 20};
// libsodium's INTERACTIVE level, the least any file may ask for; the tests seal with it.
inline constexpr KdfParams kMinimumKdfParams{2, std::uint64_t{64} << 20};
// A file states its own cost, so a crafted one could ask for any amount of memory and time.
// Memory stays within libsodium's SENSITIVE level (1 GiB), and so does the whole work
// (passes times memory), which still lets later versions trade memory for passes.
inline constexpr std::uint64_t kMaxMemLimit = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kMaxKdfWork = 4 * kMaxMemLimit;

bool KdfParamsAcceptable(const KdfParams& params);

struct SealedHeader {
  std::uint16_t Version = kSealedVersion;
  KdfParams Params;
  std::array<unsigned char, kSaltSize> Salt{};
  std::array<unsigned char, kNonceSize> Nonce{};
};

struct SealedHeaderParse {
  SealedStatus Status = SealedStatus::kNotSealed;  // kOpened when the header was taken
  SealedHeader Header;
};

// Reads the header at the start of bytes (a whole file or only its beginning), checking each
// field as it is reached: magic, version, parameters, then that salt and nonce are there.
SealedHeaderParse ParseSealedHeader(std::string_view bytes);
std::string SerializeSealedHeader(const SealedHeader& header);

// Whether the bytes begin like a locked calendar, to choose the reader by content.
bool LooksSealed(std::string_view first_bytes);

}  // namespace quindra
