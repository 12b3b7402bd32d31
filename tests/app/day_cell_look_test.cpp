#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "app/window/day_cell_colours.h"
#include "app/window/day_cell_delegate.h"
#include "app/window/day_cell_roles.h"
#include "tests/app/window_test_base.h"

namespace quindra {
namespace {

// 15 December 2026, a Tuesday: cell (4, 2) at the home position.
const DayNumber kToday = static_cast<DayNumber>(FromCivilDate(2026, 12, 15));

// WCAG 2's relative luminance and contrast ratio, written out from their definition.
double Luminance(const QColor& colour) {
  const auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double x = Luminance(a);
  const double y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QPalette Palette(const char* base, const char* text, const char* highlight) {
  QPalette palette;
  palette.setColor(QPalette::Base, QColor(QString::fromLatin1(base)));
  palette.setColor(QPalette::Text, QColor(QString::fromLatin1(text)));
  palette.setColor(QPalette::Highlight, QColor(QString::fromLatin1(highlight)));
  return palette;
}

}  // namespace

// How a day cell looks: records stronger than predictions, today outlined, every text legible.
class DayCellLookTest : public testing::WindowTestBase {
  Q_OBJECT

 private:
  QModelIndex Index(int column, int row) const {
    return Grid()->model()->index(row - 1, column - 1);
  }

  QStringList Parts(int column, int row) const {
    return Index(column, row).data(kTextPartsRole).toStringList();
  }

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void everyTextKeepsItsContrast_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("current");
    const QPalette style = QApplication::palette();
    const QPalette dark = Palette("#232629", "#eff0f1", "#3daee9");
    const QPalette pale_highlight = Palette("#ffffff", "#31363b", "#cce8ff");
    QTest::newRow("the style's palette") << style << false;
    QTest::newRow("the style's palette, current cell") << style << true;
    QTest::newRow("dark") << dark << false;
    QTest::newRow("dark, current cell") << dark << true;
    QTest::newRow("pale highlight, current cell") << pale_highlight << true;
  }

  void everyTextKeepsItsContrast() {
    QFETCH(QPalette, palette);
    QFETCH(bool, current);
    const DayCellColours colours = DayCellColoursOf(palette, current);
    const double text = Contrast(colours.Text, colours.Background);
    const double predictions = Contrast(colours.Predictions, colours.Background);
    const double frame = Contrast(colours.TodayFrame, colours.Background);
    qInfo("background %s: date and records %s %.2f:1, predictions %s %.2f:1, today's frame %.2f:1",
          qPrintable(colours.Background.name()), qPrintable(colours.Text.name()), text,
          qPrintable(colours.Predictions.name()), predictions, frame);
    QVERIFY(text >= 4.5);
    QVERIFY(predictions >= 4.5);
    QVERIFY(frame >= 3.0);  // enough for a shape that is no text
    // The shade sets predictions apart beside the weight; the tint marks the current cell.
    QVERIFY(colours.Predictions != colours.Text);
    if (current) QVERIFY(colours.Background != palette.color(QPalette::Base));
  }

  // The texts stay as they are; their parts tell the delegate what was recorded, which it
  // draws bold, while predictions keep the regular weight in their own shade.
  void recordsAreDrawnStrongerThanPredictions() {
    Start({}, kToday);
    Click(2, 2);  // 17 November
    Click(4, 2);  // 15 December: cycles of 28 days, so predictions follow
    const int columns = form_->View().ColumnCount;
    int predicted_cells = 0;
    for (int column = 1; column < columns; ++column) {
      for (int row = 1; row <= kDaysPerColumn; ++row) {
        const QStringList parts = Parts(column, row);
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.join(QString()), CellText(column, row));
        predicted_cells += parts[2].contains(QLatin1Char('?'));
      }
    }
    QVERIFY(predicted_cells > 0);
    QCOMPARE(Parts(4, 2),
             (QStringList{QStringLiteral("15.12.  "), QStringLiteral("M"), QString(), QString()}));

    const DayCellColours colours = DayCellColoursOf(Grid()->palette(), false);
    const QStringList parts = {QStringLiteral("15.12.  "), QStringLiteral("M"), QStringLiteral("?"),
                               QStringLiteral("o")};
    const QList<TextRun> runs =
        DayCellRuns(QStringLiteral("15.12.  M?o"), parts, Grid()->font(), colours);
    QCOMPARE(runs.size(), 4);
    QVERIFY(!runs[0].Font.bold());
    QVERIFY(runs[1].Font.bold());
    QVERIFY(!runs[2].Font.bold());
    QVERIFY(runs[3].Font.bold());
    QCOMPARE(runs[2].Colour, colours.Predictions);
    QCOMPARE(runs[1].Colour, colours.Text);
    // Parts that do not make up the text are not trusted: the text is drawn whole.
    QCOMPARE(DayCellRuns(QStringLiteral("other"), parts, Grid()->font(), colours).size(), 1);
    ExpectCancelledSaveAtClose();
  }

  // Today keeps its outline wherever the current cell goes, and only today has it.
  void todayIsOutlinedWhereverTheCurrentCellIs() {
    Start({}, kToday);
    Click(6, 5);
    Click(6, 5);  // the current cell elsewhere, the record as it was
    const auto outlined = [this] {
      QList<QModelIndex> cells;
      for (int column = 1; column < form_->View().ColumnCount; ++column) {
        for (int row = 1; row <= kDaysPerColumn; ++row) {
          if (Index(column, row).data(kTodayRole).toBool()) cells.append(Index(column, row));
        }
      }
      return cells;
    };
    QCOMPARE(outlined(), (QList<QModelIndex>{Index(4, 2)}));

    const QImage image = Grid()->viewport()->grab().toImage();
    const QColor frame = DayCellColoursOf(Grid()->palette(), false).TodayFrame;
    const QRect today = Grid()->visualRect(Index(4, 2));
    const QRect other = Grid()->visualRect(Index(5, 2));
    QCOMPARE(image.pixelColor(today.left() + 1, today.center().y()), frame);
    QCOMPARE(image.pixelColor(today.center().x(), today.top() + 1), frame);
    QCOMPARE(image.pixelColor(today.right() - 1, today.center().y()), frame);
    QVERIFY(image.pixelColor(other.left() + 1, other.center().y()) != frame);

    Child<QToolButton>("pageForwardButton")->click();
    QVERIFY(outlined().isEmpty());
    Child<QToolButton>("todayButton")->click();
    QCOMPARE(outlined(), (QList<QModelIndex>{Index(4, 2)}));
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::DayCellLookTest)
#include "day_cell_look_test.moc"
