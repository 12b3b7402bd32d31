/*
 * Encodes single code points as UTF-8 and counts those of a text while checking that it is well
 * formed. The count takes length, smallest value and first bits from the lead byte, then adds six
 * bits from each continuation byte.
 */
#include "core/utf8.h"

namespace quindra {

namespace {

// The length of the sequence that `lead` begins and the smallest code point it may carry; 0
// for a byte no sequence begins with.
struct SequenceStart {
  std::size_t Length = 0;
  char32_t Smallest = 0;
  char32_t Bits = 0;
};

SequenceStart StartOf(unsigned char lead) {
  if (lead < 0x80) return {1, 0, lead};
  if ((lead & 0xE0) == 0xC0) return {2, 0x80, char32_t(lead & 0x1F)};
  if ((lead & 0xF0) == 0xE0) return {3, 0x800, char32_t(lead & 0x0F)};
  if ((lead & 0xF8) == 0xF0) return {4, 0x10000, char32_t(lead & 0x07)};
  return {};
}

}  // namespace

// For example č, U+010D, becomes C4 8D. A surrogate would come out as three bytes that
// Utf8CodePointCount refuses, so callers must not pass one.
void AppendUtf8(std::string& text, char16_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::optional<std::size_t> Utf8CodePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const SequenceStart start = StartOf(static_cast<unsigned char>(text[at]));
    // Checked before the bytes that follow are read, so the loop below stays inside the text.
    if (start.Length == 0 || text.size() - at < start.Length) return std::nullopt;
    char32_t code = start.Bits;
    for (std::size_t i = 1; i < start.Length; ++i) {
      if (!IsUtf8ContinuationByte(text[at + i])) return std::nullopt;
      code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The smallest value catches overlong forms: C0 AF decodes to 0x2F, below the 0x80 a two-byte
    // sequence must reach.
    if (code < start.Smallest || surrogate || code > 0x10FFFF) return std::nullopt;
    at += start.Length;
  }
  return count;
}

}  // namespace quindra
