#include "storage/text_lines.h"

namespace quindra {

namespace {

constexpr char kEndOfData = '\x1a';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TextLineReader::TextLineReader(std::string_view bytes) : rest_(bytes) {
  const std::size_t end = rest_.find(kEndOfData);
  if (end == std::string_view::npos) return;
  // A single Ctrl-Z at the very end is the old DOS end mark and hides nothing.
  ignored_content_ = end + 1 < rest_.size();
  rest_ = rest_.substr(0, end);
}

bool TextLineReader::Next(std::string& line) {
  if (rest_.empty()) return false;
  const std::size_t end = rest_.find('\n');
  const bool ended = end != std::string_view::npos;
  std::string_view text = rest_.substr(0, ended ? end : rest_.size());
  rest_.remove_prefix(ended ? end + 1 : rest_.size());
  // CRs before the LF or at the end of the data only end the line; a CR inside joins text.
  while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  line.clear();
  for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r')) {
    ignored_content_ = true;
    line.append(text.substr(0, cr));
    text.remove_prefix(cr + 1);
  }
  line.append(text);
  return true;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  TextLineReader reader(bytes);
  for (std::string line; reader.Next(line);) lines.push_back(line);
  return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace quindra
