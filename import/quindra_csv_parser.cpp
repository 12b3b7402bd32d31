/*
 * Reads a CSV of dates and marks into observations. ParseQuindraCsv finds the two columns in the
 * header and hands each later row to TakeRow. Marks are looked up in a table built by writing out
 * the kinds with AppendMarkKindText, so reading follows writing without a second list to maintain.
 * A text that no kind writes becomes kOther, which the import rules count as skipped.
 */
#include "import/quindra_csv_parser.h"

#include <functional>
#include <map>
#include <string>

#include "core/mark_kind_text.h"
#include "import/broken_source.h"
#include "import/csv_records.h"
#include "import/source_date.h"

namespace quindra {
namespace {

constexpr std::string_view kDateColumn = "Datum";
constexpr std::string_view kMarkColumn = "Oznaka";

// The export writes a kind as the grid shows it; the kind is the byte whose text it is.
std::optional<MarkKind> KindOfText(std::string_view text) {
  // Built once, on the first call; std::less<> lets find take the string_view without making a
  // string.
  static const std::map<std::string, MarkKind, std::less<>> kKinds = [] {
    std::map<std::string, MarkKind, std::less<>> kinds;
    for (int byte = 1; byte < 256; ++byte) {
      std::string written;
      AppendMarkKindText(written, static_cast<MarkKind>(byte));
      kinds.emplace(written, static_cast<MarkKind>(byte));  // the first of the unassigned ones
    }
    return kinds;
  }();
  const auto found = kKinds.find(text);
  if (found == kKinds.end()) return std::nullopt;
  return found->second;
}

void TakeRow(const CsvRecord& row, int date_column, int mark_column, Observations& out) {
  const std::string_view date_text = FieldAt(row, date_column);
  const std::string_view mark = FieldAt(row, mark_column);
  // A row with a mark but no date goes on and becomes an observation without a day.
  if (date_text.empty() && mark.empty()) return;  // a blank line
  const std::optional<DayCount32> day = IsoDatePrefix(date_text);
  // Tested before the table, so a first day is never taken for one of the other marks.
  if (mark == "M") {
    out.push_back(Observed(day, ObservationKind::kPeriodStart, date_text));
    return;
  }
  const std::optional<MarkKind> kind = KindOfText(mark);
  out.push_back(
      Observed(day, kind ? ObservationKind::kOwnMark : ObservationKind::kOther, date_text));
  if (kind) out.back().Mark = *kind;
}

}  // namespace

// Stricter than the parser: the date column must come first here, while ParseQuindraCsv looks both
// columns up by name. A UTF-8 byte order mark, three bytes, is passed over.
bool IsQuindraCsvHeader(std::string_view first_line) {
  if (first_line.starts_with("\xEF\xBB\xBF")) first_line.remove_prefix(3);
  return first_line.starts_with("Datum,") && first_line.find(",Oznaka") != std::string_view::npos;
}

Observations ParseQuindraCsv(std::string_view text) {
  CsvRecords records(text);
  CsvRecord header;
  // With an empty text both stay at -1 and fail below just like a header without the columns.
  int date_column = -1;
  int mark_column = -1;
  if (records.Next(header)) {
    date_column = ColumnOf(header.Fields, kDateColumn);
    mark_column = ColumnOf(header.Fields, kMarkColumn);
  }
  if (date_column < 0 || mark_column < 0) {
    throw BrokenSource("v prvi vrstici ni stolpcev Datum in Oznaka", 1);
  }
  Observations out;
  CsvRecord row;
  while (records.Next(row)) TakeRow(row, date_column, mark_column, out);
  return out;
}

}  // namespace quindra
