#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "storage/calendar_key.h"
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
  // Throws FileError (a message for the user) when the derivation cannot have its memory.
  std::string SealForSave(std::string_view plain);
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
  bool key_unused_ = false;  // no file holds this key's salt yet
};

}  // namespace quindra
