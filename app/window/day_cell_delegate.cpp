/*
 * Paints a grid cell in layers: the style draws the panel without its text, the text runs are
 * fitted over it, and today's outline goes on last. The colours depend on whether the cell is the
 * view's current one, and the runs take those colours, so both are worked out before anything is
 * drawn.
 */
#include "app/window/day_cell_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include "app/window/day_cell_roles.h"

namespace quindra {
namespace {

constexpr int kTextMargin = 2;
constexpr int kPartCount = 4;  // date, first day, predictions, other marks

void DrawFrame(QPainter& painter, const QRect& cell, const QColor& colour) {
  const int w = kTodayFrameWidth;
  painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), w), colour);
  // bottom() is the last row inside a QRect, hence the + 1: in a cell of rows 0 to 19 the strip
  // starts at 19 - 2 + 1 = 18 and fills rows 18 and 19.
  painter.fillRect(QRect(cell.left(), cell.bottom() - w + 1, cell.width(), w), colour);
  painter.fillRect(QRect(cell.left(), cell.top(), w, cell.height()), colour);
  painter.fillRect(QRect(cell.right() - w + 1, cell.top(), w, cell.height()), colour);
}

}  // namespace

QList<TextRun> DayCellRuns(const QString& text, const QStringList& parts, const QFont& font,
                           const DayCellColours& colours) {
  // The count is checked first, as the four indexes below rely on it. The parts "5", "", "?", ""
  // join to "5?" and serve that text, but not the text "5".
  if (parts.size() != kPartCount || parts.join(QString()) != text)
    return {{text, font, colours.Text}};
  QFont bold = font;
  bold.setBold(true);
  return {{parts[0], font, colours.Text},
          {parts[1], bold, colours.Text},
          {parts[2], font, colours.Predictions},
          {parts[3], bold, colours.Text}};
}

void DayCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  // The grid keeps no selection: the current cell is the one shown chosen.
  const auto* view = qobject_cast<const QAbstractItemView*>(item.widget);
  const bool current = view != nullptr && index == view->currentIndex();
  const DayCellColours colours = DayCellColoursOf(item.palette, current);
  const QList<TextRun> runs =
      DayCellRuns(item.text, index.data(kTextPartsRole).toStringList(), item.font, colours);

  // The runs already hold the text; left here, the style would draw it a second time.
  item.text.clear();
  item.state &= ~QStyle::State_Selected;
  item.backgroundBrush = colours.Background;
  const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
  DrawFittedRuns(*painter, item.rect.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignVCenter,
                 runs);
  if (index.data(kTodayRole).toBool()) DrawFrame(*painter, item.rect, colours.TodayFrame);
}

}  // namespace quindra
