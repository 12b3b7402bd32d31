/*
 * Draws the chart in layers from one CycleChartLayout, computed on each call with the painter's
 * font. The fills are opaque, so order decides what stays visible: zones and band, axis lines,
 * predicted window, cycles, hint rings, then the frame, dates and legend. Coordinates come from
 * the layout, while the data supplies the date texts and the sentence shown when there are no
 * markers. The painter's state is saved at the start and restored on both ways out.
 */
#include "app/chart/cycle_chart_painter.h"

#include <QPolygonF>
#include <algorithm>

#include "app/chart/cycle_chart_layout.h"

namespace quindra {
namespace {

void PaintZones(QPainter& painter, const CycleChartLayout& layout) {
  const QRectF& plot = layout.Plot;
  painter.fillRect(plot, kChartBackground);
  if (layout.ShowsLongestBound) {
    // Greater lengths have smaller y, so the zone beyond the longest bound runs from the plot's
    // top down to that bound, and the other from its bound to the bottom.
    painter.fillRect(
        QRectF(QPointF(plot.left(), plot.top()), QPointF(plot.right(), layout.LongestBoundY)),
        kChartOutsideZone);
  }
  if (layout.ShowsShortestBound) {
    painter.fillRect(QRectF(QPointF(plot.left(), layout.ShortestBoundY), plot.bottomRight()),
                     kChartOutsideZone);
  }
  // The layout has cut the band to the plausible lengths, so painting it last does not cover the
  // zones.
  painter.fillRect(layout.Band, kChartBand);
}

void PaintLengthAxis(QPainter& painter, const CycleChartLayout& layout) {
  const QRectF& plot = layout.Plot;
  for (double length : layout.LengthTicks) {
    const double y = layout.Y(length);
    painter.setPen(QPen(QColor(225, 225, 225), 0));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(Qt::black);
    // The rectangle reaches one plot height above and below y, so the centred label sits on its
    // grid line at whatever font height. Right alignment ends it 4 units before the plot.
    painter.drawText(QRectF(layout.Area.left(), y - plot.height(),
                            plot.left() - layout.Area.left() - 4, 2 * plot.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(length));
  }
  painter.drawText(layout.AxisTitle, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("dni"));
  painter.setPen(QPen(kChartBound, 1.5, Qt::DashLine));
  if (layout.ShowsShortestBound)
    painter.drawLine(QPointF(plot.left(), layout.ShortestBoundY),
                     QPointF(plot.right(), layout.ShortestBoundY));
  if (layout.ShowsLongestBound)
    painter.drawLine(QPointF(plot.left(), layout.LongestBoundY),
                     QPointF(plot.right(), layout.LongestBoundY));
  // Drawn after the grid and the bounds, so the average stays unbroken where they meet.
  painter.setPen(QPen(kChartAverage, 2));
  painter.drawLine(QPointF(plot.left(), layout.AverageY), QPointF(plot.right(), layout.AverageY));
}

void PaintDateAxis(QPainter& painter, const CycleChartLayout& layout, const CycleChartData& data) {
  painter.setPen(Qt::black);
  const double height = layout.LegendArea.top() - layout.Plot.bottom();
  for (const DateLabel& label : layout.DateLabels) {
    const double x = label.X;
    // A label's slot equal to the number of cycles stands for the running cycle, whose date is
    // kept apart from the list.
    const QString text = label.Slot < data.Cycles.size()
                             ? data.FirstDayTexts.value(static_cast<qsizetype>(label.Slot))
                             : data.NextFirstDayText;
    painter.drawLine(QPointF(x, layout.Plot.bottom()), QPointF(x, layout.Plot.bottom() + 3));
    // Centred under its tick, yet inside the chart at either end.
    const double width = painter.fontMetrics().horizontalAdvance(text) + 2;
    // In a chart from 0 to 300, a text 60 wide at x 290 would start at 260 and overrun; it starts
    // at 240 instead. If the text is wider than the chart, the left edge wins and the end runs
    // over.
    const double left =
        std::max(layout.Area.left(), std::min(x - width / 2, layout.Area.right() - width));
    painter.drawText(QRectF(left, layout.Plot.bottom() + 3, width, height - 3),
                     Qt::AlignHCenter | Qt::AlignTop, text);
  }
}

// Pointing up (direction +1) or down (-1) from its center.
QPolygonF Triangle(const QPointF& c, double size, int direction) {
  // y grows downwards: with c.y 50, size 4 and direction +1 the tip is at 46 and the base at 54.
  const double tip = c.y() - direction * size;
  const double base = c.y() + direction * size;
  return QPolygonF({QPointF(c.x(), tip), QPointF(c.x() - size, base), QPointF(c.x() + size, base)});
}

QPolygonF Diamond(const QPointF& c, double size) {
  return QPolygonF({QPointF(c.x(), c.y() - size), QPointF(c.x() + size, c.y()),
                    QPointF(c.x(), c.y() + size), QPointF(c.x() - size, c.y())});
}

void PaintMarker(QPainter& painter, const ChartMarker& marker, double radius) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(marker.Plausible ? kChartCycle : kChartImplausible);
  const double size = ImplausibleMarkerSize(radius);
  // Plausibility is tested first, so a plausible cycle is a circle whatever Clipped says. For the
  // others Clipped doubles as the triangle's direction: +1, above the axis, points up.
  if (marker.Plausible) {
    painter.drawEllipse(marker.Center, radius, radius);
  } else if (marker.Clipped == 0) {
    painter.drawPolygon(Diamond(marker.Center, size));
  } else {
    painter.drawPolygon(Triangle(marker.Center, size, marker.Clipped));
  }
}

void PaintCycles(QPainter& painter, const CycleChartLayout& layout) {
  QPolygonF line;
  for (const ChartMarker& marker : layout.Markers) line.append(marker.Center);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor(120, 150, 180), 1));
  // The line goes under the markers, which then cover its joints. A single cycle has one point and
  // gets no line.
  painter.drawPolyline(line);
  for (const ChartMarker& marker : layout.Markers)
    PaintMarker(painter, marker, layout.MarkerRadius);
  painter.setRenderHint(QPainter::Antialiasing, false);
}

