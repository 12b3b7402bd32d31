/*
 * Lays out the doctor's sheet as a list of blocks and paints them page by page. The Add functions
 * measure their part with the fonts of the target device and append blocks, each with a height and
 * a closure that paints it later; Paginate then gives each block a page and a top. The table of
 * cycles comes last, because it is cut to the room the other blocks leave. PaintDoctorSheet walks
 * the placed blocks, closes a page with its footer and asks for the next. Some closures refer to
 * the sheet, so it must outlive the blocks.
 */
#include "app/sheet/doctor_sheet_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/chart/cycle_chart_painter.h"
#include "app/shared/qt_text.h"
#include "app/sheet/column_flow.h"

namespace quindra {
namespace {

constexpr int kWrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr int kCellFlags = Qt::AlignLeft | Qt::AlignVCenter;
constexpr double kBodyPoints = 9;
constexpr double kHeadingPoints = 11;
constexpr double kFooterPoints = 8;
// A calendar of few fortnights keeps the cell width of eight.
constexpr int kNarrowestGridColumns = 8;
// The chart's share of the page's height: a quarter of the sheet at least.
constexpr double kChartShare = 0.25;

// One piece of the sheet. A page never splits a block; a heading keeps the next one with it.
struct SheetBlock {
  double Height = 0;  // its space below included
  // Blocks with this flag form a chain with their successors, up to and including the first block
  // without it.
  bool KeepWithNext = false;
  // Gets the block's area, as wide as the content and as high as Height, the space below included.
  std::function<void(QPainter&, const QRectF&)> Paint;
  // Has no effect on a block that already stands at the top of a page, so it adds no blank page.
  bool StartsPage = false;
};

// Measures and makes text blocks for one page rectangle. It keeps a reference to the painter,
// which must stay active while the maker is used.
class BlockMaker {
 public:
  BlockMaker(QPainter& painter, const QRectF& page) : painter_(painter), page_(page) {}

  // Starts from the painter's current font, so the family is the caller's and only size and weight
  // are set here.
  QFont Font(double points, bool bold = false) const {
    QFont font = painter_.font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
  }
  // The device gives the resolution. Metrics for the screen would not match the heights and widths
  // on a 300 dpi page.
  QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, painter_.device()); }
  double Line(const QFont& font) const { return Metrics(font).lineSpacing(); }
  double Width() const { return page_.width(); }
  double PageHeight() const { return page_.height(); }

  double TextHeight(const QFont& font, const QString& text, double width) const {
    // The huge height leaves only the width to limit the wrapping. Empty text still counts as one
    // line, so a row with an empty value does not collapse.
    return std::max(Metrics(font).boundingRect(QRectF(0, 0, width, 1e9), kWrapFlags, text).height(),
                    Line(font));
  }

  // space_after_lines is measured in lines of this text's own font. A text that wraps to two lines
  // with 0.8 after it takes about 2.8 lines, of which the closure paints into the first two.
  SheetBlock Text(const QString& text, double points, bool bold, double space_after_lines,
                  bool keep_with_next = false) const {
    const QFont font = Font(points, bold);
    const double height = TextHeight(font, text, Width());
    return {height + Line(font) * space_after_lines, keep_with_next,
            [font, text, height](QPainter& painter, const QRectF& area) {
              painter.setFont(font);
              painter.drawText(QRectF(area.left(), area.top(), area.width(), height), kWrapFlags,
                               text);
            }};
  }
  SheetBlock Heading(const QString& text) const {
    return Text(text, kHeadingPoints, true, 0.25, true);
  }

 private:
  QPainter& painter_;
  QRectF page_;
};

// A table cell at its x offset and row; its text stays on one line.
struct Cell {
  double X = 0;
  double Width = 0;
  QString Text;
  bool Bold = false;
  int Row = 0;
};

