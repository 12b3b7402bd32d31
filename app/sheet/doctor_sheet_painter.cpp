#include "app/sheet/doctor_sheet_painter.h"

#include <QFontMetricsF>
#include <algorithm>

#include "app/chart/cycle_chart_painter.h"
#include "app/shared/qt_text.h"

namespace quindra {
namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Lays blocks top to bottom and opens a new page when a block would cross the bottom.
class SheetFlow {
 public:
  SheetFlow(QPainter& painter, const QRectF& page, const NewPageFn& new_page)
      : painter_(painter), page_(page), new_page_(new_page), y_(page.top()) {}

  QPainter& Painter() { return painter_; }
  const QRectF& Page() const { return page_; }
  double Top() const { return y_; }
  int Pages() const { return pages_; }

  void SetFont(double points, bool bold) {
    QFont font = painter_.font();
    font.setPointSizeF(points);
    font.setBold(bold);
    painter_.setFont(font);
  }
  double LineHeight() const {
    return QFontMetricsF(painter_.font(), painter_.device()).lineSpacing();
  }

  // Makes room for a block of the given height; a block taller than a page starts one anyway.
  void Reserve(double height) {
    if (y_ + height <= page_.bottom() || y_ == page_.top()) return;
    if (new_page_ && new_page_()) {
      ++pages_;
      y_ = page_.top();
    }
  }
  void Advance(double height) { y_ += height; }

  void Paragraph(const QString& text, double indent = 0) {
    const QRectF area(page_.left() + indent, 0, page_.width() - indent, 1e9);
    const double height =
        std::max(painter_.boundingRect(area, kTextFlags, text).height(), LineHeight());
    Reserve(height);
    painter_.drawText(QRectF(area.left(), y_, area.width(), height), kTextFlags, text);
    y_ += height;
  }

  void Gap(double lines) { y_ += LineHeight() * lines; }

 private:
  QPainter& painter_;
  QRectF page_;
  const NewPageFn& new_page_;
  double y_;
  int pages_ = 1;
};

void PaintTable(SheetFlow& flow, const QList<QStringList>& rows, const QList<double>& widths,
                bool header) {
  const double row_height = flow.LineHeight() * 1.2;
  for (int r = 0; r < rows.size(); ++r) {
    flow.Reserve(row_height);
    QFont font = flow.Painter().font();
    font.setBold(header && r == 0);
    flow.Painter().setFont(font);
    double x = flow.Page().left();
    for (int c = 0; c < rows[r].size() && c < widths.size(); ++c) {
      const double width = flow.Page().width() * widths[c];
      flow.Painter().drawText(QRectF(x, flow.Top(), width, row_height),
                              Qt::AlignLeft | Qt::AlignVCenter, rows[r][c]);
      x += width;
    }
    flow.Advance(row_height);
  }
}

void PaintReport(SheetFlow& flow, const QString& caption, const QStringList& lines) {
  flow.SetFont(11, true);
  flow.Paragraph(caption);
  flow.SetFont(10, false);
  for (const QString& line : lines) flow.Paragraph(line.isEmpty() ? QStringLiteral(" ") : line);
  flow.Gap(0.5);
}

// The largest point size at which every cell text fits its column.
double GridFontSize(QPainter& painter, const DoctorSheet& sheet, double cell_width) {
  QFont font = painter.font();
  for (double points = 9; points > 4; points -= 0.5) {
    font.setPointSizeF(points);
    const QFontMetricsF metrics(font, painter.device());
    bool fits = true;
    for (const auto& column : sheet.Grid.Columns) {
      for (const std::string& text : column) {
        fits = fits && metrics.horizontalAdvance(FromUtf8(text)) <= cell_width * 0.92;
      }
    }
    if (fits) return points;
  }
  return 4;
}

void PaintGrid(SheetFlow& flow, const DoctorSheet& sheet) {
  QPainter& painter = flow.Painter();
  const int data_columns = static_cast<int>(sheet.Grid.Columns.size());
  const double weekday_width = flow.Page().width() * 0.06;
  const double cell_width = (flow.Page().width() - weekday_width) / std::max(data_columns, 1);
  flow.SetFont(11, true);
  const double caption_height = flow.LineHeight();
  flow.SetFont(GridFontSize(painter, sheet, cell_width), false);
  const double row_height = flow.LineHeight() * 1.35;
  // The caption stays with the grid, and the grid stays on one page.
  flow.Reserve(caption_height + row_height * kGridRows);
  const double grid_points = painter.font().pointSizeF();
  flow.SetFont(11, true);
  flow.Paragraph(QStringLiteral("Koledar"));
  flow.SetFont(grid_points, false);
  const double top = flow.Top();
  const double pad = cell_width * 0.03;
  painter.setPen(QPen(Qt::gray, 0));
  for (int row = 0; row < kGridRows; ++row) {
    const double y = top + row * row_height;
    painter.setPen(Qt::black);
    painter.drawText(QRectF(flow.Page().left(), y, weekday_width, row_height),
                     Qt::AlignLeft | Qt::AlignVCenter, FromUtf8(sheet.Weekdays[row]));
    for (int column = 1; column <= data_columns; ++column) {
      const QRectF cell(flow.Page().left() + weekday_width + (column - 1) * cell_width, y,
                        cell_width, row_height);
      const bool today = sheet.Grid.Current == GridCell{column, row};
      if (today) painter.fillRect(cell, QColor(225, 225, 225));
      painter.setPen(QPen(Qt::gray, 0));
      painter.drawRect(cell);
      painter.setPen(Qt::black);
      painter.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       FromUtf8(sheet.Grid.Text(column, row)));
    }
  }
  flow.Advance(row_height * kGridRows);
}

