#pragma once

#include <cstddef>
#include <string>

namespace quindra {

// Date texts come from the user's locale in UTF-8, so the grid counts characters, not bytes.
std::size_t Utf8CharacterCount(const std::string& text);

// Drops the last `count` characters, never leaving half of a multi-byte character behind.
void DropLastUtf8Characters(std::string& text, std::size_t count);

// Appends spaces until the text holds at least `width` characters.
void PadUtf8ToWidth(std::string& text, std::size_t width);

}  // namespace quindra
