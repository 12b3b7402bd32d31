#pragma once

#include <array>
#include <optional>

#include "storage/sealed_header.h"
#include "storage/secret_bytes.h"

namespace quindra {

// The key of a locked calendar with the salt and parameters it was derived with, so that an
// open calendar is saved again, and its recovery copy written, without the password and
// without a second derivation.
class CalendarKey {
 public:
  // A key for a password being set, with a fresh random salt. Empty when the derivation cannot
  // have its memory. Throws std::invalid_argument for parameters no file may hold.
  static std::optional<CalendarKey> Derive(const SecretBytes& password,
                                           const KdfParams& params = kDefaultKdfParams);
  // The key that a file's salt and parameters give; empty as above.
  static std::optional<CalendarKey> DeriveWith(const SecretBytes& password, const KdfParams& params,
                                               const std::array<unsigned char, kSaltSize>& salt);

  const SecretBytes& Key() const { return key_; }
  const KdfParams& Params() const { return params_; }
  const std::array<unsigned char, kSaltSize>& Salt() const { return salt_; }

  // Whether the password gives this key (a second derivation), as when a locked window is
  // unlocked again. False also when the derivation cannot have its memory.
  bool Matches(const SecretBytes& password) const;

 private:
  CalendarKey(SecretBytes key, const KdfParams& params,
              const std::array<unsigned char, kSaltSize>& salt);

  SecretBytes key_;
  KdfParams params_;
  std::array<unsigned char, kSaltSize> salt_{};
};

}  // namespace quindra
