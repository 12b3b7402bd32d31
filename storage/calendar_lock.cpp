/*
 * Keeps an open calendar's password and current key, and seals and opens its bytes with them.
 * SealForSave replaces the key with each save, except the first after ForPassword, while recovery
 * copies reuse it. PrepareNextKey records a request number by which TakeNextKey later claims the
 * prepared key.
 */
#include "storage/calendar_lock.h"

#include <utility>

#include "storage/failure_text.h"
#include "storage/sealed_status.h"

namespace quindra {

std::optional<CalendarLock> CalendarLock::ForPassword(SecretBytes password,
                                                      const KdfParams& params) {
  std::optional<CalendarKey> key = CalendarKey::Derive(password, params);
  if (!key) return std::nullopt;
  CalendarLock lock(std::move(password), std::move(*key), params);
  lock.key_unused_ = true;
  return lock;
}

CalendarLock::CalendarLock(SecretBytes password, CalendarKey key, const KdfParams& params)
    : password_(std::move(password)), key_(std::move(key)), save_params_(params) {}

Result<std::string> CalendarLock::SealForSave(std::string_view plain,
                                              std::optional<CalendarKey> fresh) {
  // The first save uses the key from ForPassword and ignores any fresh one.
  if (key_unused_) {
    key_unused_ = false;
    return SealWithKey(key_, plain);
  }
  std::optional<CalendarKey> key = std::move(fresh);
  // A prepared key with other parameters than this lock's is dropped and a new one derived. If
  // that fails, key_ stays as it was.
  if (!key || key->Params() != save_params_) key = CalendarKey::Derive(password_, save_params_);
  if (!key) return FailureOf(CannotLockMessage());
  std::string sealed = SealWithKey(*key, plain);
  key_ = std::move(*key);
  return sealed;
}

void CalendarLock::PrepareNextKey(KeyPreparer& preparer) {
  next_key_generation_ = preparer.Prepare(password_, save_params_);
}

bool CalendarLock::NextKeyRequested(const KeyPreparer& preparer) const {
  // Generation 0 means that this lock has not asked for a key yet.
  return next_key_generation_ != 0 && preparer.Requested(next_key_generation_);
}

std::optional<CalendarKey> CalendarLock::TakeNextKey(KeyPreparer& preparer) const {
  if (next_key_generation_ == 0) return std::nullopt;
  return preparer.Take(next_key_generation_);
}

std::string CalendarLock::SealWithCurrentKey(std::string_view plain) const {
  return SealWithKey(key_, plain);
}

OpenedCalendar CalendarLock::Open(std::string_view file_bytes) const {
  OpenedCalendar opened = OpenWithKey(file_bytes, key_);
  // Another salt also shows up as a wrong key, so only this status is worth the slow derivation
  // from the password.
  if (opened.Status != SealedStatus::kWrongPasswordOrDamaged) return opened;
  return OpenSealedCalendar(file_bytes, password_);
}

bool CalendarLock::HasPassword(const SecretBytes& password) const {
  return password.SameAs(password_);
}

}  // namespace quindra
