#pragma once

#include <QColor>
#include <QPalette>

namespace quindra {

// Text on a day cell keeps at least this contrast against the cell (WCAG 2, level AA).
inline constexpr double kMinimumTextContrast = 4.5;

// The colours of a day cell, taken from the palette. The current cell is tinted with the
// highlight instead of filled with it, since the style's text on a full highlight often stays
// below the contrast above. Predictions are a shade softer than the date and the records,
// which are also bold; the shade never takes the contrast below kMinimumTextContrast.
struct DayCellColours {
  QColor Background;
  QColor Text;         // the date and what was recorded
  QColor Predictions;  // "?", "+" and "!"
  QColor TodayFrame;   // the outline of today's cell
};

DayCellColours DayCellColoursOf(const QPalette& palette, bool current);

}  // namespace quindra