// Rows of cells as one block, which a page does not split.
SheetBlock RowsBlock(const BlockMaker& make, std::vector<Cell> cells, double row_height, int rows) {
  const QFont plain = make.Font(kBodyPoints);
  const QFont bold = make.Font(kBodyPoints, true);
  // Captures the cells and fonts by value, since the block is painted long after this function has
  // returned. Rows count from 0 at the top of the block.
  return {row_height * rows, false, [=](QPainter& painter, const QRectF& area) {
            for (const Cell& cell : cells) {
              painter.setFont(cell.Bold ? bold : plain);
              painter.drawText(QRectF(area.left() + cell.X, area.top() + cell.Row * row_height,
                                      cell.Width, row_height),
                               kCellFlags, cell.Text);
            }
          }};
}

double WidestText(const QFontMetricsF& metrics, const QStringList& texts) {
  double widest = 0;
  for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
  return widest;
}

QStringList Column(const QList<QStringList>& rows, qsizetype column) {
  QStringList texts;
  // value() gives an empty string where a row is too short, so rows of different lengths can be
  // measured together.
  for (const QStringList& row : rows) texts.append(row.value(column));
  return texts;
}

// A piece laid out for a given width: its height and how to paint it from a top left corner.
struct Piece {
  double Width = 0;
  double Height = 0;
  std::function<void(QPainter&, const QPointF&)> Paint;
};

// Label and value, the value wrapping in the room the longest label leaves; a row of one text
// is a line of its own across the width.
Piece FactPiece(const BlockMaker& make, const QList<QStringList>& rows, double width) {
  const QFont plain = make.Font(kBodyPoints);
  const QFont bold = make.Font(kBodyPoints, true);
  // Only rows with a label and a value set the label's width. A long line of its own would
  // otherwise push the values far to the right.
  QList<QStringList> pairs;
  for (const QStringList& row : rows)
    if (row.size() > 1) pairs.append(row);
  // The extra one and a half lines are the gap between the longest label and the values.
  const double label_width =
      WidestText(make.Metrics(plain), Column(pairs, 0)) + make.Line(plain) * 1.5;
  struct Line {
    double Top, ValueX, Height;
    QString Label, Value;
  };
  std::vector<Line> lines;
  double top = 0;
  for (const QStringList& row : rows) {
    const bool whole = row.size() < 2;
    const double value_x = whole ? 0 : label_width;
    const QString value = row.value(whole ? 0 : 1);
    // Measured in bold because the value is painted bold; a plain measurement could miss a wrapped
    // line. The label has room on one line, so the value alone sets the height, with a tenth added
    // as spacing.
    const double height = make.TextHeight(bold, value, width - value_x) * 1.1;
    lines.push_back({top, value_x, height, whole ? QString() : row.value(0), value});
    top += height;
  }
  // After the loop, top is the sum of the row heights and so the height of the piece.
  return {width, top, [=](QPainter& painter, const QPointF& at) {
            for (const Line& line : lines) {
              painter.setFont(plain);
              painter.drawText(QRectF(at.x(), at.y() + line.Top, label_width, line.Height),
                               kWrapFlags, line.Label);
              painter.setFont(bold);
              painter.drawText(
                  QRectF(at.x() + line.ValueX, at.y() + line.Top, width - line.ValueX, line.Height),
                  kWrapFlags, line.Value);
            }
          }};
}

