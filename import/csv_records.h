#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quindra {

struct CsvRecord {
  std::vector<std::string> Fields;
  int Line = 0;  // where the record starts, 1-based
};

// Reads comma-separated records (RFC 4180: quoted fields may hold commas, doubled quotes and
// line breaks; LF or CR LF ends a record). A leading UTF-8 byte order mark is skipped.
class CsvRecords {
 public:
  explicit CsvRecords(std::string_view text);

  // False at the end. Throws BrokenSource for a quoted field that never ends.
  bool Next(CsvRecord& record);

 private:
  void ReadQuoted(std::string& field);

  std::string_view text_;
  std::size_t position_ = 0;
  int line_ = 1;
};

// The index of a header field, or -1.
int ColumnOf(const std::vector<std::string>& header, std::string_view name);

// The field at index, or an empty text when the record is shorter (a cut-off last line).
std::string_view FieldAt(const CsvRecord& record, int index);

}  // namespace quindra
