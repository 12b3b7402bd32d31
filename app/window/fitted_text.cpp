#include "app/window/fitted_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace quindra {

void DrawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                    const QString& text) {
  const int width = painter.fontMetrics().horizontalAdvance(text);
  painter.save();
  painter.translate(area.left(), 0);
  if (width > area.width()) painter.scale(qreal(area.width()) / width, 1.0);
  const QRect line(0, area.top(), std::max(width, area.width()), area.height());
  painter.drawText(line, Qt::AlignLeft | (alignment & Qt::AlignVertical_Mask), text);
  painter.restore();
}

}  // namespace quindra