// The numbers of the last year beside those of all cycles, each column under its head.
Piece NumberPiece(const BlockMaker& make, const DoctorSheet& sheet) {
  // The empty piece has zero width and no Paint, which AddFactsAndNumbers tests for.
  if (sheet.Numbers.isEmpty()) return {};
  const QFont plain = make.Font(kBodyPoints);
  const QFont bold = make.Font(kBodyPoints, true);
  const QFontMetricsF plain_metrics = make.Metrics(plain);
  const QFontMetricsF bold_metrics = make.Metrics(bold);
  const double pad = plain_metrics.horizontalAdvance(QStringLiteral("   "));
  std::vector<double> xs;
  double width = 0;
  for (qsizetype c = 0; c < sheet.NumberHeads.size(); ++c) {
    xs.push_back(width);
    // The labels are plain and the values bold, as in the painting below. The two choices must
    // stay alike, or a column could be too narrow for its text.
    const QFontMetricsF& values = c == 0 ? plain_metrics : bold_metrics;
    // A column is as wide as the wider of its head and its widest value, plus a pad of three
    // spaces, which the last column has too.
    width += std::max(bold_metrics.horizontalAdvance(sheet.NumberHeads[c]),
                      WidestText(values, Column(sheet.Numbers, c))) +
             pad;
  }
  const double row_height = make.Line(plain) * 1.05;
  // The heads become row 0, so six rows of numbers make a piece seven rows high.
  QList<QStringList> rows = {sheet.NumberHeads};
  rows.append(sheet.Numbers);
  return {width, row_height * static_cast<double>(rows.size()),
          [=](QPainter& painter, const QPointF& at) {
            for (qsizetype r = 0; r < rows.size(); ++r) {
              for (qsizetype c = 0; c < rows[r].size() && c < qsizetype(xs.size()); ++c) {
                painter.setFont(r == 0 || c > 0 ? bold : plain);
                // The rectangle reaches to the right edge of the piece rather than of the column;
                // the measured widths keep the texts apart.
                painter.drawText(
                    QRectF(at.x() + xs[c], at.y() + r * row_height, width - xs[c], row_height),
                    kCellFlags, rows[r][c]);
              }
            }
          }};
}

// Turns a piece into a block with six tenths of a line below it. The closure takes a copy, so the
// caller's piece may go out of scope.
void AddPiece(const BlockMaker& make, const Piece& piece, std::vector<SheetBlock>& blocks) {
  const double space = make.Line(make.Font(kBodyPoints)) * 0.6;
  blocks.push_back({piece.Height + space, false, [piece](QPainter& painter, const QRectF& area) {
                      piece.Paint(painter, area.topLeft());
                    }});
}

// The facts of the day on the left, the numbers on the right, side by side.
void AddFactsAndNumbers(const BlockMaker& make, const DoctorSheet& sheet,
                        std::vector<SheetBlock>& blocks) {
  if (sheet.Facts.isEmpty() && sheet.Numbers.isEmpty()) return;
  const Piece numbers = NumberPiece(make, sheet);
  // Without numbers there is no gap either, and the facts get the full width.
  const double gap = numbers.Width > 0 ? make.Line(make.Font(kBodyPoints)) * 2 : 0;
  // The numbers are measured first and take the width they need; the facts wrap in the rest. This
  // order puts the right edge of the numbers at the right edge of the content.
  const Piece facts = FactPiece(make, sheet.Facts, make.Width() - numbers.Width - gap);
  // The two stand side by side, so the higher one sets the height of the block.
  Piece both{make.Width(), std::max(facts.Height, numbers.Height),
             [=](QPainter& painter, const QPointF& at) {
               facts.Paint(painter, at);
               if (numbers.Paint) numbers.Paint(painter, at + QPointF(facts.Width + gap, 0));
             }};
  AddPiece(make, both, blocks);
}

// The chart keeps its quarter of the page; the track record, when there is one, takes its
// last line, so that two years of cycles still fit one page.
void AddChart(const BlockMaker& make, const DoctorSheet& sheet, std::vector<SheetBlock>& blocks) {
  blocks.push_back(make.Heading(QStringLiteral("Graf ciklusov")));
  // The page height here is that of the content without the footer, as PaintDoctorSheet passes it
  // to the blocks.
  const double height = make.PageHeight() * kChartShare;
  const QFont font = make.Font(8);
  // The line for the track record is taken from the chart's height and not added to it, so the
  // block is equally high with and without it.
  const double record_height = sheet.TrackRecord.isEmpty() ? 0 : make.Line(font) * 1.3;
  // Shortened with an ellipsis to one line, since no room is reserved for a second.
  const QString record = make.Metrics(font).elidedText(sheet.TrackRecord, Qt::ElideRight,
                                                       make.Width());
  // One line of space follows the chart. The chart's data is held by reference and must outlive
  // the block.
  blocks.push_back({height + make.Line(font), false,
                    [font, height, record_height, record, &chart = sheet.Chart](
                        QPainter& painter, const QRectF& area) {
                      painter.setFont(font);
                      const double chart_height = height - record_height;
                      PaintCycleChart(
                          painter, QRectF(area.left(), area.top(), area.width(), chart_height),
                          chart);
                      // Set again, so that the record's font does not depend on what painting the
                      // chart left behind.
                      painter.setFont(font);
                      painter.drawText(QRectF(area.left(), area.top() + chart_height,
                                              area.width(), record_height),
                                       Qt::AlignLeft | Qt::AlignBottom, record);
                    }});
}

