#include "core/csv_export.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/iso_date.h"
#include "core/mark_kind_text.h"

namespace quindra {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kHeader[] = "Datum,Oznaka,Opis,Dolžina ciklusa (dni)";
// The length of the cycle that the last first day began.
constexpr char kRunning[] = "še traja";

struct CsvRow {
  DayNumber Day = 0;
  std::string Mark;
  std::string Words;
  std::string CycleLength;
};

std::vector<CsvRow> Rows(const CycleRecord& record) {
  std::vector<CsvRow> rows;
  for (std::size_t i = 0; i < record.Days.size(); ++i) {
    const bool last = i + 1 == record.Days.size();
    rows.push_back(
        {record.Days[i], std::string(1, kMenstruationMark), std::string(kFirstDayWords),
         last ? kRunning
              : std::to_string(std::int32_t{record.Days[i + 1]} - std::int32_t{record.Days[i]})});
  }
  for (const OtherMark& mark : record.OtherMarks) {
    std::string text;
    AppendMarkKindText(text, mark.Kind);
    rows.push_back({mark.Day, std::move(text), OtherMarkWords(mark.Kind), {}});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CsvRow& a, const CsvRow& b) { return a.Day < b.Day; });
  return rows;
}

void AppendRow(std::string& text, const CsvRow& row) {
  text += IsoDate(row.Day);
  text += ',';
  text += CsvField(row.Mark);
  text += ',';
  text += CsvField(row.Words);
  text += ',';
  text += row.CycleLength;
  text += "\r\n";
}

}  // namespace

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

std::string CsvText(const CycleRecord& record) {
  std::string text = kByteOrderMark;
  text += kHeader;
  text += "\r\n";
  for (const CsvRow& row : Rows(record)) AppendRow(text, row);
  return text;
}

}  // namespace quindra
