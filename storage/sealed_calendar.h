#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "storage/calendar_key.h"
#include "storage/sealed_header.h"
#include "storage/sealed_status.h"
#include "storage/secret_bytes.h"

namespace quindra {

// A locked calendar (.tvkz) holds exactly the bytes of a calendar file (.tvk), sealed with
// XChaCha20-Poly1305 under a key derived from the password by Argon2id.

// Seals under a key at hand with a fresh random nonce, the key's salt and parameters as they
// are: the recovery copy of an open locked calendar, written every half second, needs no
// derivation. With 192-bit random nonces one key may seal any number of copies.
std::string SealWithKey(const CalendarKey& key, std::string_view plain);

// Derives a key with a fresh salt and seals; a failure (CannotLockMessage) when the derivation
// cannot have its memory.
Result<std::string> SealCalendar(std::string_view plain, const SecretBytes& password,
                                 const KdfParams& params = kDefaultKdfParams);

struct OpenedCalendar {
  SealedStatus Status = SealedStatus::kNotSealed;
  SecretBytes Plain;               // the calendar file's bytes, with kOpened
  std::optional<CalendarKey> Key;  // with kOpened: seals the later saves of the session
};

// Checks the header before deriving anything, so a crafted file costs at most the largest
// acceptable derivation; then derives the key and authenticates header and content.
OpenedCalendar OpenSealedCalendar(std::string_view file_bytes, const SecretBytes& password);

// Opens a file sealed under a key already at hand (the session's own saves) without deriving;
// a file of another salt or other parameters is kWrongPasswordOrDamaged. Key stays empty.
OpenedCalendar OpenWithKey(std::string_view file_bytes, const CalendarKey& key);

}  // namespace quindra
