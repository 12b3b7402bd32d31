#pragma once

#include <sodium.h>

namespace quindra {

// The functions of libsodium this program uses. The library is loaded when a locked calendar
// first needs it, not linked: a start with a plain calendar maps none of it.
struct SodiumLibrary {
  decltype(&::randombytes_buf) randombytes_buf = nullptr;
  decltype(&::crypto_pwhash) crypto_pwhash = nullptr;
  decltype(&::crypto_aead_xchacha20poly1305_ietf_encrypt)
      crypto_aead_xchacha20poly1305_ietf_encrypt = nullptr;
  decltype(&::crypto_aead_xchacha20poly1305_ietf_decrypt)
      crypto_aead_xchacha20poly1305_ietf_decrypt = nullptr;
  decltype(&::sodium_malloc) sodium_malloc = nullptr;
  decltype(&::sodium_free) sodium_free = nullptr;
  decltype(&::sodium_memzero) sodium_memzero = nullptr;
  decltype(&::sodium_memcmp) sodium_memcmp = nullptr;
};

// Loads and initialises libsodium on first use; later calls cost next to nothing and, once one
// has succeeded, never throw. Throws std::runtime_error when the library cannot be loaded or
// cannot start (no source of randomness).
const SodiumLibrary& Sodium();

}  // namespace quindra
