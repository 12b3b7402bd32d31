#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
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
  }

  // The buttons are read by what they do, not by their signs, and "- -" and "-" (or "+" and
  // "+ +") are told apart also in their descriptions.
  void navigationButtonsSayWhatTheyDo() {
    Start({}, kToday);
    const struct {
      const char* button;
      const char* sign;
      const char* name;
    } buttons[] = {{"Koldr2Minus", "- -", "Stran nazaj"},
                   {"Koldr1Minus", "-", "Pol strani nazaj"},
                   {"KoldrD", "D", "Danes"},
                   {"Koldr1Plus", "+", "Pol strani naprej"},
                   {"Koldr2Plus", "+ +", "Stran naprej"}};
    QSet<QString> descriptions;
    for (const auto& expected : buttons) {
      auto* button = Child<QToolButton>(expected.button);
      QCOMPARE(button->text(), QString::fromUtf8(expected.sign));
      QCOMPARE(Accessible(button)->text(QAccessible::Name), QString::fromUtf8(expected.name));
      const QString description = Accessible(button)->text(QAccessible::Description);
      QVERIFY(!description.isEmpty());
      descriptions.insert(description);
    }
    QCOMPARE(descriptions.size(), 5);
    // What the names promise: a whole page is the days shown, half a page half of them.
    const DayNumber first = form_->View().FirstShownDay;
    const int page = (form_->View().ColumnCount - 1) * kDaysPerColumn;
    Child<QToolButton>("Koldr2Plus")->click();
    QCOMPARE(form_->View().FirstShownDay, first + page);
    Child<QToolButton>("Koldr1Minus")->click();
    QCOMPARE(form_->View().FirstShownDay, first + page - form_->View().ColumnCount / 2 * 14);
  }

  // A screen reader's action on a day is her choice of that day, as a click is: it toggles the
  // active tab's mark and makes the day current, as often as it is done.
  void dayCellActionTogglesTheMark() {
    Start({}, kToday);
    QAccessibleActionInterface* action = Cell(5, 3)->actionInterface();
    QVERIFY(action != nullptr);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    const DayNumber day = DayOf(5, 3);

    action->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(Record().IsMenstruationDay(day));
    QVERIFY(form_->Document().Modified());
    QVERIFY(CurrentCell() == std::make_pair(5, 3));
    QCOMPARE(CellText(5, 3), QStringLiteral("30.12.  M"));

    // The day is now the current cell; the same action takes the mark off again.
    Cell(5, 3)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!Record().IsMenstruationDay(day));
    QVERIFY(CurrentCell() == std::make_pair(5, 3));

    // Another tab, another mark, as with a click.
    Child<QTabWidget>("Jezicki")->setCurrentWidget(Child<QWidget>("JezO"));
    Cell(5, 4)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(CellText(5, 4).endsWith(QLatin1Char('o')));
    ExpectCancelledSaveAtClose();
  }

  // Today's cell says so, wherever the selection is; no other cell does.
  void todaySaysDanes() {
    Start({}, kToday);
    Click(5, 3);
    Click(5, 3);
    QCOMPARE(Cell(4, 2)->text(QAccessible::Description),
             QStringLiteral("danes, torek, 15.\u00A0decembra 2026"));
    QCOMPARE(Grid()->item(1, 3)->toolTip(), QStringLiteral("danes, torek, 15.\u00A0decembra 2026"));
    const auto cells_saying_today = [this] {
      int count = 0;
      for (int column = 1; column < form_->View().ColumnCount; ++column) {
        for (int row = 1; row <= kDaysPerColumn; ++row)
          count +=
              Cell(column, row)->text(QAccessible::Description).contains(QStringLiteral("danes"));
      }
      return count;
    };
    QCOMPARE(cells_saying_today(), 1);
    Child<QToolButton>("Koldr2Plus")->click();
    QCOMPARE(cells_saying_today(), 0);
    Child<QToolButton>("KoldrD")->click();
    QCOMPARE(cells_saying_today(), 1);
  }

  void dayCellsSpeakTheirMarksAndKeepTheirText() {
    Start({}, kToday);
    Click(4, 2);  // a first day of menstruation on 15 December, with the prediction on
    const QString date = QStringLiteral("danes, torek, 15.\u00A0decembra 2026");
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
               QStringLiteral("danes, torek, 15.\u00A0decembra 2026"));
      QCOMPARE(Grid()->item(1, 3)->toolTip(),
               QStringLiteral("danes, torek, 15.\u00A0decembra 2026"));
      form_->close();
      form_.reset();
    }
    QLocale::setDefault(previous);
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::AccessibilityTest)
#include "accessibility_test.moc"
