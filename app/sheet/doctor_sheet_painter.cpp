#include "app/sheet/doctor_sheet_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/chart/cycle_chart_painter.h"
#include "app/shared/qt_text.h"

namespace quindra {
namespace {

constexpr int kWrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr int kCellFlags = Qt::AlignLeft | Qt::AlignVCenter;
constexpr double kBodyPoints = 9;
constexpr double kHeadingPoints = 11;
constexpr double kFooterPoints = 8;
// More first days than this go into two columns, while two columns hold them all: two years
// of cycles fit one page.
constexpr qsizetype kOneColumnRows = 10;
constexpr qsizetype kTwoColumnRows = 20;
// The chart's share of the page's height: a quarter of the sheet at least.
constexpr double kChartShare = 0.25;

// One piece of the sheet. A page never splits a block; a heading keeps the next one with it.
struct SheetBlock {
  double Height = 0;  // its space below included
  bool KeepWithNext = false;
  std::function<void(QPainter&, const QRectF&)> Paint;
};

class BlockMaker {
 public:
  BlockMaker(QPainter& painter, const QRectF& page) : painter_(painter), page_(page) {}

  QFont Font(double points, bool bold = false) const {
    QFont font = painter_.font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
  }
  QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, painter_.device()); }
  double Line(const QFont& font) const { return Metrics(font).lineSpacing(); }
  double Width() const { return page_.width(); }
  double PageHeight() const { return page_.height(); }

