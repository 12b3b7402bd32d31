#include "app/chart/cycle_chart_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace quindra {
namespace {

constexpr double kMinimumNextSlot = 16;
constexpr double kTickSteps[] = {1, 2, 5, 10, 20, 50};

double Clamp(double value, double low, double high) { return std::max(low, std::min(value, high)); }

double WidestDate(const CycleChartData& data, const QFontMetricsF& metrics) {
  double widest = 0;
  for (const QString& text : data.FirstDayTexts)
    widest = std::max(widest, metrics.horizontalAdvance(text));
  return std::max(widest, metrics.horizontalAdvance(data.NextFirstDayText));
}

// The lengths the chart must show: every cycle within the axis's limits, the average and the
// predicted window. A wide band is cut at the axis rather than squeezing the points.
std::pair<double, double> DataRange(const CycleChartData& data) {
  double low = data.Average;
  double high = data.Average;
  for (const CycleSpan& cycle : data.Cycles) {
    low = std::min<double>(low, cycle.Length);
    high = std::max<double>(high, cycle.Length);
  }
  if (data.Next) {
    low = std::min<double>(low, data.Next->Length() - data.Next->Margin);
    high = std::max<double>(high, data.Next->Length() + data.Next->Margin);
  }
  if (data.Window90) {
    low = std::min<double>(low, data.Window90->First);
    high = std::max<double>(high, data.Window90->Last);
  }
  return {Clamp(low, kChartAxisFloor, kChartAxisCeiling),
          Clamp(high, kChartAxisFloor, kChartAxisCeiling)};
}

// Some room around the data; a plausible bound near it comes into view with room beyond.
void FitAxis(const CycleChartData& data, CycleChartLayout& layout) {
  const auto [low, high] = DataRange(data);
  const double room = std::max(2.0, (high - low) * 0.1);
  double axis_low = std::floor(low - room);
  double axis_high = std::ceil(high + room);
  layout.ShowsShortestBound = axis_low <= kShortestPlausibleInterval + kChartBoundReach;
  layout.ShowsLongestBound = axis_high >= kLongestPlausibleInterval - kChartBoundReach;
  if (layout.ShowsShortestBound) axis_low = std::min(axis_low, kShortestPlausibleInterval - 2.0);
  if (layout.ShowsLongestBound) axis_high = std::max(axis_high, kLongestPlausibleInterval + 2.0);
  layout.AxisLow = Clamp(axis_low, kChartAxisFloor, kChartAxisCeiling - 1);
  layout.AxisHigh = Clamp(axis_high, layout.AxisLow + 1, kChartAxisCeiling);
}

// Whole days a step apart, the smallest step whose labels do not crowd each other.
std::vector<double> LengthTicks(const CycleChartLayout& layout, double line_height) {
  const double per_day = layout.Plot.height() / (layout.AxisHigh - layout.AxisLow);
  double step = kTickSteps[std::size(kTickSteps) - 1];
  for (double candidate : kTickSteps) {
    if (candidate * per_day >= line_height * 1.3) {
      step = candidate;
      break;
    }
  }
  std::vector<double> ticks;
  for (double length = std::ceil(layout.AxisLow / step) * step; length <= layout.AxisHigh;
       length += step) {
    // A label centred on the plot's bottom edge would run into the first date below it.
    if (layout.Y(length) > layout.Plot.bottom() - line_height / 2) continue;
    ticks.push_back(length);
  }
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
  const int clipped = cycle.Length < layout.AxisLow ? -1 : cycle.Length > layout.AxisHigh ? +1 : 0;
  // A length beyond the axis gets a triangle inside the edge, pointing past it.
  const double inward = clipped * ImplausibleMarkerSize(layout.MarkerRadius);
  return {QPointF(layout.SlotCenterX(slot), layout.Y(layout.Clamped(cycle.Length)) + inward),
          cycle.Plausible(), clipped};
}

// Whole days from the first to the last length, each day its full height.
QRectF WindowRect(const CycleChartLayout& layout, const DayRange& lengths, double center_x,
                  double width) {
  const double shortest = layout.Clamped(lengths.First - 0.5);
  const double longest = layout.Clamped(lengths.Last + 0.5);
  return QRectF(QPointF(center_x - width / 2, layout.Y(longest)),
                QPointF(center_x + width / 2, layout.Y(shortest)));
}

std::vector<std::pair<QColor, QString>> LegendTexts(const CycleChartData& data,
                                                    const CycleChartLayout& layout) {
  std::vector<std::pair<QColor, QString>> texts = {
      {kChartCycle, QStringLiteral("dolžina ciklusa")}};
  const bool implausible = std::any_of(data.Cycles.begin(), data.Cycles.end(),
                                       [](const CycleSpan& cycle) { return !cycle.Plausible(); });
  if (implausible || layout.ShowsShortestBound || layout.ShowsLongestBound) {
    texts.push_back({kChartImplausible, QStringLiteral("zunaj %1–%2 dni")
                                            .arg(kShortestPlausibleInterval)
                                            .arg(kLongestPlausibleInterval)});
  }
  texts.push_back({kChartAverage, QStringLiteral("povprečje")});
  texts.push_back({kChartBand, QStringLiteral("± vzorčni standardni odklon")});
  if (data.Window80) {
    // Short enough for a narrow chart; the lines above say what the windows are.
    texts.push_back({kChartPrediction, QStringLiteral("80-odstotni razpon")});
    texts.push_back({kChartPrediction90, QStringLiteral("90-odstotni razpon")});
  } else if (data.Next) {
    texts.push_back({kChartPrediction, QStringLiteral("pričakovana naslednja menstruacija")});
  }
  if (!data.Hints.empty())
    texts.push_back({kChartHint, QStringLiteral("morda pozabljen prvi dan")});
  return texts;
}

// Each sample before its words, an entry never split, as many lines as the width needs.
std::vector<LegendEntry> WrapLegend(const std::vector<std::pair<QColor, QString>>& texts,
                                    const QRectF& area, const QFontMetricsF& metrics) {
  const double line = metrics.lineSpacing() * 1.2;
  const double size = metrics.lineSpacing() * 0.66;
  std::vector<LegendEntry> entries;
  double x = area.left();
  double y = area.top();
  for (const auto& [color, text] : texts) {
    const double width = size * 1.5 + metrics.horizontalAdvance(text) + size * 1.5;
    if (x > area.left() && x + width > area.right()) {
      x = area.left();
      y += line;
    }
    entries.push_back({color, text, QRectF(x, y + (line - size) / 2, size, size),
                       QRectF(x + size * 1.5, y, width - size * 1.5, line)});
    x += width;
  }
  return entries;
}

}  // namespace

