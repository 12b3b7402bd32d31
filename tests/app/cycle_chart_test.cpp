#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <vector>

#include "app/chart/cycle_chart_data.h"
#include "app/chart/cycle_chart_layout.h"
#include "app/chart/cycle_chart_painter.h"
#include "app/chart/cycle_chart_window.h"
#include "core/cycle_stats.h"
#include "tests/app/window_test_base.h"

namespace quindra {
namespace {

// 1 March 2026; today well after the recorded days.
const DayNumber kFirst = static_cast<DayNumber>(FromCivilDate(2026, 3, 1));
const DayNumber kToday = static_cast<DayNumber>(FromCivilDate(2026, 12, 15));
const QRectF kArea(10, 10, 620, 300);
// Where the window's calendar begins: its third cycle ends a fortnight after today.
const DayNumber kStart = static_cast<DayNumber>(kToday - 70);

// First days at these offsets from kFirst, recomputed.
CycleChartData ChartOf(const std::vector<int>& offsets) {
  CycleRecord record;
  for (int offset : offsets) record.FirstDays.push_back(static_cast<DayNumber>(kFirst + offset));
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return BuildCycleChartData(record, stats);
}

// Offsets of first days the given cycle lengths apart.
std::vector<int> DaysApart(const std::vector<int>& lengths) {
  std::vector<int> offsets{0};
  for (int length : lengths) offsets.push_back(offsets.back() + length);
  return offsets;
}

struct Rendered {
  QImage image;
  CycleChartLayout layout;
};

Rendered Render(const CycleChartData& data) {
  QImage image(640, 320, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintCycleChart(painter, kArea, data);
  const CycleChartLayout layout =
      LayOutCycleChart(data, kArea, QFontMetricsF(painter.font(), painter.device()));
  painter.end();
  return {image, layout};
}

// The colour at the point or at one of its neighbours, since edges may fall between pixels.
bool ColorNear(const QImage& image, const QPointF& point, const QColor& color, int reach = 1) {
  const QPoint center = point.toPoint();
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const QPoint p = center + QPoint(dx, dy);
      if (image.valid(p) && image.pixelColor(p) == color) return true;
    }
  }
  return false;
}

int CountColor(const QImage& image, const QColor& color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color;
  return count;
}

}  // namespace

class CycleChartTest : public testing::WindowTestBase {
  Q_OBJECT

 private:
  QWidget* Chart() const { return form_->findChild<QWidget*>(QStringLiteral("GrafCiklov")); }
  CycleChartView* ChartView() const {
    return form_->findChild<CycleChartView*>(QStringLiteral("GrafCiklovSlika"));
  }
  QLabel* Summary() const {
    return form_->findChild<QLabel*>(QStringLiteral("GrafCiklovPovzetek"));
  }

  // The window with first days at these offsets from kStart, which lies before today.
  void StartWithDays(const std::vector<int>& offsets) {
    QByteArray content = "1\r\n";
    for (int offset : offsets) content += "M" + QByteArray::number(kStart + offset) + "\r\n";
    WriteFile(QStringLiteral("Tavrik.ini"), "\r\n");
    WriteFile(QStringLiteral("koledar.tvk"), content);
    Start({Path(QStringLiteral("koledar.tvk"))}, kToday);
  }

  // The grid cell of a day in view.
  std::pair<int, int> CellOf(DayNumber day) const {
    for (int column = 1; column < form_->View().ColumnCount; ++column)
      for (int row = 1; row < kGridRows; ++row)
        if (CellDay(form_->View(), column, row) == day) return {column, row};
    qFatal("day %d is not in view", int{day});
  }

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void withoutACycleASentenceStandsForThePlot() {
    for (const std::vector<int>& days : {std::vector<int>{}, std::vector<int>{0}}) {
      const CycleChartData data = ChartOf(days);
      QVERIFY(data.IsEmpty());
      QCOMPARE(data.Summary,
               QStringLiteral("Za graf sta potrebna vsaj dva zabeležena prva dneva menstruacije."));
      const Rendered rendered = Render(data);
      QVERIFY(rendered.layout.Markers.empty());
      QVERIFY(rendered.image != Render(CycleChartData{}).image);  // the sentence
      for (const QColor& color : {kChartCycle, kChartBand, kChartOutsideZone, kChartPrediction})
        QCOMPARE(CountColor(rendered.image, color), 0);
    }
  }

