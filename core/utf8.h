#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quindra {

// A byte inside a UTF-8 sequence, never the first of a character: cuts and counts skip it.
constexpr bool IsUtf8ContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Appends one code point of the Basic Multilingual Plane as UTF-8.
void AppendUtf8(std::string& text, char16_t code);

// The number of code points of well-formed UTF-8 (no overlong form, no surrogate, nothing above
// U+10FFFF, no sequence cut short); nothing when the bytes are not such text.
std::optional<std::size_t> Utf8CodePointCount(std::string_view text);

}  // namespace quindra