// The largest point size at which every cell text fits its column, recorded marks in bold.
double GridPoints(const BlockMaker& make, const DoctorSheet& sheet, double cell_width) {
  // Tries 9, 8.5 and so on down to 4.5 points and takes the first size that fits; 4 is the floor
  // and is returned without a test. A text may fill 92 % of its cell: in a cell 100 wide it has
  // 92, while PaintGrid leaves 94 between its pads.
  for (double points = 9; points > 4; points -= 0.5) {
    const QFontMetricsF metrics = make.Metrics(make.Font(points, true));
    bool fits = true;
    for (const auto& column : sheet.Grid.Columns) {
      for (const std::string& text : column)
        fits = fits && metrics.horizontalAdvance(FromUtf8(text)) <= cell_width * 0.92;
    }
    if (fits) return points;
  }
  return 4;
}

// A day cell in its parts, what was recorded in bold; a header in one piece.
void PaintCellText(QPainter& painter, const QRectF& area, const std::string& text,
                   const DayCellParts& parts) {
  // Parts that do not add up to the shown text, as in a header, cannot be painted one by one
  // without changing it, so the text is drawn whole.
  if (parts.Text() != text) {
    painter.drawText(area, kCellFlags, FromUtf8(text));
    return;
  }
  QFont plain = painter.font();
  plain.setBold(false);
  QFont bold = plain;
  bold.setBold(true);
  // The runs must keep this order, since they are drawn from left to right to form the cell's
  // text.
  const std::pair<const std::string&, const QFont&> runs[] = {{parts.Date, plain},
                                                              {parts.FirstDay, bold},
                                                              {parts.Predictions, plain},
                                                              {parts.OtherMarks, bold}};
  double x = area.left();
  for (const auto& [run, font] : runs) {
    if (run.empty()) continue;
    const QString run_text = FromUtf8(run);
    painter.setFont(font);
    painter.drawText(QRectF(x, area.top(), area.right() - x, area.height()), kCellFlags, run_text);
    // The next run starts where this one ends, measured in the font just used. Bold and plain
    // widths differ, so one common font would leave gaps or overlaps.
    x += QFontMetricsF(font, painter.device()).horizontalAdvance(run_text);
  }
  // Headers and weekdays are drawn in whatever font is current. Left in bold, the painter would
  // set the next weekday in bold after a cell that ends with a recorded mark.
  painter.setFont(plain);
}

void PaintGrid(QPainter& painter, const QRectF& area, const DoctorSheet& sheet,
               double weekday_width, double cell_width, double row_height) {
  const int data_columns = static_cast<int>(sheet.Grid.Columns.size());
  const double pad = cell_width * 0.03;
  for (int row = 0; row < kGridRows; ++row) {
    const double y = area.top() + row * row_height;
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), y, weekday_width, row_height), kCellFlags,
                     FromUtf8(sheet.Weekdays[row]));
    // Columns count from 1, as column 0 of the grid's numbering is the weekdays. Parts has no such
    // column, hence the column - 1 when it is read.
    for (int column = 1; column <= data_columns; ++column) {
      const QRectF cell(area.left() + weekday_width + (column - 1) * cell_width, y, cell_width,
                        row_height);
      // Filled before the border and the text, which would otherwise be covered. Without a today
      // cell the comparison is false for each cell.
      if (sheet.TodayCell == GridCell{column, row}) painter.fillRect(cell, QColor(225, 225, 225));
      // A pen of width 0 is one device pixel wide whatever the scale.
      painter.setPen(QPen(Qt::gray, 0));
      painter.drawRect(cell);
      painter.setPen(Qt::black);
      PaintCellText(painter, cell.adjusted(pad, 0, -pad, 0), sheet.Grid.Text(column, row),
                    sheet.Grid.Parts[column - 1][row]);
    }
  }
}

