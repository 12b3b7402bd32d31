/*
 * Derives a calendar's key from its password with Argon2id and keeps it together with the salt and
 * parameters that gave it. Derive draws a random salt and passes it to DeriveWith, which does the
 * work for new passwords, for existing files and for Matches.
 */
#include "storage/calendar_key.h"

#include <stdexcept>
#include <utility>

#include "storage/sodium_library.h"

namespace quindra {

CalendarKey::CalendarKey(SecretBytes key, const KdfParams& params,
                         const std::array<unsigned char, kSaltSize>& salt)
    : key_(std::move(key)), params_(params), salt_(salt) {}

std::optional<CalendarKey> CalendarKey::Derive(const SecretBytes& password,
                                               const KdfParams& params) {
  std::array<unsigned char, kSaltSize> salt{};
  Sodium().randombytes_buf(salt.data(), salt.size());
  return DeriveWith(password, params, salt);
}

std::optional<CalendarKey> CalendarKey::DeriveWith(
    const SecretBytes& password, const KdfParams& params,
    const std::array<unsigned char, kSaltSize>& salt) {
  // Checked before the derivation, since the limits go straight to crypto_pwhash and decide how
  // much memory and time it takes.
  if (!KdfParamsAcceptable(params)) throw std::invalid_argument("key parameters out of range");
  SecretBytes key(kKeySize);
  // libsodium declares the password never null, also when it is empty and holds no memory.
  static constexpr char kEmpty[] = "";
  const char* bytes =
      password.size() == 0 ? kEmpty : reinterpret_cast<const char*>(password.data());
  // Argon2id fails only when it cannot allocate the memory the parameters ask for.
  if (Sodium().crypto_pwhash(key.data(), key.size(), bytes, password.size(), salt.data(),
                             params.OpsLimit, static_cast<std::size_t>(params.MemLimit),
                             crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  return CalendarKey(std::move(key), params, salt);
}

bool CalendarKey::Matches(const SecretBytes& password) const {
  // The stored salt and parameters have to be used again: under a fresh salt even the right
  // password would give a different key.
  const std::optional<CalendarKey> again = DeriveWith(password, params_, salt_);
  return again && again->key_.SameAs(key_);
}

}  // namespace quindra
