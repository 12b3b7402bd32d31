/*
 * Cuts CSV text into records, one for each call of Next, and finds columns and fields in them.
 * Next and ReadQuoted move the same position and line count forward, so a record can be read only
 * once. The text is held as a view and must outlive the reader.
 */
#include "import/csv_records.h"

#include "import/broken_source.h"

namespace quindra {

CsvRecords::CsvRecords(std::string_view text) : text_(text) {
  if (text_.starts_with("\xEF\xBB\xBF")) position_ = 3;
}

void CsvRecords::ReadQuoted(std::string& field) {
  const int start_line = line_;
  ++position_;
  while (position_ < text_.size()) {
    const char c = text_[position_++];
    if (c == '"') {
      // A doubled quote stands for one: "a""b" reads as a"b.
      if (position_ < text_.size() && text_[position_] == '"') {
        field += '"';
        ++position_;
        continue;
      }
      return;
    }
    if (c == '\n') ++line_;
    field += c;
  }
  throw BrokenSource("narekovaj se ne zapre", start_line);
}

bool CsvRecords::Next(CsvRecord& record) {
  if (position_ >= text_.size()) return false;
  // There is always a first field, so a blank line gives one empty field.
  record.Fields.assign(1, std::string());
  record.Line = line_;
  while (position_ < text_.size()) {
    const char c = text_[position_];
    if (c == '"' && record.Fields.back().empty()) {
      ReadQuoted(record.Fields.back());
    } else if (c == ',') {
      record.Fields.emplace_back();
      ++position_;
    } else if (c == '\n' || c == '\r') {
      ++position_;
      if (c == '\r' && position_ < text_.size() && text_[position_] == '\n') ++position_;
      ++line_;
      return true;
    } else {
      record.Fields.back() += c;
      ++position_;
    }
  }
  // The last record may lack a line end.
  return true;
}

int ColumnOf(const std::vector<std::string>& header, std::string_view name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// The view points into record and ends with it or with its next refill.
std::string_view FieldAt(const CsvRecord& record, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= record.Fields.size()) return {};
  return record.Fields[static_cast<std::size_t>(index)];
}

}  // namespace quindra