// The calendar and its legend are one block, so the legend never leaves its calendar.
void AddCalendar(const BlockMaker& make, const DoctorSheet& sheet,
                 std::vector<SheetBlock>& blocks) {
  blocks.push_back(make.Heading(sheet.GridCaption));
  const double weekday_width = make.Width() * 0.06;
  // Five fortnights are set in cells for eight: each takes 94 % / 8 = 11.75 % of the width, and
  // the rest of the line stays empty. Ten fortnights get 9.4 % each.
  const int columns = std::max(static_cast<int>(sheet.Grid.Columns.size()), kNarrowestGridColumns);
  const double cell_width = (make.Width() - weekday_width) / columns;
  // The order matters: the number of columns gives the cell width, that gives the font size, and
  // the font gives the row height.
  const QFont grid_font = make.Font(GridPoints(make, sheet, cell_width));
  const double row_height = make.Line(grid_font) * 1.1;
  const double grid_height = row_height * kGridRows;
  const QFont legend_font = make.Font(8.5);
  // The no-break space holds the dot to the entry before it, so a line breaks after the dot and
  // not before it.
  const QString legend =
      QStringLiteral("Oznake: ") + sheet.Legend.join(QStringLiteral("\u00A0·  "));
  const double legend_top = grid_height + make.Line(legend_font) * 0.5;
  const double legend_height = make.TextHeight(legend_font, legend, make.Width());
  // The height covers the grid, half a line, the wrapped legend and a little space below. The
  // closure reads the grid from the sheet by reference.
  blocks.push_back({legend_top + legend_height + make.Line(legend_font) * 0.6, false,
                    [=, &sheet](QPainter& painter, const QRectF& area) {
                      painter.setFont(grid_font);
                      PaintGrid(painter, QRectF(area.left(), area.top(), area.width(), grid_height),
                                sheet, weekday_width, cell_width, row_height);
                      painter.setFont(legend_font);
                      painter.drawText(
                          QRectF(area.left(), area.top() + legend_top, area.width(), legend_height),
                          kWrapFlags, legend);
                    }});
}

// Where each block goes: a block that does not fit the rest of a page starts the next one, and
// so does a heading whose next block does not fit with it, and a block that asks to.
struct Placement {
  int Page = 0;
  double Top = 0;  // from the top of the page's content
};

// Fills pages from top to bottom in the order of the blocks. With a page of 1000 and y at 850, a
// heading of 50 followed by a block of 200 needs 1100, so both go to the next page.
std::vector<Placement> Paginate(const std::vector<SheetBlock>& blocks, double page_height) {
  std::vector<Placement> placed;
  int page = 0;
  double y = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    double needed = blocks[i].Height;
    // Adds the successors a block must stay with, to the end of the chain. Only the test for room
    // uses this sum; y grows by the block's own height.
    for (std::size_t j = i; j + 1 < blocks.size() && blocks[j].KeepWithNext; ++j)
      needed += blocks[j + 1].Height;
    // The test y > 0 keeps a block higher than a page at the top of the page it is on. Without it,
    // such a block as the first would leave a blank page before it.
    if (y > 0 && (blocks[i].StartsPage || y + needed > page_height)) {
      ++page;
      y = 0;
    }
    placed.push_back({page, y});
    y += blocks[i].Height;
  }
  return placed;
}

// One page of the table: each group of columns under its heads.
std::vector<Cell> PageCells(const PageColumns& page, const QList<QStringList>& rows,
                            const QStringList& header, const std::vector<double>& widths,
                            double group_width) {
  std::vector<Cell> cells;
  for (std::size_t g = 0; g < page.size(); ++g) {
    // Groups stand at equal distances; group_width already contains the gap to the next one.
    double x = static_cast<double>(g) * group_width;
    for (qsizetype c = 0; c < header.size(); ++c) {
      // A head takes the default row 0, and the slice's rows follow from row 1. First is the
      // slice's offset into the rows of the whole table.
      cells.push_back({x, widths[c], header[c], true});
      for (int r = 0; r < page[g].Count; ++r)
        cells.push_back({x, widths[c], rows[page[g].First + r].value(c), false, r + 1});
      x += widths[c];
    }
  }
  return cells;
}

