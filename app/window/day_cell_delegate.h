#pragma once

#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>

#include "app/window/day_cell_colours.h"
#include "app/window/fitted_text.h"

namespace quindra {

// Draws a grid cell: its text narrowed to the cell rather than cut, so that no mark of the day
// is ever lost; what was recorded in bold, the predictions in the regular weight and a softer
// shade; the current cell tinted; today's cell outlined, wherever the current cell is.
class DayCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

// The runs a cell's text is drawn in: from its parts (kTextPartsRole) when they make up the
// text, else the whole text in the date's font and colour.
QList<TextRun> DayCellRuns(const QString& text, const QStringList& parts, const QFont& font,
                           const DayCellColours& colours);

// The outline of today's cell, inside the cell.
inline constexpr int kTodayFrameWidth = 2;

}  // namespace quindra
