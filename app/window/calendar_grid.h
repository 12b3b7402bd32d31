#pragma once

#include <QTableWidget>
#include <optional>

namespace quindra {

// The calendar's table. Its header row and weekday column are the table's own headers, so
// only day cells can become current. It reports the user's choice of a day cell, by mouse,
// keyboard or a screen reader's action on the cell, through cellChosen; moves the program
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

 signals:
  // Row and column of the day cell chosen, counted from the first day cell (0, 0).
  void cellChosen(int row, int column);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  // The move of a navigation key (arrows, Page Up/Down, Home, End), or nothing for any other.
  static std::optional<CursorAction> NavigationOf(int key);
  void ReportCurrentCell();
  void ChooseSelectedCell(const QItemSelection& selected);

  bool press_pending_ = false;  // a left press on a day cell awaits its release
  bool choosing_by_key_ = false;
};

}  // namespace quindra