// The first days with their lengths, poured into as many columns as the width holds, page
// after page, the heading and the column heads on every page.
void AddCycleTable(const BlockMaker& make, const DoctorSheet& sheet, double used_on_page,
                   std::vector<SheetBlock>& blocks) {
  if (sheet.Cycles.isEmpty()) return;
  const QFontMetricsF plain = make.Metrics(make.Font(kBodyPoints));
  const QFontMetricsF bold = make.Metrics(make.Font(kBodyPoints, true));
  const double pad = plain.horizontalAdvance(QStringLiteral("  "));
  const QStringList header = {QStringLiteral("Št."), QStringLiteral("Prvi dan"),
                              QStringLiteral("Dolžina")};
  // A pad after the number and the date, two between groups.
  std::vector<double> widths;
  for (int c = 0; c < 3; ++c) {
    // The heads are measured in bold and the rows in plain, as RowsBlock paints them.
    widths.push_back(
        std::max(bold.horizontalAdvance(header[c]), WidestText(plain, Column(sheet.Cycles, c))) +
        (c < 2 ? pad : 0));
  }
  const double group_width = widths[0] + widths[1] + widths[2] + pad * 2;
  // The last group needs no gap after it, so one gap is added to the width before dividing. With
  // groups of 200, of which 20 is gap, a width of 980 holds (980 + 20) / 200 = 5 groups and not 4.
  // One group is used even if it is too wide.
  const int groups = std::max(1, static_cast<int>((make.Width() + pad * 2) / group_width));
  const double row_height = make.Line(make.Font(kBodyPoints)) * 1.05;
  const SheetBlock first_heading = make.Heading(sheet.CyclesHeading);
  // The room a page needs besides its rows: the heading, one row for the column heads and the 0.6
  // row of space added below the block.
  const double frame = first_heading.Height + row_height * 1.6;
  const auto rows_in = [&](double height) {
    // With a row height of 20, a heading of 28 gives a frame of 60, and a height of 1000 holds 940
    // / 20 = 47 rows. Where less than the frame is left, the result is negative.
    return static_cast<int>(std::floor((height - frame) / row_height));
  };
  // The first page offers what the earlier blocks leave, later pages their full height.
  const std::vector<PageColumns> pages =
      FlowIntoColumns(static_cast<int>(sheet.Cycles.size()), groups,
                      rows_in(make.PageHeight() - used_on_page), rows_in(make.PageHeight()));
  bool new_page = false;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // A page without columns adds no block, but the next one must then start a page of its own.
    if (pages[p].empty()) {
      new_page = true;
      continue;
    }
    SheetBlock heading = make.Heading(
        p == 0 ? sheet.CyclesHeading : sheet.CyclesHeading + QStringLiteral(" (nadaljevanje)"));
    // The table was cut for whole pages, so the break is asked for outright instead of being left
    // to Paginate's sum of heights.
    heading.StartsPage = new_page;
    blocks.push_back(heading);
    // The groups stand side by side, so the one with the most rows sets the height, with one row
    // more for the heads.
    int tallest = 0;
    for (const ColumnSlice& slice : pages[p]) tallest = std::max(tallest, slice.Count);
    blocks.push_back(RowsBlock(make, PageCells(pages[p], sheet.Cycles, header, widths, group_width),
                               row_height, tallest + 1));
    // Must agree with the 1.6 rows in frame. More space here would make a full page too high for
    // its heading and rows together.
    blocks.back().Height += row_height * 0.6;
    new_page = true;
  }
}

