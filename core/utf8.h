#pragma once

#include <string>

namespace quindra {

// A byte inside a UTF-8 sequence, never the first of a character: cuts and counts skip it.
constexpr bool IsUtf8ContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Appends one code point of the Basic Multilingual Plane as UTF-8.
void AppendUtf8(std::string& text, char16_t code);

}  // namespace quindra
