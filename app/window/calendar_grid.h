#pragma once

#include <QTableWidget>

namespace quindra {

// The calendar's table. Its header row and weekday column are the table's own headers, so
// only day cells can become current. It reports the user's choice of a day cell, by mouse or
// keyboard, through cellChosen; moves the program makes report nothing.
class CalendarGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit CalendarGrid(QWidget* parent = nullptr);

  // Does nothing: typed text never moves the current cell.
  void keyboardSearch(const QString& search) override;

 signals:
  // Row and column of the day cell chosen, counted from the first day cell (0, 0).
  void cellChosen(int row, int column);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The keys that move the current cell: arrows, Page Up/Down, Home, End.
  static bool IsNavigationKey(int key);
  void ReportCurrentCell();

  bool press_pending_ = false;  // a left press on a day cell awaits its release
};

}  // namespace quindra
