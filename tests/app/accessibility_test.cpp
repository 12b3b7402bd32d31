#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QCheckBox>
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
    // How to mark by keyboard, where a screen reader user looks for it.
    const QString how = Accessible(Grid())->text(QAccessible::Description);
    for (const char* key : {"Preslednica", "Enter", "Ctrl"})
      QVERIFY2(how.contains(QString::fromLatin1(key)), key);
    QCOMPARE(Accessible(Child<QPlainTextEdit>("menstruationReport"))->text(QAccessible::Name),
             QStringLiteral("Pričakovana menstruacija"));
    QCOMPARE(Accessible(Child<QPlainTextEdit>("pregnancyReport"))->text(QAccessible::Name),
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
    } buttons[] = {{"pageBackButton", "- -", "Stran nazaj"},
                   {"halfPageBackButton", "-", "Pol strani nazaj"},
                   {"todayButton", "D", "Danes"},
                   {"halfPageForwardButton", "+", "Pol strani naprej"},
                   {"pageForwardButton", "+ +", "Stran naprej"}};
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
    Child<QToolButton>("pageForwardButton")->click();
    QCOMPARE(form_->View().FirstShownDay, first + page);
    Child<QToolButton>("halfPageBackButton")->click();
    QCOMPARE(form_->View().FirstShownDay, first + page - form_->View().ColumnCount / 2 * 14);
  }

  // What the action on a day says it does, in Slovenian, by the day's mark of the active tab.
  QString ActionName(int column, int row) const {
    return Cell(column, row)
        ->actionInterface()
        ->localizedActionName(QAccessibleActionInterface::toggleAction());
  }

  // A screen reader's action on a day is her choice of that day, as a click is: it toggles the
  // active tab's mark and makes the day current, as often as it is done. Its name says what it
  // will do.
  void dayCellActionTogglesTheMark() {
    Start({}, kToday);
    QAccessibleActionInterface* action = Cell(5, 3)->actionInterface();
    QVERIFY(action != nullptr);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    QCOMPARE(ActionName(5, 3), QString::fromUtf8("Označi"));
    QVERIFY(
        !action->localizedActionDescription(QAccessibleActionInterface::toggleAction()).isEmpty());
    const DayNumber day = DayOf(5, 3);

    action->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(Record().IsMenstruationDay(day));
    QVERIFY(form_->Commands().History().Modified());
    QVERIFY(CurrentCell() == std::make_pair(5, 3));
    QCOMPARE(CellText(5, 3), QStringLiteral("30.12.  M"));
    QCOMPARE(ActionName(5, 3), QStringLiteral("Odstrani oznako"));

    // The day is now the current cell; the same action takes the mark off again.
    Cell(5, 3)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!Record().IsMenstruationDay(day));
    QVERIFY(CurrentCell() == std::make_pair(5, 3));

    // Another tab, another mark, as with a click; the M of a day is not the o it would set.
    Click(5, 4);
    Child<QTabWidget>("markTabs")->setCurrentWidget(Child<QWidget>("ovulationMarkTab"));
    QCOMPARE(ActionName(5, 4), QString::fromUtf8("Označi"));
    Cell(5, 4)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(CellText(5, 4).endsWith(QLatin1Char('o')));
    QCOMPARE(ActionName(5, 4), QStringLiteral("Odstrani oznako"));
    ExpectCancelledSaveAtClose();

    // The rest of the program keeps Qt's own words for its toggles.
    QCheckBox other;
    QAccessibleActionInterface* toggle = Accessible(&other)->actionInterface();
    QVERIFY(toggle != nullptr);
    QVERIFY(toggle->localizedActionName(QAccessibleActionInterface::toggleAction()) !=
            ActionName(5, 3));
  }

  // The grid is a table with its headers as Qt's tables have them: the focus a view reports
  // by its child's number lands on the current day, and each day knows its headers.
  void dayCellsSitInTheirTable() {
    Start({}, kToday);
    QAccessibleInterface* grid = Accessible(Grid());
    const auto [column, row] = CurrentCell();
    const int child = row * (Grid()->columnCount() + 1) + column;
    QCOMPARE(grid->child(child), Cell(column, row));
    QCOMPARE(grid->indexOfChild(Cell(column, row)), child);
    QCOMPARE(grid->focusChild(), Cell(column, row));
    QVERIFY(Cell(column, row)->state().selected);
    QAccessibleTableCellInterface* cell = Cell(column, row)->tableCellInterface();
    QCOMPARE(cell->columnHeaderCells().value(0)->text(QAccessible::Name), CellText(column, 0));
    QCOMPARE(cell->rowHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("TOR"));
    QCOMPARE(grid->childAt(Cell(column, row)->rect().center().x(),
                           Cell(column, row)->rect().center().y()),
             Cell(column, row));
  }

  // A screen reader hears of a day when its words change (the grid turns each change of an
  // item's accessible text into a name change of its cell): a refill that changes nothing
  // changes no words, a click only those of the day clicked.
  void onlyChangedDaysAreAnnounced() {
    Start({}, kToday);
    QList<QModelIndex> renamed;
    connect(Grid()->model(), &QAbstractItemModel::dataChanged, this,
            [&renamed](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
              QCOMPARE(first, last);
              if (roles.contains(Qt::AccessibleTextRole)) renamed.append(first);
            });
    Child<QAction>("predictOvulationAction")->trigger();
    Child<QAction>("predictOvulationAction")->trigger();
    Child<QToolButton>("todayButton")->click();
    QCOMPARE(renamed.size(), 0);
    Click(5, 3);
    QCOMPARE(renamed, (QList<QModelIndex>{Grid()->model()->index(2, 4)}));
    Child<QToolButton>("halfPageForwardButton")->click();
    QVERIFY(renamed.size() > 100);
    ExpectCancelledSaveAtClose();
  }

  // Today's cell says so, wherever the selection is; no other cell does.
  void todaySaysDanes() {
    Start({}, kToday);
    Click(5, 3);
    Click(5, 3);
    QCOMPARE(Cell(4, 2)->text(QAccessible::Name),
             QStringLiteral("danes, torek, 15.\u00A0decembra 2026"));
    QCOMPARE(Grid()->item(1, 3)->toolTip(), QStringLiteral("danes, torek, 15.\u00A0decembra 2026"));
    const auto cells_saying_today = [this] {
      int count = 0;
      for (int column = 1; column < form_->View().ColumnCount; ++column) {
        for (int row = 1; row <= kDaysPerColumn; ++row)
          count += Cell(column, row)->text(QAccessible::Name).contains(QStringLiteral("danes"));
      }
      return count;
    };
    QCOMPARE(cells_saying_today(), 1);
    Child<QToolButton>("pageForwardButton")->click();
    QCOMPARE(cells_saying_today(), 0);
    Child<QToolButton>("todayButton")->click();
    QCOMPARE(cells_saying_today(), 1);
  }

  void dayCellsSpeakTheirMarksAndKeepTheirText() {
    Start({}, kToday);
    Click(4, 2);  // a first day of menstruation on 15 December, with the prediction on
    const QString date = QStringLiteral("danes, torek, 15.\u00A0decembra 2026");
    const QString expected = date + QStringLiteral(": prvi dan menstruacije");
    QCOMPARE(Cell(4, 2)->text(QAccessible::Description), CellText(4, 2));
    QCOMPARE(CellText(4, 2), QStringLiteral("15.12.  M"));
    QCOMPARE(Cell(4, 2)->text(QAccessible::Name), expected);
    QCOMPARE(Grid()->item(1, 3)->toolTip(), expected);
    QCOMPARE(Cell(4, 3)->text(QAccessible::Name), QStringLiteral("sreda, 16.\u00A0decembra 2026"));

    // The words follow every fill, as the texts do.
    Click(4, 2);
    QCOMPARE(Cell(4, 2)->text(QAccessible::Name), date);
    QCOMPARE(Cell(4, 2)->text(QAccessible::Description), CellText(4, 2));
  }

  // The words of a day are Slovenian whatever the system's language, the month in the genitive.
  void dayWordsAreTheSameUnderEveryLocale() {
    const QLocale previous;
    for (const char* name : {"C", "en_US", "sl_SI"}) {
      QLocale::setDefault(QLocale(QString::fromLatin1(name)));
      Start({}, kToday);
      QCOMPARE(Cell(4, 2)->text(QAccessible::Name),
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
