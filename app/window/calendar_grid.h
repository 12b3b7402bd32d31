#pragma once

#include <QTableWidget>
#include <optional>

namespace quindra {

// The calendar's table. Its header row and weekday column are the table's own headers, so
// only day cells can become current. It reports the user's choice of a day cell, by mouse,
// keyboard or a screen reader's action on the cell, through cellChosen: a click, a plain
// navigation key (on the cell reached), Space or Return (on the current cell). With Ctrl a
// navigation key only moves the current cell, reported through currentMoved; moves the program
// makes report nothing. The table keeps no selection of its own: the current cell is the one
// shown chosen, and a cell selected from outside (a screen reader's toggle) is a choice.
class CalendarGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit CalendarGrid(QWidget* parent = nullptr);

  // Does nothing: typed text never moves the current cell.
  void keyboardSearch(const QString& search) override;

  // True while cellChosen reports a move by the keys rather than a click.
  bool ChoosingByKey() const { return choosing_by_key_; }

  // The user's choice of the day cell at row and column, as a click on it would be.
  void ChooseCell(int row, int column);

  // The kind of mark a choice toggles, for what a screen reader says the choice does; null
  // while not known.
  void SetActiveMark(QChar mark) { active_mark_ = mark; }
  QChar ActiveMark() const { return active_mark_; }

 signals:
  // Row and column of the day cell chosen, counted from the first day cell (0, 0).
  void cellChosen(int row, int column);
  // The user moved the current cell to row and column without choosing it.
  void currentMoved(int row, int column);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                   const QList<int>& roles) override;

 private:
  // The move of a navigation key (arrows, Page Up/Down, Home, End), or nothing for any other.
  static std::optional<CursorAction> NavigationOf(int key);
  static bool ChoosesCurrentCell(const QKeyEvent& event);
  void ReportCurrentCell();
  void ChooseSelectedCell(const QItemSelection& selected);

  bool press_pending_ = false;  // a left press on a day cell awaits its release
  bool choosing_by_key_ = false;
  QChar active_mark_;
};

}  // namespace quindra