std::vector<SheetBlock> SheetBlocks(const BlockMaker& make, const DoctorSheet& sheet) {
  std::vector<SheetBlock> blocks;
  blocks.push_back(make.Text(sheet.Title, 14, true, 0.1));
  blocks.push_back(make.Text(sheet.Subtitle, 10, false, 0.8));
  // This sentence stands in for the facts and the table, which are both left out without a first
  // day; the calendar is still added.
  if (sheet.Cycles.isEmpty()) {
    blocks.push_back(make.Text(QStringLiteral("V koledarju ni zabeleženega prvega dneva "
                                              "menstruacije."),
                               kBodyPoints, false, 0.8));
  }
  AddFactsAndNumbers(make, sheet, blocks);
  if (!sheet.Pregnancy.isEmpty()) {
    blocks.push_back(make.Heading(QStringLiteral("Ob morebitni nosečnosti")));
    AddPiece(make, FactPiece(make, sheet.Pregnancy, make.Width()), blocks);
  }
  AddCalendar(make, sheet, blocks);
  if (!sheet.Chart.IsEmpty()) AddChart(make, sheet, blocks);
  // A first pass over the blocks so far, made to learn how full their last page is. It holds for
  // the final pass too, because the last block here is not kept with its successor and so
  // appending the table moves none of them.
  const std::vector<Placement> placed = Paginate(blocks, make.PageHeight());
  // The title is there in any case, so back() is valid. The sum is where the table can begin on
  // that page.
  const double used = placed.back().Top + blocks.back().Height;
  AddCycleTable(make, sheet, used, blocks);
  return blocks;
}

// The rule runs along the top of the area and both texts stand on its bottom edge, one at each
// side. page counts from 1.
void PaintFooter(QPainter& painter, const QRectF& area, const QFont& font, const QString& name,
                 int page, int pages) {
  painter.setFont(font);
  painter.setPen(QPen(Qt::gray, 0));
  painter.drawLine(area.topLeft(), area.topRight());
  painter.setPen(Qt::black);
  painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("Quindra · Koledar: %1").arg(name));
  painter.drawText(area, Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("Stran %1 od %2").arg(page).arg(pages));
}

}  // namespace

int PaintDoctorSheet(QPainter& painter, const QRectF& page, const DoctorSheet& sheet,
                     const NewPageFn& new_page) {
  // Paired with the restore at the end, so the caller's font and pen survive the painting.
  painter.save();
  // Needed before the content's height is known: the footer's font gives the height that is taken
  // from the page. The blocks are made by a second maker with the smaller rectangle.
  const BlockMaker make(painter, page);
  const QFont footer_font = make.Font(kFooterPoints);
  const double footer_height = make.Line(footer_font) * 1.6;
  const QRectF content(page.left(), page.top(), page.width(), page.height() - footer_height);
  const std::vector<SheetBlock> blocks = SheetBlocks(BlockMaker(painter, content), sheet);
  // The final pass, now with the table. It must use the same content height as SheetBlocks did, or
  // the table's rows would no longer match the room.
  const std::vector<Placement> placed = Paginate(blocks, content.height());
  // Pages do not decrease along the list, so the last block tells how many there are. The number
  // is needed before painting, since the first footer already names it.
  const int pages = placed.empty() ? 1 : placed.back().Page + 1;
  int page_painted = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // The page number rises by at most one from block to block, so a single new page is enough.
    // The footer goes first, while the finished page is still the current one.
    if (placed[i].Page != page_painted) {
      PaintFooter(painter, QRectF(page.left(), content.bottom(), page.width(), footer_height),
                  footer_font, sheet.CalendarName, page_painted + 1, pages);
      // Without a function for new pages, or when it fails, painting stops with the pages done so
      // far.
      if (!new_page || !new_page()) break;
      page_painted = placed[i].Page;
    }
    // Keeps the font and pen one block sets from reaching the next.
    painter.save();
    painter.setPen(Qt::black);
    blocks[i].Paint(painter, QRectF(content.left(), content.top() + placed[i].Top, content.width(),
                                    blocks[i].Height));
    painter.restore();
  }
  // Closes the last page, which no following block does. After an early stop the page reached
  // already has its footer, and the condition is false.
  if (page_painted == pages - 1) {
    PaintFooter(painter, QRectF(page.left(), content.bottom(), page.width(), footer_height),
                footer_font, sheet.CalendarName, pages, pages);
  }
  painter.restore();
  // The number of pages painted, which is less than pages after an early stop.
  return page_painted + 1;
}

}  // namespace quindra
