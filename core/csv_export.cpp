/*
 * Turns a cycle record into CSV text, one row for each mark in date order. WriteCsv sorts row
 * positions, builds the rows one after another in a single reused string and passes each to the
 * sink; CsvText collects those pieces in memory. A sink must use or copy its piece before it
 * returns, because the next row overwrites it.
 */
#include "core/csv_export.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "core/iso_date.h"
#include "core/mark_kind_text.h"

namespace quindra {
namespace {

// Marks the text as UTF-8; without it some spreadsheet programs would misread letters such as ž in
// the header.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kHeader[] = "Datum,Oznaka,Opis,Dolžina ciklusa (dni)";
// The length of the cycle that the last first day began.
constexpr char kRunning[] = "še traja";

// The rows in date order as positions: first days (0 to DayCount - 1) before other marks, so a
// stable sort keeps that order within a day. A few bytes a mark instead of a row of texts.
std::vector<std::uint32_t> RowOrder(const CycleRecord& record) {
  const std::size_t days = record.FirstDays.size();
  std::vector<std::uint32_t> order(days + record.OtherMarks.size());
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  const auto day_of = [&](std::uint32_t row) {
    // With 3 first days, position 5 is OtherMarks[2].
    return row < days ? record.FirstDays[row] : record.OtherMarks[row - days].Day;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return day_of(a) < day_of(b); });
  return order;
}

void AppendFirstDayRow(std::string& text, const CycleRecord& record, std::size_t i) {
  const bool last = i + 1 == record.FirstDays.size();
  text += IsoDate(record.FirstDays[i]);
  text += ',';
  text += CsvField(std::string(1, kMenstruationMark));
  text += ',';
  text += CsvField(kFirstDayWords);
  text += ',';
  // The days up to the next first day: 5 February followed by 3 March gives 26 in a common year.
  // The last one has no successor to measure against.
  text += last ? std::string(kRunning)
               : std::to_string(std::int32_t{record.FirstDays[i + 1]} -
                                std::int32_t{record.FirstDays[i]});
  text += "\r\n";
}

void AppendOtherMarkRow(std::string& text, const OtherMark& mark) {
  std::string kind;
  AppendMarkKindText(kind, mark.Kind);
  text += IsoDate(mark.Day);
  text += ',';
  text += CsvField(kind);
  text += ',';
  text += CsvField(OtherMarkWords(mark.Kind));
  // The closing comma leaves the fourth field empty, so the row has as many columns as the header.
  text += ",\r\n";
}

}  // namespace

// Quotes only text that holds a comma, a quote or a line break, and doubles the quotes inside: a"b
// becomes "a""b".
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void WriteCsv(const CycleRecord& record, const TextSink& sink) {
  std::string row = kByteOrderMark;
  row += kHeader;
  row += "\r\n";
  sink(row);
  const std::size_t days = record.FirstDays.size();
  for (const std::uint32_t position : RowOrder(record)) {
    row.clear();
    if (position < days) {
      AppendFirstDayRow(row, record, position);
    } else {
      AppendOtherMarkRow(row, record.OtherMarks[position - days]);
    }
    sink(row);
  }
}

std::string CsvText(const CycleRecord& record) {
  std::string text;
  WriteCsv(record, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace quindra
