#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "storage/calendar_key.h"
#include "storage/key_preparer.h"
#include "storage/sealed_calendar.h"
#include "storage/sealed_header.h"
#include "storage/secret_bytes.h"

namespace quindra {

// The password of a locked calendar for as long as it is open, with the key of its file. Every
// save draws a fresh salt, so the password stays (in locked memory, wiped at the end); the
// recovery copy, written every half second, is sealed with the key of the file as last read or
// written, which needs no derivation.
class CalendarLock {
 public:
  // A password being set: derives a key with a fresh salt. Empty when the derivation cannot
  // have its memory.
  static std::optional<CalendarLock> ForPassword(SecretBytes password,
                                                 const KdfParams& params = kDefaultKdfParams);
  // A file just opened with `password`, which gave `key`; later saves derive with `params`.
  CalendarLock(SecretBytes password, CalendarKey key, const KdfParams& params = kDefaultKdfParams);

  // The bytes of a save: a fresh salt and nonce, and the key they give becomes this lock's. The
  // key of a password just set seals its first save itself, so locking derives only once.
  // `fresh`, a key prepared for this lock's password (see KeyPreparer), spares the derivation.
  // A failure (CannotLockMessage) when the derivation cannot have its memory.
  Result<std::string> SealForSave(std::string_view plain,
                                  std::optional<CalendarKey> fresh = std::nullopt);
  // Whether the next save needs a key of a fresh salt (all but the first of a new password).
  bool NeedsFreshKey() const { return !key_unused_; }
  // Starts preparing the next save's key in the background, with this lock's password.
  void PrepareNextKey(KeyPreparer& preparer);
  // Whether the preparer still holds or derives the key this lock asked it for last.
  bool NextKeyRequested(const KeyPreparer& preparer) const;
  // That key (waiting for it), or nothing when the preparer went on to another lock's request:
  // a key is never taken for another password.
  std::optional<CalendarKey> TakeNextKey(KeyPreparer& preparer) const;
  // The bytes of a recovery copy: this lock's key, a fresh nonce.
  std::string SealWithCurrentKey(std::string_view plain) const;
  // Opens bytes sealed by this lock's key or, under another salt, by its password.
  OpenedCalendar Open(std::string_view file_bytes) const;
  // Whether `password` is this lock's, compared in constant time.
  bool HasPassword(const SecretBytes& password) const;

  const KdfParams& SaveParams() const { return save_params_; }

 private:
  SecretBytes password_;
  CalendarKey key_;
  KdfParams save_params_;
  bool key_unused_ = false;                // no file holds this key's salt yet
  std::uint64_t next_key_generation_ = 0;  // of the preparer's request for this password
};

}  // namespace quindra