  void oneCycleGetsItsPointTheAverageAndTheNextWindow() {
    const CycleChartData data = ChartOf({0, 28});
    const Rendered r = Render(data);
    QCOMPARE(r.layout.Markers.size(), std::size_t{1});
    const ChartMarker& marker = r.layout.Markers[0];
    QVERIFY(marker.Plausible);
    QCOMPARE(marker.Center.y(), r.layout.Y(28));
    QVERIFY(ColorNear(r.image, marker.Center, kChartCycle, 0));
    QVERIFY(
        ColorNear(r.image, QPointF(r.layout.Plot.left() + 3, r.layout.AverageY), kChartAverage));
    // One cycle says little: the 80 % window leans on the typical spread, 22 to 34 days, each
    // day its full height, with the 90 % window lighter around it.
    QVERIFY(r.layout.NextWindow && r.layout.NextWindow90);
    QCOMPARE(data.Window80, (DayRange{22, 34}));
    const QRectF window = *r.layout.NextWindow;
    QVERIFY(window.left() > marker.Center.x());
    QCOMPARE(window.top(), r.layout.Y(34.5));
    QCOMPARE(window.bottom(), r.layout.Y(21.5));
    QVERIFY(r.layout.NextWindow90->top() < window.top());
    QVERIFY(ColorNear(r.image, QPointF(window.center().x(), r.layout.NextWindow90->top() + 1),
                      kChartPrediction90, 0));
    QVERIFY(ColorNear(r.image, QPointF(window.center().x(), window.top() + window.height() / 5),
                      kChartPrediction, 0));
    QVERIFY(ColorNear(r.image, QPointF(window.center().x(), r.layout.PredictedDayY),
                      kChartPredictedDay));
    QCOMPARE(data.NextText,
             QStringLiteral("Pričakovana naslednja menstruacija: 26.\u00A04.\u00A02026, z "
                            "80-odstotno verjetnostjo med 20.\u00A04. in 2.\u00A05.\u00A02026."));
    // A cycle ends the day before the next first day; one cycle has no sample deviation.
    QCOMPARE(data.CycleTexts[0],
             QStringLiteral("1.\u00A03.\u00A02026 – 28.\u00A03.\u00A02026: 28 dni"));
    QVERIFY(!data.Summary.contains(QStringLiteral("odklon")));
  }

  void manyCyclesLieInOrderOnAnAxisFittedToThem() {
    const std::vector<int> lengths{26, 30, 26, 30, 27, 29, 28, 31, 25, 28, 29, 27};
    const CycleChartData data = ChartOf(DaysApart(lengths));
    const Rendered r = Render(data);
    QCOMPARE(r.layout.Markers.size(), lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      const ChartMarker& marker = r.layout.Markers[i];
      QVERIFY(r.layout.Plot.contains(marker.Center));
      QCOMPARE(marker.Center.y(), r.layout.Y(lengths[i]));
      QVERIFY(ColorNear(r.image, marker.Center, kChartCycle, 0));
      if (i > 0) QVERIFY(marker.Center.x() > r.layout.Markers[i - 1].Center.x());
    }
    QVERIFY(r.layout.NextWindow->left() > r.layout.Markers.back().Center.x());
    // Between the average and the band's edge, left of the first point.
    const double x = r.layout.Plot.left() + 2;
    QVERIFY(r.layout.Band.height() > 6);
    QVERIFY(ColorNear(r.image, QPointF(x, (r.layout.Band.top() + r.layout.AverageY) / 2 - 1),
                      kChartBand, 0));
    // The axis fits 25 to 31 days with some room: 26 and 32 days lie far apart, and the
    // plausible bounds, far from the data, are neither drawn nor tinted.
    QVERIFY(r.layout.AxisLow >= 20 && r.layout.AxisLow < 25);
    QVERIFY(r.layout.AxisHigh > 31 && r.layout.AxisHigh <= 36);
    QVERIFY(r.layout.Y(26) - r.layout.Y(32) > r.layout.Plot.height() / 3);
    QVERIFY(!r.layout.ShowsShortestBound && !r.layout.ShowsLongestBound);
    QCOMPARE(CountColor(r.image, kChartOutsideZone), 0);
    QCOMPARE(CountColor(r.image, kChartBound), 0);
    QVERIFY(r.layout.LengthTicks.size() >= 3);
    // No label sits on the bottom edge, where it would run into the first date.
    const double line = QFontMetricsF(QFont()).lineSpacing();
    for (double tick : r.layout.LengthTicks) {
      QVERIFY(tick >= r.layout.AxisLow && tick <= r.layout.AxisHigh);
      QVERIFY(r.layout.Y(tick) <= r.layout.Plot.bottom() - line / 2);
    }
    QCOMPARE(r.layout.DateLabels.front().Slot, std::size_t{0});
    QCOMPARE(r.layout.DateLabels.back().Slot, lengths.size());  // under the predicted window
    QVERIFY(data.Summary.startsWith(
        QStringLiteral("Število ciklusov: 12, najkrajši 25 dni, najdaljši 31 dni")));
  }

