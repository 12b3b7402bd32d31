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

// The length axis fits the data, within these days; a cycle beyond them sits on the axis's edge
// with a mark.
inline constexpr double kChartAxisFloor = 0;
inline constexpr double kChartAxisCeiling = 100;
// A plausible bound this close to the data is drawn, with the zone beyond it.
inline constexpr double kChartBoundReach = 3;

// The chart's colours; the tests find the shapes by them.
inline const QColor kChartBackground(255, 255, 255);
inline const QColor kChartOutsideZone(252, 232, 232);  // lengths outside the plausible bounds
inline const QColor kChartBound(214, 96, 77);
inline const QColor kChartBand(214, 230, 245);  // the average give or take the deviation
inline const QColor kChartAverage(40, 40, 40);
inline const QColor kChartCycle(31, 119, 180);
inline const QColor kChartImplausible(200, 30, 30);
inline const QColor kChartPrediction(150, 210, 150);     // the 80 % window
inline const QColor kChartPrediction90(210, 236, 210);   // the 90 % window around it
inline const QColor kChartHint(230, 120, 20);            // a likely forgotten first day
inline const QColor kChartPredictedDay(30, 120, 30);

// A diamond or a triangle of this half-size stands for an implausible cycle.
inline double ImplausibleMarkerSize(double radius) { return radius * 1.3; }

// A first day under the date axis: a cycle's slot, or one past the cycles for the window.
struct DateLabel {
  std::size_t Slot = 0;
  double X = 0;
};

// One entry of the legend: its sample's colour and its words, placed on the line it fits.
struct LegendEntry {
  QColor Color;
  QString Text;
  QRectF Sample;
  QRectF TextArea;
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
  double AxisLow = 20;  // the lengths at the plot's bottom and top
  double AxisHigh = 36;
  bool ShowsShortestBound = false;
  bool ShowsLongestBound = false;
  QRectF AxisTitle;  // "dni", above the length labels
  double SlotWidth = 0;
  double MarkerRadius = 0;
  std::vector<ChartMarker> Markers;  // one per cycle
  QRectF Band;
  double AverageY = 0;
  double ShortestBoundY = 0;
  double LongestBoundY = 0;
  std::optional<QRectF> NextWindow;    // the 80 % window, or the deviation's without one
  std::optional<QRectF> NextWindow90;  // lighter, around it
  std::vector<QPointF> Hints;          // one per chart hint, at its likely day's length
  double PredictedDayY = 0;
  std::vector<double> LengthTicks;    // the labelled lengths
  std::vector<DateLabel> DateLabels;  // left to right, none crowding the next
  QRectF LegendArea;
  std::vector<LegendEntry> Legend;  // wrapped to the area's width

  // The height of a length inside the plot, not clipped.
  double Clamped(double length) const;
  double Y(double length) const;
  double SlotCenterX(std::size_t slot) const;
};

CycleChartLayout LayOutCycleChart(const CycleChartData& data, const QRectF& area,
                                  const QFontMetricsF& metrics);

// The text for a point under the mouse: the cycle in that slot or the predicted window.
QString ChartToolTipAt(const CycleChartData& data, const CycleChartLayout& layout,
                       const QPointF& point);

}  // namespace quindra