  double TextHeight(const QFont& font, const QString& text, double width) const {
    return std::max(Metrics(font).boundingRect(QRectF(0, 0, width, 1e9), kWrapFlags, text).height(),
                    Line(font));
  }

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

// A table row: cells at their x offsets; a cell's text stays on one line.
struct Cell {
  double X = 0;
  double Width = 0;
  QString Text;
  bool Bold = false;
};

SheetBlock RowBlock(const BlockMaker& make, std::vector<Cell> cells, double height) {
  const QFont plain = make.Font(kBodyPoints);
  const QFont bold = make.Font(kBodyPoints, true);
  return {height, false, [=](QPainter& painter, const QRectF& area) {
            for (const Cell& cell : cells) {
              painter.setFont(cell.Bold ? bold : plain);
              painter.drawText(QRectF(area.left() + cell.X, area.top(), cell.Width, height),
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
  for (const QStringList& row : rows) texts.append(row.value(column));
  return texts;
}

// The first days with their lengths in one or two column groups, and beside them the facts
// and the numbers of the cycles.
void AddCycleTable(const BlockMaker& make, const DoctorSheet& sheet,
                   std::vector<SheetBlock>& blocks) {
  const QFontMetricsF plain = make.Metrics(make.Font(kBodyPoints));
  const QFontMetricsF bold = make.Metrics(make.Font(kBodyPoints, true));
  const double pad = plain.horizontalAdvance(QStringLiteral("  "));
  const QStringList header = {QStringLiteral("Št."), QStringLiteral("Prvi dan"),
                              QStringLiteral("Dolžina")};
  std::vector<double> widths;
  for (int c = 0; c < 3; ++c) {
    widths.push_back(
        std::max(bold.horizontalAdvance(header[c]), WidestText(plain, Column(sheet.Cycles, c))) +
        pad);
  }
  const double group_width = widths[0] + widths[1] + widths[2] + pad;
  QList<QStringList> side = sheet.Facts;
  side.append(sheet.Numbers);
  const double label_width = WidestText(plain, Column(side, 0)) + pad;
  const double side_width = label_width + WidestText(bold, Column(side, 1));
  const qsizetype count = sheet.Cycles.size();
  const int groups = count > kOneColumnRows && count <= 2 * kTwoColumnRows &&
                             2 * group_width + side_width <= make.Width()
                         ? 2
                         : 1;
  const qsizetype per_group = (count + groups - 1) / groups;
  const double side_x = std::min(groups * group_width + pad, make.Width() - side_width);
  const double row_height = make.Line(make.Font(kBodyPoints)) * 1.05;

  std::vector<Cell> heads;
  for (int g = 0; g < groups; ++g) {
    double x = g * group_width;
    for (int c = 0; c < 3; ++c) {
      heads.push_back({x, widths[c], header[c], true});
      x += widths[c];
    }
  }
  SheetBlock head = RowBlock(make, heads, row_height);
  head.KeepWithNext = true;
  blocks.push_back(head);
  for (qsizetype r = 0; r < std::max(per_group, side.size()); ++r) {
    std::vector<Cell> cells;
    for (int g = 0; g < groups; ++g) {
      const qsizetype i = g * per_group + r;
      if (r >= per_group || i >= count) continue;
      double x = g * group_width;
      for (int c = 0; c < 3; ++c) {
        cells.push_back({x, widths[c], sheet.Cycles[i].value(c)});
        x += widths[c];
      }
    }
    if (r < side.size()) {
      cells.push_back({side_x, label_width, side[r].value(0)});
      cells.push_back(
          {side_x + label_width, make.Width() - side_x - label_width, side[r].value(1), true});
    }
    blocks.push_back(RowBlock(make, cells, row_height));
  }
  blocks.back().Height += row_height * 0.6;
}

// Label and value, the value wrapping in the room the longest label leaves.
void AddFactRows(const BlockMaker& make, const QList<QStringList>& rows,
                 std::vector<SheetBlock>& blocks) {
  const QFont plain = make.Font(kBodyPoints);
  const QFont bold = make.Font(kBodyPoints, true);
  const double label_width =
      WidestText(make.Metrics(plain), Column(rows, 0)) + make.Line(plain) * 1.5;
  const double value_width = make.Width() - label_width;
  for (const QStringList& row : rows) {
    const QString label = row.value(0);
    const QString value = row.value(1);
    const double height = make.TextHeight(bold, value, value_width) * 1.1;
    blocks.push_back({height, false, [=](QPainter& painter, const QRectF& area) {
                        painter.setFont(plain);
                        painter.drawText(QRectF(area.left(), area.top(), label_width, height),
                                         kWrapFlags, label);
                        painter.setFont(bold);
                        painter.drawText(
                            QRectF(area.left() + label_width, area.top(), value_width, height),
                            kWrapFlags, value);
                      }});
  }
  blocks.back().Height += make.Line(plain) * 0.6;
}

void AddChart(const BlockMaker& make, const CycleChartData& chart,
              std::vector<SheetBlock>& blocks) {
  blocks.push_back(make.Heading(QStringLiteral("Graf ciklusov")));
  const double height = make.PageHeight() * kChartShare;
  const QFont font = make.Font(8);
  blocks.push_back({height + make.Line(font), false,
                    [font, height, &chart](QPainter& painter, const QRectF& area) {
                      painter.setFont(font);
                      PaintCycleChart(painter,
                                      QRectF(area.left(), area.top(), area.width(), height), chart);
                    }});
}

// The largest point size at which every cell text fits its column.
double GridPoints(const BlockMaker& make, const DoctorSheet& sheet, double cell_width) {
  for (double points = 9; points > 4; points -= 0.5) {
    const QFontMetricsF metrics = make.Metrics(make.Font(points));
    bool fits = true;
    for (const auto& column : sheet.Grid.Columns) {
      for (const std::string& text : column)
        fits = fits && metrics.horizontalAdvance(FromUtf8(text)) <= cell_width * 0.92;
    }
    if (fits) return points;
  }
  return 4;
}

void PaintGrid(QPainter& painter, const QRectF& area, const DoctorSheet& sheet,
               double weekday_width, double row_height) {
  const int data_columns = static_cast<int>(sheet.Grid.Columns.size());
  const double cell_width = (area.width() - weekday_width) / std::max(data_columns, 1);
  const double pad = cell_width * 0.03;
  for (int row = 0; row < kGridRows; ++row) {
    const double y = area.top() + row * row_height;
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), y, weekday_width, row_height), kCellFlags,
                     FromUtf8(sheet.Weekdays[row]));
    for (int column = 1; column <= data_columns; ++column) {
      const QRectF cell(area.left() + weekday_width + (column - 1) * cell_width, y, cell_width,
                        row_height);
      if (sheet.Grid.Current == GridCell{column, row})
        painter.fillRect(cell, QColor(225, 225, 225));
      painter.setPen(QPen(Qt::gray, 0));
      painter.drawRect(cell);
      painter.setPen(Qt::black);
      painter.drawText(cell.adjusted(pad, 0, -pad, 0), kCellFlags,
                       FromUtf8(sheet.Grid.Text(column, row)));
    }
  }
}

// The calendar and its legend are one block, so the legend never leaves its calendar.
void AddCalendar(const BlockMaker& make, const DoctorSheet& sheet,
                 std::vector<SheetBlock>& blocks) {
  blocks.push_back(make.Heading(sheet.GridCaption));
  const double weekday_width = make.Width() * 0.06;
  const double cell_width =
      (make.Width() - weekday_width) / std::max<double>(sheet.Grid.Columns.size(), 1);
  const QFont grid_font = make.Font(GridPoints(make, sheet, cell_width));
  const double row_height = make.Line(grid_font) * 1.15;
  const double grid_height = row_height * kGridRows;
  const QFont legend_font = make.Font(8.5);
  const QString legend =
      QStringLiteral("Oznake: ") + sheet.Legend.join(QStringLiteral("\u00A0·  "));
  const double legend_top = grid_height + make.Line(legend_font) * 0.5;
  const double legend_height = make.TextHeight(legend_font, legend, make.Width());
  blocks.push_back(
      {legend_top + legend_height, false, [=, &sheet](QPainter& painter, const QRectF& area) {
         painter.setFont(grid_font);
         PaintGrid(painter, QRectF(area.left(), area.top(), area.width(), grid_height), sheet,
                   weekday_width, row_height);
         painter.setFont(legend_font);
         painter.drawText(QRectF(area.left(), area.top() + legend_top, area.width(), legend_height),
                          kWrapFlags, legend);
       }});
}

std::vector<SheetBlock> SheetBlocks(const BlockMaker& make, const DoctorSheet& sheet) {
  std::vector<SheetBlock> blocks;
  blocks.push_back(make.Text(sheet.Title, 14, true, 0.1));
  blocks.push_back(make.Text(sheet.Subtitle, 10, false, 0.8));
  if (sheet.Cycles.isEmpty()) {
    blocks.push_back(make.Text(QStringLiteral("V koledarju ni zabeleženega prvega dneva "
                                              "menstruacije."),
                               kBodyPoints, false, 0.8));
  } else {
    blocks.push_back(make.Heading(QStringLiteral("Prvi dnevi menstruacije in dolžine ciklusov")));
    AddCycleTable(make, sheet, blocks);
  }
  if (!sheet.Pregnancy.isEmpty()) {
    blocks.push_back(make.Heading(QStringLiteral("Ob morebitni nosečnosti")));
    AddFactRows(make, sheet.Pregnancy, blocks);
  }
  if (!sheet.Chart.IsEmpty()) AddChart(make, sheet.Chart, blocks);
  AddCalendar(make, sheet, blocks);
  return blocks;
}

// The page of each block: a block that does not fit the rest of a page starts the next one,
// and so does a heading whose next block does not fit with it.
std::vector<int> Paginate(const std::vector<SheetBlock>& blocks, double page_height) {
  std::vector<int> pages;
  int page = 0;
  double y = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    double needed = blocks[i].Height;
    for (std::size_t j = i; j + 1 < blocks.size() && blocks[j].KeepWithNext; ++j)
      needed += blocks[j + 1].Height;
    if (y > 0 && y + needed > page_height) {
      ++page;
      y = 0;
    }
    pages.push_back(page);
    y += blocks[i].Height;
  }
  return pages;
}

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
  painter.save();
  const BlockMaker make(painter, page);
  const QFont footer_font = make.Font(kFooterPoints);
  const double footer_height = make.Line(footer_font) * 1.6;
  const QRectF content(page.left(), page.top(), page.width(), page.height() - footer_height);
  const std::vector<SheetBlock> blocks = SheetBlocks(BlockMaker(painter, content), sheet);
  const std::vector<int> placed = Paginate(blocks, content.height());
  const int pages = placed.empty() ? 1 : placed.back() + 1;
  int page_painted = 0;
  double y = content.top();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (placed[i] != page_painted) {
      PaintFooter(painter, QRectF(page.left(), content.bottom(), page.width(), footer_height),
                  footer_font, sheet.CalendarName, page_painted + 1, pages);
      if (!new_page || !new_page()) break;
      page_painted = placed[i];
      y = content.top();
    }
    painter.save();
    painter.setPen(Qt::black);
    blocks[i].Paint(painter, QRectF(content.left(), y, content.width(), blocks[i].Height));
    painter.restore();
    y += blocks[i].Height;
  }
  if (page_painted == pages - 1) {
    PaintFooter(painter, QRectF(page.left(), content.bottom(), page.width(), footer_height),
                footer_font, sheet.CalendarName, pages, pages);
  }
  painter.restore();
  return page_painted + 1;
}

}  // namespace quindra