  // A cycle near a plausible bound brings that bound into view with its zone, not the other.
  void aBoundNearTheDataIsShown() {
    const Rendered r = Render(ChartOf(DaysApart({16, 28, 30, 27, 29})));
    QVERIFY(r.layout.ShowsShortestBound);
    QVERIFY(!r.layout.ShowsLongestBound);
    QVERIFY(r.layout.AxisLow < kShortestPlausibleInterval);
    QVERIFY(r.layout.AxisHigh < kLongestPlausibleInterval - kChartBoundReach);
    const double x = r.layout.Plot.left() + 2;
    QVERIFY(ColorNear(r.image, QPointF(x, (r.layout.Plot.bottom() + r.layout.ShortestBoundY) / 2),
                      kChartOutsideZone, 0));
    bool bound = false;
    for (int dx = 0; dx < 12; ++dx)
      bound = bound || ColorNear(r.image, QPointF(x + dx, r.layout.ShortestBoundY), kChartBound);
    QVERIFY(bound);
    QVERIFY(ColorNear(r.image, r.layout.Markers[0].Center, kChartCycle, 0));
  }

  // The legend keeps each sample with its words and wraps to the chart's width.
  void legendWrapsToANarrowChart() {
    const CycleChartData data = ChartOf(DaysApart({28, 14, 30}));
    QImage image(640, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF narrow(10, 10, 260, 300);
    const CycleChartLayout layout = LayOutCycleChart(data, narrow, metrics);
    // Cycles, outside the bounds, average, deviation, the 80 % and the 90 % window.
    QCOMPARE(layout.Legend.size(), std::size_t{6});
    QSet<double> lines;
    for (const LegendEntry& entry : layout.Legend) {
      lines.insert(entry.TextArea.top());
      QVERIFY(narrow.contains(entry.Sample));
      QVERIFY(entry.TextArea.right() <= narrow.right() + 0.5);
      QVERIFY(entry.TextArea.left() > entry.Sample.right());
      QCOMPARE(entry.Sample.center().y(), entry.TextArea.center().y());
    }
    QVERIFY(lines.size() > 1);
    QVERIFY(layout.Plot.bottom() < layout.LegendArea.top());
    QCOMPARE(LayOutCycleChart(data, kArea, metrics).Legend.size(), std::size_t{6});
  }

  void implausibleCyclesAreSetApartAndKeptOnTheAxis() {
    const std::vector<int> lengths{28, 50, 27, 5, 200, 14};
    const CycleChartData data = ChartOf(DaysApart(lengths));
    const Rendered r = Render(data);
    const struct {
      bool plausible;
      int clipped;
    } expected[] = {{true, 0}, {false, 0}, {true, 0}, {false, 0}, {false, +1}, {false, 0}};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      const ChartMarker& marker = r.layout.Markers[i];
      QCOMPARE(marker.Plausible, expected[i].plausible);
      QCOMPARE(marker.Clipped, expected[i].clipped);
      QVERIFY(r.layout.Plot.contains(marker.Center));
      QVERIFY(
          ColorNear(r.image, marker.Center, marker.Plausible ? kChartCycle : kChartImplausible, 0));
    }
    // The axis reaches down to 5 days and up to its ceiling, where 200 days sit on the edge.
    QCOMPARE(r.layout.Markers[3].Center.y(), r.layout.Y(5));
    QCOMPARE(r.layout.AxisHigh, kChartAxisCeiling);
    QVERIFY(r.layout.Markers[4].Center.y() < r.layout.Y(kChartAxisCeiling - 10));
    QVERIFY(r.layout.ShowsShortestBound && r.layout.ShowsLongestBound);
    QVERIFY(data.Summary.contains(QStringLiteral("Zunaj 15–45 dni: 4.")));
    QCOMPARE(
        data.CycleTexts[4],
        QStringLiteral("19.\u00A06.\u00A02026 – 4.\u00A01.\u00A02027: 200 dni (zunaj 15–45 dni)"));
  }

