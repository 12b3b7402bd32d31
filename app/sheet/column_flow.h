#pragma once

#include <vector>

namespace quindra {

// Rows of one column on one page: [First, First + Count).
struct ColumnSlice {
  int First = 0;
  int Count = 0;
  bool operator==(const ColumnSlice&) const = default;
};

// The columns of one page, left to right.
using PageColumns = std::vector<ColumnSlice>;

// Pours the rows of a long table into up to `columns` columns side by side, page after page,
// as a newspaper does: the first page has room for `first_page_rows` rows a column, every
// further page for `page_rows`. A page that is not the last fills its columns; the last one
// shares its rows evenly among as few columns as hold them with at least six rows each, and
// never holds fewer than four rows unless the table has fewer. When the first page has room
// for fewer than three rows a column, it holds none (an empty first entry) and the table
// begins on the next page.
std::vector<PageColumns> FlowIntoColumns(int rows, int columns, int first_page_rows, int page_rows);

}  // namespace quindra
