#include "storage/secret_bytes.h"

#include <string.h>

#include <algorithm>
#include <new>
#include <utility>

#include "storage/sodium_library.h"

namespace quindra {

SecretBytes::SecretBytes(std::size_t size) {
  if (size == 0) return;
  const SodiumLibrary& sodium = Sodium();
  bytes_ = static_cast<unsigned char*>(sodium.sodium_malloc(size));
  if (bytes_ == nullptr) throw std::bad_alloc();
  size_ = size;
  sodium.sodium_memzero(bytes_, size_);
}

SecretBytes SecretBytes::CopyOf(std::string_view bytes) {
  SecretBytes copy(bytes.size());
  std::copy(bytes.begin(), bytes.end(), copy.data());
  return copy;
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
  if (this != &other) {
    Release();
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

SecretBytes::~SecretBytes() { Release(); }

std::string_view SecretBytes::View() const {
  return {reinterpret_cast<const char*>(bytes_), size_};
}

void SecretBytes::Shrink(std::size_t size) {
  if (size >= size_) return;
  Sodium().sodium_memzero(bytes_ + size, size_ - size);
  size_ = size;
}

bool SecretBytes::SameAs(const SecretBytes& other) const {
  if (size_ != other.size_) return false;
  return size_ == 0 || Sodium().sodium_memcmp(bytes_, other.bytes_, size_) == 0;
}

void SecretBytes::Release() noexcept {
  // sodium_free wipes the whole allocation before it unlocks and frees it.
  // Holding memory, the library was loaded: Sodium() does not throw here.
  if (bytes_ != nullptr) Sodium().sodium_free(bytes_);
  bytes_ = nullptr;
  size_ = 0;
}

// glibc's wipe, which the compiler keeps as sodium_memzero is kept: reading any calendar wipes
// its buffer, and libsodium's pages need not be loaded for a calendar that is not locked.
void WipeString(std::string& text) {
  text.resize(text.capacity());
  explicit_bzero(text.data(), text.size());
  text.clear();
}

}  // namespace quindra
