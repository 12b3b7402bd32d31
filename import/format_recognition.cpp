/*
 * Tells the format of a source by asking the parsers' own tests in a fixed order; the first that
 * accepts wins. Text is judged from its head by RecogniseHead, JSON from the parsed document by
 * RecogniseJson, and LooksLikeJson tells which of the two applies.
 */
#include "import/format_recognition.h"

#include "import/apple_health_parser.h"
#include "import/clue_json_parser.h"
#include "import/date_list_parser.h"
#include "import/drip_csv_parser.h"
#include "import/flo_json_parser.h"
#include "import/periodical_json_parser.h"
#include "import/quindra_csv_parser.h"

namespace quindra {
namespace {

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

// Without a line break the whole text is the first line.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

}  // namespace

bool LooksLikeJson(std::string_view head) {
  head = WithoutByteOrderMark(head);
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && (head[first] == '{' || head[first] == '[');
}

std::optional<SourceFormat> RecogniseHead(std::string_view head, int today_year) {
  head = WithoutByteOrderMark(head);
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  // A leading '<' settles the matter: if it is not Apple Health, the line-based tests are not
  // tried.
  if (first != std::string_view::npos && head[first] == '<') {
    if (IsAppleHealthHead(head)) return SourceFormat::kAppleHealth;
    return std::nullopt;
  }
  if (IsDripHeader(FirstLine(head))) return SourceFormat::kDrip;
  if (IsQuindraCsvHeader(FirstLine(head))) return SourceFormat::kQuindraCsv;
  // Asked after both header tests, since it accepts a date below any header line.
  if (IsDateListHead(head, today_year)) return SourceFormat::kDateList;
  return std::nullopt;
}

std::optional<SourceFormat> RecogniseJson(const QJsonDocument& document) {
  if (IsFloJson(document)) return SourceFormat::kFlo;
  if (IsPeriodicalJson(document)) return SourceFormat::kPeriodical;
  if (IsClueJson(document)) return SourceFormat::kClue;
  return std::nullopt;
}

}  // namespace quindra
