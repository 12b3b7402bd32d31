#pragma once

#include <QPainter>
#include <QRectF>

#include "app/chart/cycle_chart_data.h"

namespace quindra {

// Draws the cycle chart into the rectangle with the painter's font: the cycle lengths over
// their first days, the average with the deviation band, the plausible bounds and the window
// of the next first day. Without a cycle it writes the summary's sentence instead. One routine
// for the window, the print and the PDF.
void PaintCycleChart(QPainter& painter, const QRectF& area, const CycleChartData& data);

}  // namespace quindra
