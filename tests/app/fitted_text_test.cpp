/*
 * Checks DrawFittedText by its pixels: a text is drawn on a white image, and the first and last
 * inked columns are compared with the area it was given. One test uses a text far too wide for the
 * area, the other a text that fits and must keep its natural width.
 */
#include "app/window/fitted_text.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace quindra {

class FittedTextTest : public QObject {
  Q_OBJECT

 private:
  static QFont SmallFont() {
    QFont font;
    font.setPixelSize(11);
    return font;
  }

  // The columns of a 200 x 20 image in which something was drawn.
  static std::pair<int, int> InkedColumns(const QString& text, const QRect& area) {
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(SmallFont());
    painter.setPen(Qt::black);
    DrawFittedText(painter, area, Qt::AlignVCenter, text);
    painter.end();
    // Both stay -1 when nothing is drawn, which fails the tests' first >= 20 checks.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        // Anything but pure white counts, so the pale edge pixels of smoothed letters do too.
        if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
    return {first, last};
  }

 private slots:
  // The text's last letter lies far beyond the area; narrowed, it is drawn at the area's end.
  void aWideTextIsNarrowedToTheArea() {
    const QString text = QStringLiteral("X") + QString(100, QLatin1Char(' ')) + QLatin1Char('X');
    // The area covers columns 20 to 79, so a last inked column of 70 to 79 shows the second X
    // pulled in to the right end, neither cut off nor outside.
    const auto [first, last] = InkedColumns(text, QRect(20, 0, 60, 20));
    QVERIFY(first >= 20 && first < 25);
    QVERIFY(last >= 70 && last < 80);
  }

  void aTextThatFitsKeepsItsWidth() {
    const QRect area(20, 0, 160, 20);
    const auto [first, last] = InkedColumns(QStringLiteral("X  X"), area);
    const int natural = QFontMetrics(SmallFont()).horizontalAdvance(QStringLiteral("X  X"));
    QVERIFY(first >= 20 && first < 25);
    QVERIFY(last < 20 + natural + 1);
    QVERIFY(last > 20 + natural - 5);
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::FittedTextTest)
#include "fitted_text_test.moc"
