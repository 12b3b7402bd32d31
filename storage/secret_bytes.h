#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quindra {

// Bytes that must not outlive their use: a password, a key, a decrypted calendar. They live in
// memory from sodium_malloc, locked against swapping where the system allows it and fenced by
// guard pages, and are wiped when released. Never copied, only moved.
class SecretBytes {
 public:
  SecretBytes() = default;
  // size bytes, all zero. Throws std::bad_alloc when the memory cannot be had.
  explicit SecretBytes(std::size_t size);
  static SecretBytes CopyOf(std::string_view bytes);

  SecretBytes(SecretBytes&& other) noexcept;
  SecretBytes& operator=(SecretBytes&& other) noexcept;
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;
  ~SecretBytes();

  unsigned char* data() { return bytes_; }
  const unsigned char* data() const { return bytes_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view View() const;

  // Keeps the first size bytes and wipes the rest: a reader fills a buffer of the largest size
  // it takes and then keeps what it read.
  void Shrink(std::size_t size);

  // Constant-time comparison, so that comparing keys reveals nothing through timing.
  bool SameAs(const SecretBytes& other) const;

 private:
  void Release() noexcept;

  unsigned char* bytes_ = nullptr;
  std::size_t size_ = 0;
};

// Wipes a string's whole buffer, the bytes past its size included, and leaves it empty: a line
// of a locked calendar read into an ordinary string.
void WipeString(std::string& text);

}  // namespace quindra
