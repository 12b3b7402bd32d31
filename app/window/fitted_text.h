#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace quindra {

// Draws one line of text at the left of area, vertically as alignment says, with the
// painter's font and pen. A text wider than area is narrowed to its width rather than cut.
void DrawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                    const QString& text);

}  // namespace quindra