// The chart is as wide as the page and low enough that a usual history still fits one page;
// the numbers are in the table above, so only the predicted window goes with it in words.
void PaintChart(SheetFlow& flow, const CycleChartData& chart) {
  const double height = chart.IsEmpty() ? 0 : flow.Page().width() * 0.2;
  flow.SetFont(11, true);
  flow.Reserve(flow.LineHeight() * 3 + height);
  flow.Paragraph(QStringLiteral("Graf ciklusov"));
  flow.SetFont(9, false);
  flow.Paragraph(chart.IsEmpty() ? chart.Summary : chart.NextText);
  if (!chart.IsEmpty()) {
    flow.SetFont(8, false);
    PaintCycleChart(flow.Painter(),
                    QRectF(flow.Page().left(), flow.Top(), flow.Page().width(), height), chart);
    flow.Advance(height);
  }
  flow.Gap(0.5);
}

}  // namespace

int PaintDoctorSheet(QPainter& painter, const QRectF& page, const DoctorSheet& sheet,
                     const NewPageFn& new_page) {
  painter.save();
  SheetFlow flow(painter, page, new_page);
  flow.SetFont(15, true);
  flow.Paragraph(sheet.Title);
  flow.SetFont(10, false);
  flow.Paragraph(sheet.Subtitle);
  flow.Gap(1);

  flow.SetFont(11, true);
  flow.Paragraph(QStringLiteral("Zabeleženi prvi dnevi menstruacije"));
  flow.SetFont(10, false);
  QList<QStringList> cycles = {
      {QStringLiteral("Št."), QStringLiteral("Prvi dan"), QStringLiteral("Dolžina ciklusa")}};
  cycles.append(sheet.Cycles);
  if (sheet.Cycles.isEmpty()) cycles.append({QString(), QStringLiteral("ni zabeleženih dni")});
  PaintTable(flow, cycles, {0.08, 0.25, 0.3}, true);
  flow.Gap(0.5);
  PaintTable(flow, sheet.Numbers, {0.3, 0.3}, false);
  flow.Gap(1);
  PaintChart(flow, sheet.Chart);

  PaintReport(flow, QStringLiteral("Pričakovana menstruacija"), sheet.MenstruationReport);
  PaintReport(flow, QStringLiteral("Nosečnost"), sheet.PregnancyReport);

  PaintGrid(flow, sheet);
  flow.Gap(0.5);
  flow.SetFont(9, false);
  flow.Paragraph(QStringLiteral("Oznake: ") + sheet.Legend.join(QStringLiteral(" · ")));
  painter.restore();
  return flow.Pages();
}

}  // namespace quindra