  void tooltipsNameTheCycleOrTheWindowUnderThePoint() {
    const CycleChartData data = ChartOf({0, 28, 57, 85});
    const CycleChartLayout layout = Render(data).layout;
    QCOMPARE(ChartToolTipAt(data, layout, layout.Markers[1].Center),
             QStringLiteral("29.\u00A03.\u00A02026 – 26.\u00A04.\u00A02026: 29 dni"));
    QCOMPARE(ChartToolTipAt(data, layout, layout.NextWindow->center()), data.NextText);
    // The bar is narrow: above and below it in its slot the tip still names it.
    QCOMPARE(ChartToolTipAt(data, layout,
                            QPointF(layout.NextWindow->center().x(), layout.Plot.top() + 1)),
             data.NextText);
    QCOMPARE(ChartToolTipAt(data, layout,
                            QPointF(layout.NextWindow->right() + 1, layout.Plot.bottom() - 1)),
             data.NextText);
    QCOMPARE(ChartToolTipAt(data, layout, kArea.topLeft()), QString());
  }

  void fiveHundredCyclesKeepTheirDatesApart() {
    std::vector<int> lengths(500);
    for (std::size_t i = 0; i < lengths.size(); ++i) lengths[i] = 26 + static_cast<int>(i % 5);
    const CycleChartData data = ChartOf(DaysApart(lengths));
    QImage image(640, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const CycleChartLayout layout = LayOutCycleChart(data, kArea, metrics);
    QCOMPARE(layout.Markers.size(), std::size_t{500});
    QVERIFY(layout.Plot.contains(layout.Markers.back().Center));
    const double width = metrics.horizontalAdvance(data.FirstDayTexts[0]);
    QVERIFY(layout.DateLabels.size() > 2);
    for (std::size_t i = 1; i < layout.DateLabels.size(); ++i)
      QVERIFY(layout.DateLabels[i].X - layout.DateLabels[i - 1].X > width);
  }

  // A cycle like two of hers: a ring at the likely day, the question in its tooltip, and one
  // button that marks the day as a single step to undo.
  void aLikelyForgottenFirstDayIsHintedAndMarkedOnlyByHer() {
    StartWithDays({0, 28, 56, 84, 140, 168});
    Child<QAction>("cycleChartAction")->trigger();
    const CycleChartData& data = ChartView()->Data();
    QCOMPARE(data.Hints.size(), std::size_t{1});
    const DayNumber likely = static_cast<DayNumber>(kStart + 112);
    QCOMPARE(data.Hints[0].Day, likely);
    QCOMPARE(data.Hints[0].Slot, std::size_t{3});
    QVERIFY(data.CycleTexts[3].endsWith(data.Hints[0].Question));
    QVERIFY(data.Summary.contains(data.Hints[0].Question));
    const CycleChartLayout layout = LayOutCycleChart(data, kArea, QFontMetricsF(QFont()));
    QCOMPARE(layout.Hints.size(), std::size_t{1});
    QCOMPARE(layout.Hints[0].y(), layout.Y(28));
    QVERIFY(!form_->Document().Record().IsMenstruationDay(likely));

    auto* mark = Chart()->findChild<QPushButton*>(QStringLiteral("GrafCiklovOznaci"));
    QVERIFY(mark && mark->isVisible());
    QCOMPARE(mark->text(), QStringLiteral("&Označi prvi dan menstruacije"));
    mark->click();
    QVERIFY(form_->Document().Record().IsMenstruationDay(likely));
    QVERIFY(ChartView()->Data().Hints.empty());
    QVERIFY(!mark->isVisible());
    Child<QAction>("undoAction")->trigger();
    QVERIFY(!form_->Document().Record().IsMenstruationDay(likely));
    QCOMPARE(ChartView()->Data().Hints.size(), std::size_t{1});
  }

  void menuOpensTheChartWhichFollowsTheGridAndClosesOnEscape() {
    StartWithDays({0, 28, 57});
    auto* menu = Child<QMenu>("viewMenu");
    QCOMPARE(menu->title(), QStringLiteral("Pre&gled"));
    const QList<QAction*> bar = Child<QMenuBar>("mainMenu")->actions();
    QCOMPARE(bar.indexOf(menu->menuAction()),
             bar.indexOf(Child<QMenu>("optionsMenu")->menuAction()) + 1);
    auto* action = Child<QAction>("cycleChartAction");
    QCOMPARE(action->text(), QStringLiteral("&Graf ciklusov"));
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    QVERIFY(Chart() == nullptr);

    action->trigger();
    QVERIFY(Chart() && Chart()->isVisible());
    QCOMPARE(Chart()->accessibleName(), QStringLiteral("Graf ciklusov"));
    QCOMPARE(Chart()->windowTitle(), QStringLiteral("Graf ciklusov"));
    QCOMPARE(ChartView()->Data().Cycles.size(), std::size_t{2});
    QVERIFY(Summary()->text().startsWith(QStringLiteral("Število ciklusov: 2, najkrajši 28 dni")));
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(Summary());
    QVERIFY(label && label->text(QAccessible::Name)
                         .contains(QStringLiteral("vzorčni standardni odklon 0,71 dneva")));

    // Hovering over the second point names that cycle.
    CycleChartView* view = ChartView();
    const CycleChartLayout layout =
        LayOutCycleChart(view->Data(), view->ChartArea(), QFontMetricsF(view->font()));
    const QPoint point = layout.Markers[1].Center.toPoint();
    QHelpEvent hover(QEvent::ToolTip, point, view->mapToGlobal(point));
    QApplication::sendEvent(view, &hover);
    QCOMPARE(QToolTip::text(), view->Data().CycleTexts[1]);

    // A first day marked in the grid after the last one: a third cycle at once.
    const auto [column, row] = CellOf(static_cast<DayNumber>(kStart + 85));
    Click(column, row);
    QCOMPARE(ChartView()->Data().Cycles.size(), std::size_t{3});
    QVERIFY(Summary()->text().startsWith(QStringLiteral("Število ciklusov: 3")));

    // No caret in the summary: the keyboard goes from point to point of the chart, and the
    // chosen point's words are what a screen reader reads.
    QVERIFY(!(Summary()->textInteractionFlags() & Qt::TextSelectableByKeyboard));
    QCOMPARE(Summary()->focusPolicy(), Qt::NoFocus);
    view = ChartView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->ChosenSlot(), std::optional<std::size_t>(3));
    QCOMPARE(view->accessibleName(), view->Data().NextText);
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->ChosenSlot(), std::optional<std::size_t>(1));
    QAccessibleInterface* chosen = QAccessible::queryAccessibleInterface(view);
    QVERIFY(chosen);
    QCOMPARE(chosen->text(QAccessible::Name), view->Data().CycleTexts[1]);
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(view->ChosenSlot(), std::optional<std::size_t>(0));

    QTest::keyClick(Chart(), Qt::Key_Escape);
    QVERIFY(!Chart()->isVisible());
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::CycleChartTest)
#include "cycle_chart_test.moc"
