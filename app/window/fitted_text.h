#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

namespace quindra {

// Draws one line of text at the left of area, vertically as alignment says, with the
// painter's font and pen. A text wider than area is narrowed to its width rather than cut.
void DrawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                    const QString& text);

// A piece of a line drawn in a font and colour of its own.
struct TextRun {
  QString Text;
  QFont Font;
  QColor Colour;
};

// Draws the runs one after the other as one line, narrowed together as DrawFittedText
// narrows a text.
void DrawFittedRuns(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                    const QList<TextRun>& runs);

}  // namespace quindra
