#include "app/window/calendar_grid.h"

#include <QSignalSpy>
#include <QTest>

namespace quindra {

// A bare grid whose cells hold texts that start with the characters typed below, so Qt's
// keyboard search would find a cell to jump to.
class CalendarGridTest : public QObject {
  Q_OBJECT

 private:
  static void FillTexts(CalendarGrid& grid) {
    for (int column = 0; column < grid.columnCount(); ++column) {
      for (int row = 0; row < grid.rowCount(); ++row) {
        const QString text = QStringLiteral("%1.%2 ").arg(row + 10).arg(column + 1);
        grid.setItem(row, column, new QTableWidgetItem(text));
      }
    }
    grid.item(3, 2)->setText(QStringLiteral("a M"));
    grid.item(4, 2)->setText(QStringLiteral("D +"));
    grid.item(5, 2)->setText(QStringLiteral("+"));
    grid.item(6, 2)->setText(QStringLiteral("-"));
  }

 private slots:
  void init() {
    grid_ = std::make_unique<CalendarGrid>();
    FillTexts(*grid_);
    grid_->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
    grid_->setCurrentCell(1, 1);
  }

  void cleanup() { grid_.reset(); }

  void typedCharactersChooseNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("digit") << QStringLiteral("1");
    QTest::newRow("the same digit three times") << QStringLiteral("111");
    QTest::newRow("letter") << QStringLiteral("a");
    QTest::newRow("capital D") << QStringLiteral("D");
    QTest::newRow("plus") << QStringLiteral("+");
    QTest::newRow("minus") << QStringLiteral("-");
  }

  void typedCharactersChooseNothing() {
    QFETCH(QString, typed);
    QSignalSpy chosen(grid_.get(), &CalendarGrid::cellChosen);
    QTest::keyClicks(grid_.get(), typed);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(grid_->currentRow(), 1);
    QCOMPARE(grid_->currentColumn(), 1);
  }

  // Text committed by an input method takes another way to the keyboard search.
  void inputMethodTextChoosesNothing() {
    QSignalSpy chosen(grid_.get(), &CalendarGrid::cellChosen);
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("1"));
    QApplication::sendEvent(grid_.get(), &event);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(grid_->currentRow(), 1);
  }

  // The window gives some keys a meaning of its own, so the grid passes them on.
  void otherKeysAreLeftToTheWindow() {
    for (const Qt::Key key : {Qt::Key_D, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_1}) {
      QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)));
      QApplication::sendEvent(grid_.get(), &event);
      QVERIFY2(!event.isAccepted(), qPrintable(QString::number(key, 16)));
    }
  }

  void navigationKeysChooseTheCellReached_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("down") << int(Qt::Key_Down) << 2 << 1;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << 1;
    QTest::newRow("right") << int(Qt::Key_Right) << 1 << 2;
    QTest::newRow("left") << int(Qt::Key_Left) << 1 << 0;
    QTest::newRow("home") << int(Qt::Key_Home) << 1 << 0;
    QTest::newRow("end") << int(Qt::Key_End) << 1 << 7;
  }

  void navigationKeysChooseTheCellReached() {
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(int, column);
    QSignalSpy chosen(grid_.get(), &CalendarGrid::cellChosen);
    QTest::keyClick(grid_.get(), Qt::Key(key));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.front(), (QList<QVariant>{row, column}));
  }

  // Space and Return choose the current cell and move nothing; with Ctrl a navigation key
  // moves the current cell and chooses nothing.
  void keysThatChooseOrOnlyMove() {
    QSignalSpy chosen(grid_.get(), &CalendarGrid::cellChosen);
    QSignalSpy moved(grid_.get(), &CalendarGrid::currentMoved);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
      QTest::keyClick(grid_.get(), key);
    QCOMPARE(chosen.count(), 3);
    for (const QList<QVariant>& cell : chosen) QCOMPARE(cell, (QList<QVariant>{1, 1}));
    QCOMPARE(moved.count(), 0);

    chosen.clear();
    QTest::keyClick(grid_.get(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(grid_.get(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(grid_.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(grid_.get(), Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(moved.count(), 3);
    QCOMPARE(moved.at(0), (QList<QVariant>{2, 1}));
    QCOMPARE(moved.at(1), (QList<QVariant>{2, 2}));
    QCOMPARE(moved.back(), (QList<QVariant>{grid_->currentRow(), grid_->currentColumn()}));
  }

  // At the edge the key moves nothing, so nothing is chosen.
  void aNavigationKeyThatMovesNothingChoosesNothing() {
    grid_->setCurrentCell(0, 1);
    QSignalSpy chosen(grid_.get(), &CalendarGrid::cellChosen);
    QTest::keyClick(grid_.get(), Qt::Key_Up);
    QCOMPARE(chosen.count(), 0);
  }

  // Keys, clicks and the program's moves leave no selection; a cell selected from outside,
  // as a screen reader's toggle does, is chosen and becomes current, and the selection goes.
  void aCellSelectedFromOutsideIsChosen() {
    QSignalSpy chosen(grid_.get(), &CalendarGrid::cellChosen);
    QTest::keyClick(grid_.get(), Qt::Key_Down);
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {},
                      grid_->visualRect(grid_->model()->index(2, 2)).center());
    grid_->setCurrentCell(3, 1);
    QVERIFY(!grid_->selectionModel()->hasSelection());
    QCOMPARE(chosen.count(), 2);

    for (int time = 0; time < 2; ++time) {
      grid_->selectionModel()->select(grid_->model()->index(5, 3), QItemSelectionModel::Select);
      QVERIFY(!grid_->selectionModel()->hasSelection());
      QCOMPARE(chosen.count(), 3 + time);
      QCOMPARE(chosen.back(), (QList<QVariant>{5, 3}));
      QCOMPARE(grid_->currentRow(), 5);
      QCOMPARE(grid_->currentColumn(), 3);
    }
  }

 private:
  std::unique_ptr<CalendarGrid> grid_;
};

}  // namespace quindra

QTEST_MAIN(quindra::CalendarGridTest)
#include "calendar_grid_test.moc"