double CycleChartLayout::Clamped(double length) const { return Clamp(length, AxisLow, AxisHigh); }

double CycleChartLayout::Y(double length) const {
  return Plot.bottom() - (length - AxisLow) / (AxisHigh - AxisLow) * Plot.height();
}

double CycleChartLayout::SlotCenterX(std::size_t slot) const {
  return Plot.left() + (static_cast<double>(slot) + 0.5) * SlotWidth;
}

CycleChartLayout LayOutCycleChart(const CycleChartData& data, const QRectF& area,
                                  const QFontMetricsF& metrics) {
  CycleChartLayout layout;
  layout.Area = area;
  if (data.IsEmpty()) return layout;
  FitAxis(data, layout);
  const double line = metrics.lineSpacing();
  const double axis_width = metrics.horizontalAdvance(QStringLiteral("100")) + line * 0.6;
  // The legend wraps first, so that the plot takes what its lines leave.
  layout.Legend = WrapLegend(LegendTexts(data, layout),
                             QRectF(area.left(), 0, area.width(), area.height()), metrics);
  const double legend_height = layout.Legend.empty() ? 0 : layout.Legend.back().TextArea.bottom();
  layout.LegendArea =
      QRectF(area.left(), area.bottom() - legend_height, area.width(), legend_height);
  for (LegendEntry& entry : layout.Legend) {
    entry.Sample.translate(0, layout.LegendArea.top());
    entry.TextArea.translate(0, layout.LegendArea.top());
  }
  layout.AxisTitle = QRectF(area.left(), area.top(), axis_width + line * 2, line);
  layout.Plot = QRectF(QPointF(area.left() + axis_width, area.top() + line * 1.5),
                       QPointF(area.right() - line * 0.5, layout.LegendArea.top() - line * 1.4));
  if (layout.Plot.width() <= 0 || layout.Plot.height() <= 0) return layout;

  const std::size_t cycles = data.Cycles.size();
  const double plot_width = layout.Plot.width();
  const double next_width = data.Next ? std::max(plot_width / static_cast<double>(cycles + 1),
                                                 std::min(kMinimumNextSlot, plot_width / 4))
                                      : 0;
  layout.SlotWidth = (plot_width - next_width) / static_cast<double>(cycles);
  layout.MarkerRadius = Clamp(layout.SlotWidth * 0.35, 1.5, 4.5);
  for (std::size_t i = 0; i < cycles; ++i)
    layout.Markers.push_back(MarkerOf(layout, i, data.Cycles[i]));

  // Beyond the plausible bounds their tint shows, not the band.
  const QRectF plausible(
      QPointF(layout.Plot.left(), layout.Y(layout.Clamped(kLongestPlausibleInterval))),
      QPointF(layout.Plot.right(), layout.Y(layout.Clamped(kShortestPlausibleInterval))));
  layout.Band =
      QRectF(QPointF(layout.Plot.left(), layout.Y(layout.Clamped(data.Average + data.Deviation))),
             QPointF(layout.Plot.right(), layout.Y(layout.Clamped(data.Average - data.Deviation))))
          .intersected(plausible);
  layout.AverageY = layout.Y(layout.Clamped(data.Average));
  layout.ShortestBoundY = layout.Y(layout.Clamped(kShortestPlausibleInterval));
  layout.LongestBoundY = layout.Y(layout.Clamped(kLongestPlausibleInterval));
  if (data.Next) {
    const double center_x = layout.Plot.right() - next_width / 2;
    const double width = std::min(next_width * 0.6, line * 1.5);
    const DayRange margin{data.Next->Length() - data.Next->Margin,
                          data.Next->Length() + data.Next->Margin};
    layout.NextWindow = WindowRect(layout, data.Window80.value_or(margin), center_x, width);
    if (data.Window90) layout.NextWindow90 = WindowRect(layout, *data.Window90, center_x, width);
    layout.PredictedDayY = layout.Y(layout.Clamped(data.Next->Length()));
  }
  for (const ChartHint& hint : data.Hints)
    layout.Hints.push_back(QPointF(layout.SlotCenterX(hint.Slot),
                                   layout.Y(layout.Clamped(hint.Offset))));
  layout.LengthTicks = LengthTicks(layout, line);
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
  if (data.IsEmpty() || layout.SlotWidth <= 0) return {};
  // The predicted window is a narrow bar: its tip answers anywhere in its slot, also above
  // and below the plot's lengths.
  const QRectF column(layout.Plot.left(), layout.Area.top(), layout.Plot.width(),
                      layout.Plot.bottom() - layout.Area.top());
  if (!column.contains(point)) return {};
  const double slot = std::floor((point.x() - layout.Plot.left()) / layout.SlotWidth);
  if (slot < static_cast<double>(data.Cycles.size()))
    return data.CycleTexts.value(static_cast<qsizetype>(slot));
  return data.NextText;
}

}  // namespace quindra
