/*
 * Splits a table's rows into columns and pages by counting alone. FlowIntoColumns fills page after
 * page through Columns until the rest fits on one, which LastPage then balances.
 */
#include "app/sheet/column_flow.h"

#include <algorithm>

namespace quindra {
namespace {

constexpr int kFewestFirstPageRows = 3;
constexpr int kFewestRowsOfAColumn = 6;
constexpr int kFewestLastPageRows = 4;

int DividedRoundingUp(int a, int b) { return (a + b - 1) / b; }

// `count` rows from `first` on, `per_column` a column.
PageColumns Columns(int first, int count, int per_column) {
  PageColumns page;
  for (int taken = 0; taken < count; taken += per_column)
    page.push_back({first + taken, std::min(per_column, count - taken)});
  return page;
}

// The first bound keeps columns few, the second adds enough to respect the capacity. With 20 rows,
// three columns and room for ten, three are used, holding 7, 7 and 6.
PageColumns LastPage(int first, int count, int columns, int capacity) {
  int used = std::min(columns, DividedRoundingUp(count, kFewestRowsOfAColumn));
  used = std::max(used, DividedRoundingUp(count, capacity));
  return Columns(first, count, DividedRoundingUp(count, used));
}

}  // namespace

std::vector<PageColumns> FlowIntoColumns(int rows, int columns, int first_page_rows,
                                         int page_rows) {
  columns = std::max(columns, 1);
  page_rows = std::max(page_rows, 1);
  std::vector<PageColumns> pages;
  int capacity = first_page_rows;
  // Comparing with `rows` too lets a table of two rows start on a first page with room for two.
  if (capacity < std::min(rows, kFewestFirstPageRows)) {
    pages.emplace_back();
    capacity = page_rows;
  }
  int next = 0;
  while (next < rows) {
    const int left = rows - next;
    if (left <= columns * capacity) {
      pages.push_back(LastPage(next, left, columns, capacity));
      break;
    }
    // Rows kept back for the last page may leave a small first page empty; a full page always
    // takes some.
    int taken = std::min(columns * capacity, left - kFewestLastPageRows);
    if (capacity == page_rows) taken = std::max(taken, 1);
    // With two columns of ten and 22 rows left, 18 are taken, as 10 and 8, leaving four for the
    // last page.
    pages.push_back(Columns(next, taken, capacity));
    next += taken;
    capacity = page_rows;
  }
  return pages;
}

}  // namespace quindra
