/*
 * Draws a line of text, in one style or in several, squeezed horizontally when it is wider than
 * its area. Both functions measure first, then scale the painter inside a save and restore, so the
 * caller's transform, font and pen come back unchanged.
 */
#include "app/window/fitted_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace quindra {

void DrawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                    const QString& text) {
  const int width = painter.fontMetrics().horizontalAdvance(text);
  painter.save();
  // Moving the origin to the left edge first makes the scaling shrink towards that edge.
  painter.translate(area.left(), 0);
  if (width > area.width()) painter.scale(qreal(area.width()) / width, 1.0);
  // The rectangle is in unscaled units: text 300 wide in an area of 200 is scaled by 2/3, and its
  // 300 land on 200.
  const QRect line(0, area.top(), std::max(width, area.width()), area.height());
  painter.drawText(line, Qt::AlignLeft | (alignment & Qt::AlignVertical_Mask), text);
  painter.restore();
}

void DrawFittedRuns(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                    const QList<TextRun>& runs) {
  // The sum over the runs gives one common scale, so they keep their proportions.
  int width = 0;
  for (const TextRun& run : runs) width += QFontMetrics(run.Font).horizontalAdvance(run.Text);
  painter.save();
  painter.translate(area.left(), 0);
  if (width > area.width()) painter.scale(qreal(area.width()) / width, 1.0);
  int left = 0;
  for (const TextRun& run : runs) {
    const int advance = QFontMetrics(run.Font).horizontalAdvance(run.Text);
    painter.setFont(run.Font);
    painter.setPen(run.Colour);
    painter.drawText(QRect(left, area.top(), std::max(advance, 1), area.height()),
                     Qt::AlignLeft | (alignment & Qt::AlignVertical_Mask) | Qt::TextDontClip,
                     run.Text);
    left += advance;
  }
  painter.restore();
}

}  // namespace quindra