void PaintNextWindow(QPainter& painter, const CycleChartLayout& layout) {
  if (!layout.NextWindow) return;
  const QRectF& window = *layout.NextWindow;
  // Both windows share centre and width, so the 80 % one must come second: the wider one then
  // shows only where it reaches past it.
  if (layout.NextWindow90) painter.fillRect(*layout.NextWindow90, kChartPrediction90);
  painter.fillRect(window, kChartPrediction);
  painter.setPen(QPen(kChartPredictedDay, 2));
  painter.drawLine(QPointF(window.left(), layout.PredictedDayY),
                   QPointF(window.right(), layout.PredictedDayY));
}

// A ring at each likely forgotten first day, on its cycle's slot.
void PaintHints(QPainter& painter, const CycleChartLayout& layout) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(kChartHint, 2));
  painter.setBrush(Qt::NoBrush);
  // Wider than a cycle's circle, so that a marker at the same point still shows inside the ring.
  const double radius = layout.MarkerRadius + 1.5;
  for (const QPointF& hint : layout.Hints) painter.drawEllipse(hint, radius, radius);
  painter.setRenderHint(QPainter::Antialiasing, false);
}

void PaintLegend(QPainter& painter, const CycleChartLayout& layout) {
  painter.setPen(Qt::black);
  for (const LegendEntry& entry : layout.Legend) {
    painter.fillRect(entry.Sample, entry.Color);
    painter.drawText(entry.TextArea, Qt::AlignLeft | Qt::AlignVCenter, entry.Text);
  }
}

}  // namespace

void PaintCycleChart(QPainter& painter, const QRectF& area, const CycleChartData& data) {
  painter.save();
  // Metrics are taken for the painter's device, because the same font measures differently on a
  // printer than on the screen.
  const CycleChartLayout layout =
      LayOutCycleChart(data, area, QFontMetricsF(painter.font(), painter.device()));
  // Markers are also empty when the area leaves the plot no width or height, so a rectangle that
  // is too small gets the summary text too.
  if (data.IsEmpty() || layout.Markers.empty()) {
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, data.Summary);
    painter.restore();
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  PaintZones(painter, layout);
  PaintLengthAxis(painter, layout);
  PaintNextWindow(painter, layout);
  // Markers on the plot's edge keep their full shape: with radius 4 the clip lies 8 units outside
  // the plot, and an implausible marker reaches 5.2 from its centre.
  painter.setClipRect(layout.Plot.adjusted(-layout.MarkerRadius * 2, -layout.MarkerRadius * 2,
                                           layout.MarkerRadius * 2, layout.MarkerRadius * 2));
  PaintCycles(painter, layout);
  PaintHints(painter, layout);
  // The dates and the legend lie below the plot, where the clip would cut them off.
  painter.setClipping(false);
  painter.setPen(QPen(Qt::black, 0));
  // drawRect fills with the current brush, so any brush left here would paint over the finished
  // chart.
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(layout.Plot);
  PaintDateAxis(painter, layout, data);
  PaintLegend(painter, layout);
  painter.restore();
}

}  // namespace quindra
