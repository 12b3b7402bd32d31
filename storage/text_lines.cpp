#include "storage/text_lines.h"

namespace quindra {

namespace {

constexpr char kEndOfData = '\x1a';

}  // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  // A lone CR at the very end still starts a line, as the bytes after the last LF are a line.
  bool line_started = false;
  for (const char byte : bytes) {
    if (byte == kEndOfData) break;
    if (byte == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      line_started = false;
      continue;
    }
    line_started = true;
    if (byte != '\r') line += byte;
  }
  if (line_started) lines.push_back(std::move(line));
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
