#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "core/day_number.h"
#include "tests/app/window_test_base.h"

namespace quindra {
namespace {

// 15 December 2026, a Tuesday in the middle of its fortnight.
const DayNumber kToday = static_cast<DayNumber>(FromCivilDate(2026, 12, 15));

}  // namespace

// What a screen reader finds in the window, read through Qt's accessibility interfaces as
// AT-SPI reads them on a desktop.
class AccessibilityTest : public testing::WindowTestBase {
  Q_OBJECT

 private:
  QAccessibleInterface* Accessible(QObject* object) const {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible == nullptr) qFatal("no accessible interface");
    return accessible;
  }

  // The grid's cell as a screen reader meets it; column and row as the calendar counts them.
  QAccessibleInterface* Cell(int column, int row) const {
    QAccessibleTableInterface* table = Accessible(Grid())->tableInterface();
    if (table == nullptr) qFatal("the grid is no table");
    return table->cellAt(row - 1, column - 1);
  }

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void widgetsHaveNamesAndDescriptions() {
    Start({}, kToday);
    QCOMPARE(Accessible(Grid())->text(QAccessible::Name), QStringLiteral("Koledar"));
    QCOMPARE(Accessible(Child<QPlainTextEdit>("MemoM"))->text(QAccessible::Name),
             QStringLiteral("Pričakovana menstruacija"));
    QCOMPARE(Accessible(Child<QPlainTextEdit>("MemoN"))->text(QAccessible::Name),
             QStringLiteral("Nosečnost"));
    for (const char* name : {"Koldr2Minus", "Koldr1Minus", "KoldrD", "Koldr1Plus", "Koldr2Plus"}) {
      auto* button = Child<QToolButton>(name);
      QCOMPARE(Accessible(button)->text(QAccessible::Name), button->text());
      QCOMPARE(Accessible(button)->text(QAccessible::Description), button->toolTip());
    }
  }

  void dayCellsSpeakTheirMarksAndKeepTheirText() {
    Start({}, kToday);
    Click(4, 2);  // a first day of menstruation on 15 December, with the prediction on
    const QString date = QStringLiteral("torek, 15.\u00A0decembra 2026");
    const QString expected = date + QStringLiteral(": prvi dan menstruacije");
    QCOMPARE(Cell(4, 2)->text(QAccessible::Name), CellText(4, 2));
    QCOMPARE(CellText(4, 2), QStringLiteral("15.12.  M"));
    QCOMPARE(Cell(4, 2)->text(QAccessible::Description), expected);
    QCOMPARE(Grid()->item(1, 3)->toolTip(), expected);
    QCOMPARE(Cell(4, 3)->text(QAccessible::Description),
             QStringLiteral("sreda, 16.\u00A0decembra 2026"));

    // The words follow every fill, as the texts do.
    Click(4, 2);
    QCOMPARE(Cell(4, 2)->text(QAccessible::Description), date);
  }

  // The words of a day are Slovenian whatever the system's language, the month in the genitive.
  void dayWordsAreTheSameUnderEveryLocale() {
    const QLocale previous;
    for (const char* name : {"C", "en_US", "sl_SI"}) {
      QLocale::setDefault(QLocale(QString::fromLatin1(name)));
      Start({}, kToday);
      QCOMPARE(Cell(4, 2)->text(QAccessible::Description),
               QStringLiteral("torek, 15.\u00A0decembra 2026"));
      QCOMPARE(Grid()->item(1, 3)->toolTip(), QStringLiteral("torek, 15.\u00A0decembra 2026"));
      form_->close();
      form_.reset();
    }
    QLocale::setDefault(previous);
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::AccessibilityTest)
#include "accessibility_test.moc"
