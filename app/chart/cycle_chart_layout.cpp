#include "app/chart/cycle_chart_layout.h"

#include <algorithm>
#include <cmath>

namespace quindra {
namespace {

constexpr double kLengthSpan = kChartLongestLength - kChartShortestLength;
constexpr double kMinimumNextSlot = 16;

double Clamp(double value, double low, double high) { return std::max(low, std::min(value, high)); }

double WidestDate(const CycleChartData& data, const QFontMetricsF& metrics) {
  double widest = 0;
  for (const QString& text : data.FirstDayTexts)
    widest = std::max(widest, metrics.horizontalAdvance(text));
  return std::max(widest, metrics.horizontalAdvance(data.NextFirstDayText));
}

std::vector<double> LengthTicks(double plot_height, double line_height) {
  const double step = plot_height / kLengthSpan * 5 >= line_height * 1.2 ? 5 : 10;
  std::vector<double> ticks;
  for (double length = kChartShortestLength; length <= kChartLongestLength; length += step)
    ticks.push_back(length);
  return ticks;
}

// Every step-th slot from the first, so that no two dates overlap.
std::vector<DateLabel> DateLabels(const CycleChartLayout& layout, std::size_t slot_count,
                                  double label_width) {
  const auto step =
      static_cast<std::size_t>(std::max(1.0, std::ceil(label_width / layout.SlotWidth)));
  std::vector<DateLabel> labels;
  for (std::size_t slot = 0; slot < slot_count; slot += step)
    labels.push_back({slot, layout.SlotCenterX(slot)});
  return labels;
}

ChartMarker MarkerOf(const CycleChartLayout& layout, std::size_t slot, const CycleSpan& cycle) {
  const int clipped = cycle.Length < kChartShortestLength  ? -1
                      : cycle.Length > kChartLongestLength ? +1
                                                           : 0;
  const double length = Clamp(cycle.Length, kChartShortestLength, kChartLongestLength);
  // A length beyond the axis gets a triangle inside the edge, pointing past it.
  const double inward = clipped * ImplausibleMarkerSize(layout.MarkerRadius);
  return {QPointF(layout.SlotCenterX(slot), layout.Y(length) + inward), cycle.Plausible(), clipped};
}

QRectF WindowRect(const CycleChartLayout& layout, const PredictedWindow& next, double center_x,
                  double width) {
  const double shortest =
      Clamp(next.Length() - next.Margin, kChartShortestLength, kChartLongestLength);
  const double longest =
      Clamp(next.Length() + next.Margin, kChartShortestLength, kChartLongestLength);
  return QRectF(QPointF(center_x - width / 2, layout.Y(longest)),
                QPointF(center_x + width / 2, layout.Y(shortest)));
}

}  // namespace

double CycleChartLayout::Y(double length) const {
  return Plot.bottom() - (length - kChartShortestLength) / kLengthSpan * Plot.height();
}

double CycleChartLayout::SlotCenterX(std::size_t slot) const {
  return Plot.left() + (static_cast<double>(slot) + 0.5) * SlotWidth;
}

CycleChartLayout LayOutCycleChart(const CycleChartData& data, const QRectF& area,
                                  const QFontMetricsF& metrics) {
  CycleChartLayout layout;
  layout.Area = area;
  const double line = metrics.lineSpacing();
  const double axis_width = metrics.horizontalAdvance(QStringLiteral("50")) + line * 0.6;
  layout.LegendArea = QRectF(area.left(), area.bottom() - line * 1.2, area.width(), line * 1.2);
  layout.Plot = QRectF(QPointF(area.left() + axis_width, area.top() + line * 0.5),
                       QPointF(area.right() - line * 0.5, layout.LegendArea.top() - line * 1.4));
  if (data.IsEmpty() || layout.Plot.width() <= 0 || layout.Plot.height() <= 0) return layout;

  const std::size_t cycles = data.Cycles.size();
  const double plot_width = layout.Plot.width();
  const double next_width = data.Next ? std::max(plot_width / static_cast<double>(cycles + 1),
                                                 std::min(kMinimumNextSlot, plot_width / 4))
                                      : 0;
  layout.SlotWidth = (plot_width - next_width) / static_cast<double>(cycles);
  layout.MarkerRadius = Clamp(layout.SlotWidth * 0.35, 1.5, 4.5);
  for (std::size_t i = 0; i < cycles; ++i)
    layout.Markers.push_back(MarkerOf(layout, i, data.Cycles[i]));

  const double high =
      Clamp(data.Average + data.Deviation, kChartShortestLength, kChartLongestLength);
  const double low =
      Clamp(data.Average - data.Deviation, kChartShortestLength, kChartLongestLength);
  // Beyond the plausible bounds their tint shows, not the band.
  const QRectF plausible(QPointF(layout.Plot.left(), layout.Y(kLongestPlausibleInterval)),
                         QPointF(layout.Plot.right(), layout.Y(kShortestPlausibleInterval)));
  layout.Band = QRectF(QPointF(layout.Plot.left(), layout.Y(high)),
                       QPointF(layout.Plot.right(), layout.Y(low)))
                    .intersected(plausible);
  layout.AverageY = layout.Y(Clamp(data.Average, kChartShortestLength, kChartLongestLength));
  layout.ShortestBoundY = layout.Y(kShortestPlausibleInterval);
  layout.LongestBoundY = layout.Y(kLongestPlausibleInterval);
  if (data.Next) {
    const double center_x = layout.Plot.right() - next_width / 2;
    layout.NextWindow =
        WindowRect(layout, *data.Next, center_x, std::min(next_width * 0.6, line * 1.5));
    layout.PredictedDayY =
        layout.Y(Clamp(data.Next->Length(), kChartShortestLength, kChartLongestLength));
  }
  layout.LengthTicks = LengthTicks(layout.Plot.height(), line);
  const double label_width = WidestDate(data, metrics) + line;
  layout.DateLabels = DateLabels(layout, cycles, label_width);
  // The running cycle's first day goes under the window when it does not crowd the last date.
  if (data.Next) {
    const double x = layout.NextWindow->center().x();
    if (x - layout.DateLabels.back().X >= label_width) layout.DateLabels.push_back({cycles, x});
  }
  return layout;
}

QString ChartToolTipAt(const CycleChartData& data, const CycleChartLayout& layout,
                       const QPointF& point) {
  if (data.IsEmpty() || !layout.Plot.contains(point) || layout.SlotWidth <= 0) return {};
  const double slot = std::floor((point.x() - layout.Plot.left()) / layout.SlotWidth);
  if (slot < static_cast<double>(data.Cycles.size()))
    return data.CycleTexts.value(static_cast<qsizetype>(slot));
  return data.NextText;
}

}  // namespace quindra
