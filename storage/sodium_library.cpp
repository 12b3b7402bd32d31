/*
 * Opens libsodium at run time and fills a table of function pointers from it. Sodium() runs
 * LoadSodium() through a function-local static, so one thread does the loading while others wait,
 * and callers share one table. A failed load is kept as well: later calls throw again without
 * another attempt.
 */
#include "storage/sodium_library.h"

#include <dlfcn.h>

#include <optional>
#include <stdexcept>

namespace quindra {
namespace {

// The cast takes its type from the field passed in, so the table's declarations decide each
// signature.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<SodiumLibrary> LoadSodium() {
  // Loaded for the rest of the run: secret memory it handed out is freed through it.
  void* const library = dlopen(QUINDRA_SODIUM_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  SodiumLibrary sodium;
  const auto init = reinterpret_cast<decltype(&::sodium_init)>(dlsym(library, "sodium_init"));
  // The chain stops at the first missing symbol; a library lacking one is refused whole, before
  // sodium_init() runs.
  const bool resolved =
      init != nullptr && Resolve(library, "randombytes_buf", sodium.randombytes_buf) &&
      Resolve(library, "crypto_pwhash", sodium.crypto_pwhash) &&
      Resolve(library, "crypto_aead_xchacha20poly1305_ietf_encrypt",
              sodium.crypto_aead_xchacha20poly1305_ietf_encrypt) &&
      Resolve(library, "crypto_aead_xchacha20poly1305_ietf_decrypt",
              sodium.crypto_aead_xchacha20poly1305_ietf_decrypt) &&
      Resolve(library, "sodium_malloc", sodium.sodium_malloc) &&
      Resolve(library, "sodium_free", sodium.sodium_free) &&
      Resolve(library, "sodium_memzero", sodium.sodium_memzero) &&
      Resolve(library, "sodium_memcmp", sodium.sodium_memcmp);
  // sodium_init() is thread-safe and idempotent.
  if (!resolved || init() < 0) return std::nullopt;
  return sodium;
}

}  // namespace

const SodiumLibrary& Sodium() {
  static const std::optional<SodiumLibrary> library = LoadSodium();
  if (!library) throw std::runtime_error("Knjižnice libsodium ni mogoče zagnati.");
  return *library;
}

}  // namespace quindra
