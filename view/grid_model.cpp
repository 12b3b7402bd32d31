/*
 * Turns a view state and a cycle record into the contents of the calendar grid, as cell texts or
 * as descriptions in words. CellDay and DayCell convert between cells and days, and both grid
 * builders ask CellDay for each cell. They first reduce the record to the shown days and then pass
 * that copy to the functions for single cells. Column 0 holds the weekdays, so data column c is
 * stored at index c - 1.
 */
#include "view/grid_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/mark_kind_text.h"
#include "core/prediction_rules.h"
#include "core/slovenian_date.h"
#include "view/utf8_text.h"

namespace quindra {
namespace {

// Held in 64 bits so that cell days beyond the range can be compared with it before they are
// narrowed to DayNumber.
constexpr std::int64_t kLastDay = std::numeric_limits<DayNumber>::max();

// The header names the month and year of the column's first day only: a fortnight that begins on
// 28 December stays under DEC and the old year.
std::string ColumnHeader(DayNumber monday) {
  const CivilDate date = ToCivilDate(monday);
  std::string header = kMonthAbbreviations[date.month - 1];
  header += ' ';
  header += std::to_string(date.year);
  return header;
}

// The marks of the shown days in their stored order, with all predictions: the cell queries
// then scan a few entries instead of the whole record for each of the shown days.
CycleRecord ShownPart(const CycleRecord& record, DayNumber first, DayNumber last) {
  CycleRecord part;
  // The predictions are copied whole because DayCellDescription compares a day with the front
  // entry; with a filtered list, a later prediction could take that place.
  part.Predictions = record.Predictions;
  for (const DayNumber day : record.FirstDays) {
    if (day >= first && day <= last) part.FirstDays.push_back(day);
  }
  for (const OtherMark& mark : record.OtherMarks) {
    if (mark.Day >= first && mark.Day <= last) part.OtherMarks.push_back(mark);
  }
  return part;
}

// The result may lie past the last day, so callers must check or clamp it before narrowing. With
// first shown day 65522, cell (1, 14) is 65535 and cell (2, 1) is 65536.
std::int64_t UncheckedCellDay(const ViewState& view, int column, int row) {
  return std::int64_t{view.FirstShownDay} + std::int64_t{kDaysPerColumn} * (column - 1) + (row - 1);
}

CycleRecord ShownPart(const ViewState& view, const CycleRecord& record) {
  // Without the clamp a view at the end would wrap: nine columns from 65522 end at 65633, which
  // would narrow to 97 and filter out every mark.
  const std::int64_t last_shown = UncheckedCellDay(view, view.ColumnCount - 1, kDaysPerColumn);
  return ShownPart(record, view.FirstShownDay,
                   static_cast<DayNumber>(std::min(last_shown, kLastDay)));
}

}  // namespace

std::array<std::string, kGridRows> WeekdayColumn() {
  std::array<std::string, kGridRows> column;
  // Row 0 stays the empty corner; row 8 gives index 7 % 7 = 0, so the second week starts with PON
  // again.
  for (int row = 1; row < kGridRows; ++row) {
    column[row] = kWeekdayNames[(row - 1) % kWeekdayNames.size()];
  }
  return column;
}

// Cells past day 65535 show nothing rather than wrapping to day 0, so a click maps only to the
// day its cell shows.
std::optional<DayNumber> CellDay(const ViewState& view, int column, int row) {
  if (column < 1 || column >= view.ColumnCount || row < 1 || row > kDaysPerColumn) {
    return std::nullopt;
  }
  const std::int64_t day = UncheckedCellDay(view, column, row);
  if (day > kLastDay) return std::nullopt;
  return static_cast<DayNumber>(day);
}

// The inverse of CellDay for shown days: offset 27 gives column 27 / 14 + 1 = 2 and row 27 % 14 +
// 1 = 14. Days before the view are turned away first, so the offset is never negative.
std::optional<GridCell> DayCell(const ViewState& view, DayNumber day) {
  if (day < view.FirstShownDay) return std::nullopt;
  const int offset = day - view.FirstShownDay;
  if (offset >= (view.ColumnCount - 1) * kDaysPerColumn) return std::nullopt;
  return GridCell{offset / kDaysPerColumn + 1, offset % kDaysPerColumn + 1};
}

std::string DayCellText(DayNumber day, const CycleRecord& record, const DisplayOptions& options,
                        const DateTextFn& date_text) {
  return ComposeDayCellParts(day, record, options, date_text).Text();
}

// The conditions and their order mirror ComposeDayCellParts, so a change to one must be made in
// the other, or the words and the symbols of a cell will disagree.
std::string DayCellDescription(DayNumber day, const CycleRecord& record,
                               const DisplayOptions& options,
                               std::string_view first_prediction_window) {
  std::vector<std::string> words;
  if (record.IsMenstruationDay(day)) words.emplace_back(kFirstDayWords);
  if (options.ShowPredictedFirstDays && record.IsPredictedMenstruationDay(day)) {
    words.emplace_back(PredictionWords(Prediction::kMenstruation));
    // front() needs a list that is not empty, so this test must stay inside the branch for a
    // predicted first day.
    if (day == record.Predictions.front() && !first_prediction_window.empty())
      words.back() += " (" + std::string(first_prediction_window) + ")";
  }
  if (options.ShowFertileDays && IsPredictedFertileDay(record, day))
    words.emplace_back(PredictionWords(Prediction::kFertileDay));
  if (options.ShowPredictedOvulation && IsPredictedOvulationDay(record, day))
    words.emplace_back(PredictionWords(Prediction::kOvulation));
  std::string kinds;
  record.AppendOtherMarkKinds(kinds, day);
  for (const MarkKind kind : kinds) words.push_back(OtherMarkWords(kind));

  std::string text = SlovenianDateInWords(day);
  // A colon sets the first word off from the date and commas separate the rest; a day without
  // marks is the date alone.
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += i == 0 ? ": " : ", ";
    text += words[i];
  }
  return text;
}

