#include "app/window/fitting_label.h"

#include <QPainter>

#include "app/window/fitted_text.h"

namespace quindra {

// Any width will do, so a long text never widens the page that holds the label.
QSize FittingLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void FittingLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  DrawFittedText(painter, contentsRect(), alignment(), text());
}

}  // namespace quindra
