#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quindra {

// Reads file bytes one line at a time, so that reading costs no more than the longest line: a
// line ends at LF, with or without CR before it; a CR not followed by LF is dropped; the last
// line may lack its end; a Ctrl-Z byte ends the data.
class TextLineReader {
 public:
  explicit TextLineReader(std::string_view bytes);

  // Puts the next line, without its end, into line; false when the data has no more lines.
  bool Next(std::string& line);

  // Whether the lines read so far lost content that a rewrite would not keep: bytes after the
  // Ctrl-Z, or a CR inside a line that joined two pieces of text.
  bool IgnoredContent() const { return ignored_content_; }

 private:
  std::string_view rest_;
  bool ignored_content_ = false;
};

// The bytes without a leading UTF-8 byte-order mark, which text editors put before the text.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// All lines of a small text, as TextLineReader reads them.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// Joins lines, each ended by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

}  // namespace quindra
