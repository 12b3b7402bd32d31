#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cycle_record.h"
#include "core/day_number.h"
#include "core/display_options.h"
#include "view/day_cell_parts.h"
#include "view/view_state.h"

namespace quindra {

inline constexpr std::array<const char*, 7> kWeekdayNames = {"PON", "TOR", "SRE", "ČET",
                                                             "PET", "SOB", "NED"};
inline constexpr std::array<const char*, 12> kMonthAbbreviations = {
    "JAN", "FEB", "MAR", "APR", "MAJ", "JUN", "JUL", "AVG", "SEP", "OKT", "NOV", "DEC"};

// Texts of column 0, rows 0 to 14: the empty corner, then the weekdays twice.
std::array<std::string, kGridRows> WeekdayColumn();

struct GridCell {
  int column = 1;
  int row = 1;
  bool operator==(const GridCell&) const = default;
};

// What FillGrid writes: the texts of data columns 1 .. ColumnCount - 1, each with its header
// in row 0 and its days in rows 1 to 14, and the cell that becomes current.
struct GridContent {
  std::vector<std::array<std::string, kGridRows>> Columns;  // Columns[c - 1][row]
  // The day cells' texts in their parts, indexed like Columns; headers and cells past the day
  // range stay empty.
  std::vector<std::array<DayCellParts, kGridRows>> Parts;
  GridCell Current;

  const std::string& Text(int column, int row) const { return Columns[column - 1][row]; }
};

// The day a data cell shows, or nothing for a cell past the end of the day range.
std::optional<DayNumber> CellDay(const ViewState& view, int column, int row);

// The data cell that shows the day, if the view shows it.
std::optional<GridCell> DayCell(const ViewState& view, DayNumber day);

// The text of one day cell: the shortened date padded to eight characters, then the symbols.
std::string DayCellText(DayNumber day, const CycleRecord& record, const DisplayOptions& options,
                        const DateTextFn& date_text);

// The day cell in words, for screen readers and tool tips: the date in words, then each
// symbol of the cell spelled out in its order, e.g. "torek, 15. decembra 2026: prvi dan
// menstruacije, ovulacija". The first predicted first day carries `first_prediction_window`,
// its 80 % window in words, when given.
std::string DayCellDescription(DayNumber day, const CycleRecord& record,
                               const DisplayOptions& options,
                               std::string_view first_prediction_window = {});

// The descriptions of all day cells of the view, indexed like GridContent::Columns; row 0 and
// cells past the day range stay empty.
std::vector<std::array<std::string, kGridRows>> DescribeGrid(
    const ViewState& view, const CycleRecord& record, const DisplayOptions& options,
    std::string_view first_prediction_window = {});

// The whole grid for the view. The current cell is the selected day's, or (1, 1).
GridContent ComposeGrid(const ViewState& view, const CycleRecord& record,
                        const DisplayOptions& options, const DateTextFn& date_text);

}  // namespace quindra
