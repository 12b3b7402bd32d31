#pragma once

#include <stdexcept>
#include <string>

namespace quindra {

// Thrown by a parser when the source is not what its format allows. The text says what is
// wrong (Slovenian, UTF-8); line and column are 1-based, 0 when not known.
class BrokenSource : public std::runtime_error {
 public:
  explicit BrokenSource(const std::string& what, int line = 0, int column = 0)
      : std::runtime_error(what), text_(what), line_(line), column_(column) {}

  // The whole text; what() ends at a NUL byte, which a quoted line of the source may hold.
  const std::string& Text() const { return text_; }
  int Line() const { return line_; }
  int Column() const { return column_; }

 private:
  std::string text_;
  int line_;
  int column_;
};

}  // namespace quindra
