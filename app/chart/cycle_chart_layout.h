#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "app/chart/cycle_chart_data.h"

namespace quindra {

// The length axis always spans these days, so the plausible bounds and the usual cycles keep
// their places; a cycle beyond the axis sits on its edge with a mark.
inline constexpr double kChartShortestLength = 10;
inline constexpr double kChartLongestLength = 50;

// The chart's colours; the tests find the shapes by them.
inline const QColor kChartBackground(255, 255, 255);
inline const QColor kChartOutsideZone(252, 232, 232);  // lengths outside the plausible bounds
inline const QColor kChartBound(214, 96, 77);
inline const QColor kChartBand(214, 230, 245);  // the average give or take the deviation
inline const QColor kChartAverage(40, 40, 40);
inline const QColor kChartCycle(31, 119, 180);
inline const QColor kChartImplausible(200, 30, 30);
inline const QColor kChartPrediction(150, 210, 150);
inline const QColor kChartPredictedDay(30, 120, 30);

// A diamond or a triangle of this half-size stands for an implausible cycle.
inline double ImplausibleMarkerSize(double radius) { return radius * 1.3; }

// A first day under the date axis: a cycle's slot, or one past the cycles for the window.
struct DateLabel {
  std::size_t Slot = 0;
  double X = 0;
};

struct ChartMarker {
  QPointF Center;  // inside the marker's shape
  bool Plausible = true;
  int Clipped = 0;  // -1 below the axis, +1 above it, 0 on it
};

// Where everything of the chart goes in a rectangle: one slot per cycle from the left, then
// one for the predicted window.
struct CycleChartLayout {
  QRectF Area;
  QRectF Plot;
  double SlotWidth = 0;
  double MarkerRadius = 0;
  std::vector<ChartMarker> Markers;  // one per cycle
  QRectF Band;
  double AverageY = 0;
  double ShortestBoundY = 0;
  double LongestBoundY = 0;
  std::optional<QRectF> NextWindow;
  double PredictedDayY = 0;
  std::vector<double> LengthTicks;    // the labelled lengths
  std::vector<DateLabel> DateLabels;  // left to right, none crowding the next
  QRectF LegendArea;

  // The height of a length inside the plot, not clipped.
  double Y(double length) const;
  double SlotCenterX(std::size_t slot) const;
};

CycleChartLayout LayOutCycleChart(const CycleChartData& data, const QRectF& area,
                                  const QFontMetricsF& metrics);

// The text for a point under the mouse: the cycle in that slot or the predicted window.
QString ChartToolTipAt(const CycleChartData& data, const CycleChartLayout& layout,
                       const QPointF& point);

}  // namespace quindra
