/*
 * Counts, cuts and pads UTF-8 text by characters, taking every byte that is not a continuation
 * byte as the start of one.
 */
#include "view/utf8_text.h"

#include "core/utf8.h"

namespace quindra {

std::size_t Utf8CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (const char byte : text) {
    if (!IsUtf8ContinuationByte(byte)) ++count;
  }
  return count;
}

void DropLastUtf8Characters(std::string& text, std::size_t count) {
  std::size_t end = text.size();
  for (; count > 0 && end > 0; --count) {
    // Steps back over the continuation bytes to the character's first byte; a count beyond the
    // text's length just empties it.
    --end;
    while (end > 0 && IsUtf8ContinuationByte(text[end])) --end;
  }
  text.resize(end);
}

void PadUtf8ToWidth(std::string& text, std::size_t width) {
  const std::size_t length = Utf8CharacterCount(text);
  if (length < width) text.append(width - length, ' ');
}

}  // namespace quindra
