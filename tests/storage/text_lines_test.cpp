/*
 * Pins how bytes become lines: LF ends a line, CR is dropped wherever it stands, 0x1A ends the
 * data, and a last line needs no line end.
 */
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
  // After "a\r\n", a lone CR still begins a last line, which comes out empty, while 0x1A in the
  // same place begins none.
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

// Only what a rewrite in the written form would lose counts; a line end of any kind does not.
TEST(TextLineReaderTest, ReportsContentThatNoLineKeeps) {
  struct Case {
    std::string bytes;
    bool ignored;
  };
  // A CR loses nothing before a line end or the end of data, but counts once text follows it on
  // the line, as in "a\rb\r". One closing 0x1A is allowed; whatever follows it, even another 0x1A,
  // is lost content.
  const Case cases[] = {
      {"a\r\nb\r\n", false},
      {"a\nb", false},
      {"a\r\r\nb\r", false},
      {"a\r\n\x1a", false},
      {"a\r\n\x1a\x1a", true},
      {"a\r\n\x1a"
       "b",
       true},
      {"a\rb\r", true},
      {"a\r\nb\rc\r\n", true},
  };
  for (const Case& c : cases) {
    TextLineReader reader(c.bytes);
    for (std::string line; reader.Next(line);) {
    }
    EXPECT_EQ(reader.IgnoredContent(), c.ignored) << "bytes: " << c.bytes;
  }
}

TEST(WithoutByteOrderMarkTest, SkipsOnlyALeadingMark) {
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF"
                                 "1\r\n"),
            "1\r\n");
  EXPECT_EQ(WithoutByteOrderMark("1\xEF\xBB\xBF"), "1\xEF\xBB\xBF");
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
  EXPECT_EQ(WithoutByteOrderMark(""), "");
}

}  // namespace
}  // namespace quindra
