/*
 * Seals a calendar's bytes into header, ciphertext and tag, and opens such a file again. Opening
 * by password parses the header, derives a key from the salt and cost stated there and hands over
 * to OpenWithKey, which parses once more, compares the key with the header and decrypts. The
 * header's bytes go in as associated data both ways, so a change to any of them makes decryption
 * fail. A refusal carries a status alone, with no text and no key.
 */
#include "storage/sealed_calendar.h"

#include <algorithm>
#include <utility>

#include "storage/failure_text.h"
#include "storage/sealed_status.h"
#include "storage/sodium_library.h"

namespace quindra {

namespace {

const unsigned char* Unsigned(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

// The decrypted bytes, or nothing when authentication fails.
std::optional<SecretBytes> Decrypt(const CalendarKey& key, const SealedHeader& header,
                                   std::string_view file_bytes) {
  const std::string_view associated = file_bytes.substr(0, kSealedHeaderSize);
  // The bytes must have passed ParseSealedFile: with fewer than 82 (66 of header, 16 of tag) this
  // cut would throw or the subtraction of kTagSize would wrap round to a huge size.
  const std::string_view sealed = file_bytes.substr(kSealedHeaderSize);
  // One byte at least, so that an empty calendar still has a buffer to decrypt into.
  SecretBytes plain(std::max<std::size_t>(sealed.size() - kTagSize, 1));
  unsigned long long plain_size = 0;
  if (Sodium().crypto_aead_xchacha20poly1305_ietf_decrypt(
          plain.data(), &plain_size, nullptr, Unsigned(sealed), sealed.size(), Unsigned(associated),
          associated.size(), header.Nonce.data(), key.Key().data()) != 0) {
    return std::nullopt;
  }
  // A file of exactly 82 bytes gives plain_size 0, which drops the placeholder byte.
  plain.Shrink(static_cast<std::size_t>(plain_size));
  return plain;
}

// The header, when the file holds it whole and at least a tag after it.
SealedHeaderParse ParseSealedFile(std::string_view file_bytes) {
  SealedHeaderParse parsed = ParseSealedHeader(file_bytes);
  // The header parser is content with 66 bytes; a file of 66 to 81 has no room for the tag.
  if (parsed.Status == SealedStatus::kOpened && file_bytes.size() < kSealedHeaderSize + kTagSize) {
    parsed.Status = SealedStatus::kTruncated;
  }
  return parsed;
}

OpenedCalendar Refused(SealedStatus status) {
  OpenedCalendar refused;
  refused.Status = status;
  return refused;
}

}  // namespace

std::string SealWithKey(const CalendarKey& key, std::string_view plain) {
  const SodiumLibrary& sodium = Sodium();
  SealedHeader header;
  header.Params = key.Params();
  header.Salt = key.Salt();
  sodium.randombytes_buf(header.Nonce.data(), header.Nonce.size());
  std::string out = SerializeSealedHeader(header);
  // Resized before any pointer into it is taken, as growing may move the buffer. 100 bytes of text
  // give 66 + 100 + 16 = 182.
  out.resize(kSealedHeaderSize + plain.size() + kTagSize);
  unsigned long long sealed_size = 0;
  sodium.crypto_aead_xchacha20poly1305_ietf_encrypt(
      reinterpret_cast<unsigned char*>(out.data() + kSealedHeaderSize), &sealed_size,
      Unsigned(plain), plain.size(), Unsigned(out), kSealedHeaderSize, nullptr, header.Nonce.data(),
      key.Key().data());
  return out;
}

Result<std::string> SealCalendar(std::string_view plain, const SecretBytes& password,
                                 const KdfParams& params) {
  const std::optional<CalendarKey> key = CalendarKey::Derive(password, params);
  if (!key) return FailureOf(CannotLockMessage());
  return SealWithKey(*key, plain);
}

OpenedCalendar OpenSealedCalendar(std::string_view file_bytes, const SecretBytes& password) {
  const SealedHeaderParse parsed = ParseSealedFile(file_bytes);
  if (parsed.Status != SealedStatus::kOpened) return Refused(parsed.Status);
  std::optional<CalendarKey> key =
      CalendarKey::DeriveWith(password, parsed.Header.Params, parsed.Header.Salt);
  if (!key) return Refused(SealedStatus::kOutOfMemory);
  OpenedCalendar result = OpenWithKey(file_bytes, *key);
  // Moved only once OpenWithKey is done with its reference; a key that did not open the file is
  // destroyed on return.
  if (result.Status == SealedStatus::kOpened) result.Key = std::move(key);
  return result;
}

OpenedCalendar OpenWithKey(std::string_view file_bytes, const CalendarKey& key) {
  const SealedHeaderParse parsed = ParseSealedFile(file_bytes);
  if (parsed.Status != SealedStatus::kOpened) return Refused(parsed.Status);
  // The nonce is left out of the comparison, as each sealing draws a new one.
  const bool same_key = parsed.Header.Params == key.Params() && parsed.Header.Salt == key.Salt();
  std::optional<SecretBytes> plain;
  if (same_key) plain = Decrypt(key, parsed.Header, file_bytes);
  if (!plain) return Refused(SealedStatus::kWrongPasswordOrDamaged);
  OpenedCalendar opened;
  opened.Status = SealedStatus::kOpened;
  opened.Plain = std::move(*plain);
  return opened;
}

}  // namespace quindra
