/*
 * Reads a text with one date on each line as period starts. ParseDateList and IsDateListHead both
 * take lines from Lines, skip blank ones and try ListDate on the others; the first stops at a bad
 * line, the second after two filled lines.
 */
#include "import/date_list_parser.h"

#include <string>

#include "import/broken_source.h"
#include "import/source_date.h"

namespace quindra {
namespace {

class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
  }

  // The next line without its end; false at the end of the text.
  bool Next(std::string_view& line) {
    if (text_.empty()) return false;
    const std::size_t end = text_.find('\n');
    line = text_.substr(0, end);
    // A final line break leaves nothing behind, so it adds no empty last line.
    text_ = end == std::string_view::npos ? std::string_view() : text_.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++number_;
    return true;
  }

  int Number() const { return number_; }

 private:
  std::string_view text_;
  int number_ = 0;
};

// Separators count as blank too, so a row such as ";;" is skipped.
bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t;,") == std::string_view::npos;
}

std::string Shown(std::string_view line) {
  return std::string(line.substr(0, 40)) + (line.size() > 40 ? "…" : "");
}

}  // namespace

bool IsDateListHead(std::string_view head, int today_year) {
  Lines lines(head);
  std::string_view line;
  // Counts filled lines only: a header, then the line after it.
  int seen = 0;
  while (seen < 2 && lines.Next(line)) {
    if (IsBlank(line)) continue;
    if (ListDate(line, today_year)) return true;
    ++seen;
  }
  return false;
}

Observations ParseDateList(std::string_view text, int today_year) {
  Lines lines(text);
  std::string_view line;
  bool first = true;
  Observations out;
  while (lines.Next(line)) {
    if (IsBlank(line)) continue;
    const std::optional<DayCount32> day = ListDate(line, today_year);
    if (day) {
      out.push_back(Observed(day, ObservationKind::kPeriodStart));
    } else if (!first) {
      throw BrokenSource("»" + Shown(line) + "« ni datum", lines.Number());
    }
    // Cleared by the first filled line, date or not, so only one header is let through.
    first = false;
  }
  return out;
}

}  // namespace quindra
