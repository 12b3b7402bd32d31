#include "storage/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quindra {
namespace {

struct SplitCase {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(SplitTextLinesTest, LineEndsAndEndOfData) {
  const SplitCase cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb\r\n\r\n", {"a", "b", ""}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r\r\n", {"ab"}},
      {"a\r\n\r", {"a", ""}},
      {"a\r\n\x1a", {"a"}},
      {"a\x1a"
       "b\r\nc\r\n",
       {"a"}},
      {"\x1a", {}},
      {"\n\n", {"", ""}},
      {std::string(100000, 'x') + "\r\ny", {std::string(100000, 'x'), "y"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << "bytes: " << c.bytes.substr(0, 20);
  }
}

}  // namespace
}  // namespace quindra