std::vector<std::array<std::string, kGridRows>> DescribeGrid(
    const ViewState& view, const CycleRecord& record, const DisplayOptions& options,
    std::string_view first_prediction_window) {
  // The guard keeps a column count below 1 from becoming a huge unsigned size.
  std::vector<std::array<std::string, kGridRows>> columns(
      view.ColumnCount > 1 ? view.ColumnCount - 1 : 0);
  const CycleRecord shown = ShownPart(view, record);
  for (int column = 1; column < view.ColumnCount; ++column) {
    for (int row = 1; row <= kDaysPerColumn; ++row) {
      if (const auto day = CellDay(view, column, row))
        columns[column - 1][row] =
            DayCellDescription(*day, shown, options, first_prediction_window);
    }
  }
  return columns;
}

GridContent ComposeGrid(const ViewState& view, const CycleRecord& record,
                        const DisplayOptions& options, const DateTextFn& date_text) {
  GridContent grid;
  grid.Columns.resize(view.ColumnCount > 1 ? view.ColumnCount - 1 : 0);
  grid.Parts.resize(grid.Columns.size());
  const CycleRecord shown = ShownPart(view, record);
  for (int column = 1; column < view.ColumnCount; ++column) {
    auto& texts = grid.Columns[column - 1];
    const std::optional<DayNumber> monday = CellDay(view, column, 1);
    // When a column's first day is past the range, so are its other days; the column then keeps an
    // empty header and empty cells.
    if (!monday) continue;
    texts[0] = ColumnHeader(*monday);
    for (int row = 1; row <= kDaysPerColumn; ++row) {
      if (const auto day = CellDay(view, column, row)) {
        DayCellParts& parts = grid.Parts[column - 1][row];
        parts = ComposeDayCellParts(*day, shown, options, date_text);
        // The text is joined from the stored parts, so the two always match.
        texts[row] = parts.Text();
      }
    }
  }
  // The selected day may lie outside the view after a page move; the first data cell then becomes
  // current.
  grid.Current = DayCell(view, view.SelectedDay).value_or(GridCell{1, 1});
  return grid;
}

}  // namespace quindra
