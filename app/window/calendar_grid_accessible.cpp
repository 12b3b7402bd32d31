/*
 * Presents the calendar grid to a screen reader as a table of day cells, column headers, weekday
 * headers and a corner. The factory wraps a grid in a table object, which makes a cell object when
 * a place is first asked for and keeps its registered id for later requests. A cell stores its
 * place and a guarded pointer to the grid, and reads texts, geometry and state from the grid when
 * asked, so it has to check that its place still exists. An action on a day cell goes back to the
 * grid as a choice of that day.
 */
#include "app/window/calendar_grid_accessible.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QPointer>
#include <map>
#include <utility>

#include "app/window/calendar_grid.h"
#include "app/window/day_cell_roles.h"

namespace quindra {
namespace {

// It lies one before the first day row or column, so adding 1 to a row or column gives its place
// in the child count, with the headers at 0.
constexpr int kHeader = -1;  // the row of the column headers, the column of the weekdays

// A day cell, a column header (row kHeader), a weekday (column kHeader) or the corner.
class GridCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
 public:
  GridCellAccessible(CalendarGrid* grid, int row, int column)
      : grid_(grid), row_(row), column_(column) {}

  // Only the upper bounds are compared, so kHeader passes. A cell whose column was removed turns
  // invalid, and valid again if the column comes back, since the counts are read at each call.
  bool isValid() const override {
    return grid_ != nullptr && row_ < grid_->rowCount() && column_ < grid_->columnCount();
  }
  // A cell has no QObject behind it, so Qt cannot find it by object; the table registers it and
  // finds it again by id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return grid_ != nullptr ? grid_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // Null once the grid is destroyed, as the guarded pointer is then null; TableChild relies on
  // this.
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(grid_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    if (IsDay()) {
      const QModelIndex index = Index();
      if (kind == QAccessible::Description)
        return index.data(Qt::AccessibleDescriptionRole).toString();
      if (kind != QAccessible::Name) return {};
      // The accessible text is the fuller wording; a day without it is named by what its cell
      // displays.
      const QString words = index.data(Qt::AccessibleTextRole).toString();
      return words.isEmpty() ? index.data(Qt::DisplayRole).toString() : words;
    }
    if (kind != QAccessible::Name) return {};
    // The corner matches neither case and gets an empty name, as does a header for which no item
    // was set.
    const QTableWidgetItem* header =
        row_ == kHeader && column_ != kHeader   ? grid_->horizontalHeaderItem(column_)
        : column_ == kHeader && row_ != kHeader ? grid_->verticalHeaderItem(row_)
                                                : nullptr;
    return header != nullptr ? header->text() : QString();
  }

  QRect rect() const override {
    if (!isValid()) return {};
    if (IsDay()) {
      // visualRect counts from the viewport, while accessibility wants screen coordinates, hence
      // the shift by the viewport's global origin.
      const QRect cell = grid_->visualRect(Index());
      return cell.translated(grid_->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    if (row_ == kHeader && column_ != kHeader)
      return HeaderRect(*grid_->horizontalHeader(), column_);
    if (column_ == kHeader && row_ != kHeader) return HeaderRect(*grid_->verticalHeader(), row_);
    return {};
  }

  QAccessible::Role role() const override {
    if (IsDay()) return QAccessible::Cell;
    if (row_ == kHeader && column_ != kHeader) return QAccessible::ColumnHeader;
    if (column_ == kHeader && row_ != kHeader) return QAccessible::RowHeader;
    return QAccessible::Pane;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    if (!IsDay()) return state;
    state.focusable = true;
    state.selectable = true;
    // The current cell is the one shown chosen; the table keeps no other selection.
    if (grid_->currentIndex() == Index()) {
      // Selected follows the current cell even when the grid lacks the keyboard focus; focused
      // needs both.
      state.selected = true;
      state.focused = grid_->hasFocus();
    }
    // The scroll bars are off, but a cell can still lie outside the viewport; it stays a valid
    // child and is only flagged as not visible.
    if (!grid_->viewport()->rect().intersects(grid_->visualRect(Index()))) state.invisible = true;
    return state;
  }

  // The casts matter because the result is a void pointer: each base class sits at its own address
  // within the object, and a plain this would point at the wrong one.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    // Headers and the corner offer no action, so the action methods below are reached through a
    // day cell, whose row and column are real model indexes.
    if (type == QAccessible::ActionInterface && IsDay())
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  bool isSelected() const override { return isValid() && grid_->currentIndex() == Index(); }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    return {TableChild(kHeader, column_)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    return {TableChild(row_, kHeader)};
  }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  QStringList actionNames() const override { return {toggleAction()}; }
  QString localizedActionName(const QString& name) const override {
    if (name != toggleAction()) return {};
    // The name tells what the action would do now, so it depends on the active mark and the day's
    // recorded marks. If the grid is gone the mark is null, and the return below comes before
    // RecordedMarks would use the grid.
    const QChar mark = grid_ != nullptr ? grid_->ActiveMark() : QChar();
    if (mark.isNull()) return QStringLiteral("Preklopi oznako");
    return RecordedMarks().contains(mark) ? QStringLiteral("Odstrani oznako")
                                          : QString::fromUtf8("Označi");
  }
  QString localizedActionDescription(const QString& name) const override {
    if (name != toggleAction()) return {};
    return QString::fromUtf8("Doda ali odstrani oznako izbranega zavihka na tem dnevu, kot klik.");
  }
  void doAction(const QString& name) override {
    // ChooseCell makes this cell current and then emits cellChosen, the same signal that a click
    // ends in.
    if (name == toggleAction() && isValid()) grid_->ChooseCell(row_, column_);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != toggleAction()) return {};
    // Has to agree with CalendarGrid::ChoosesCurrentCell, where Space chooses the current cell.
    return {QStringLiteral("Space")};
  }

  int Row() const { return row_; }
  int Column() const { return column_; }

 private:
  bool IsDay() const { return row_ != kHeader && column_ != kHeader; }
  // Uses the grid unchecked, so callers test isValid or the grid pointer first.
  QModelIndex Index() const { return grid_->model()->index(row_, column_); }

  // The first day of menstruation and the other marks recorded on the day, not predictions.
  QString RecordedMarks() const {
    // value() gives an empty string for a part that is not there, so a day without stored parts
    // has no recorded marks.
    const QStringList parts = Index().data(kTextPartsRole).toStringList();
    return parts.value(1) + parts.value(3);
  }

  // Asks the table by child number rather than making a cell here, so a header keeps one object
  // and one id. The number must be built as GridAccessible::indexOfChild builds it.
  QAccessibleInterface* TableChild(int row, int column) const {
    QAccessibleInterface* table = parent();
    if (table == nullptr) return nullptr;
    return table->child((row + 1) * (grid_->columnCount() + 1) + column + 1);
  }

  static QRect HeaderRect(const QHeaderView& header, int section) {
    // Already allows for scrolling, so the result is the section's place as shown, not its place
    // in the full header.
    const int start = header.sectionViewportPosition(section);
    const QRect rect = header.orientation() == Qt::Horizontal
                           ? QRect(start, 0, header.sectionSize(section), header.height())
                           : QRect(0, start, header.width(), header.sectionSize(section));
    return rect.translated(header.viewport()->mapToGlobal(QPoint(0, 0)));
  }

  QPointer<CalendarGrid> grid_;
  int row_;
  int column_;
};

// Children are counted as Qt's tables count them, header row and weekday column included, so
// the focus events the view sends name the right cell.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(CalendarGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  // The registry owns the cells, so they are deleted through it by id. This needs the map alone
  // and does not touch the grid.
  ~GridAccessible() override {
    for (const auto& [cell, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Counts the header row and the weekday column too, unlike rowCount and columnCount below, which
  // count day cells.
  int childCount() const override { return (Grid()->rowCount() + 1) * Stride(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // With 5 day columns the stride is 6: child 0 is the corner, child 3 the header of column 2
    // (row -1), child 6 the weekday of row 0 and child 7 the day cell (0, 0).
    return Cell(index / Stride() - 1, index % Stride() - 1);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const GridCellAccessible*>(child);
    if (cell == nullptr || !cell->isValid()) return -1;
    // The inverse of child: with 5 day columns, day cell (0, 0) gives 1 * 6 + 0 + 1 = 7.
    // CalendarGrid::dataChanged numbers its events by the same formula, so the two must change
    // together.
    return (cell->Row() + 1) * Stride() + cell->Column() + 1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The point comes in screen coordinates and indexAt expects the viewport's. A point that hits
    // no day cell gives null.
    const QModelIndex index = Grid()->indexAt(Grid()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = Grid()->currentIndex();
    return current.isValid() ? Cell(current.row(), current.column()) : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    // Rows and columns here are those of day cells, so -1 is refused although Cell would take it
    // as a header.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
    return Cell(row, column);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    const QTableWidgetItem* header = Grid()->horizontalHeaderItem(column);
    return header != nullptr ? header->text() : QString();
  }
  QString rowDescription(int row) const override {
    const QTableWidgetItem* header = Grid()->verticalHeaderItem(row);
    return header != nullptr ? header->text() : QString();
  }
  int columnCount() const override { return Grid()->columnCount(); }
  int rowCount() const override { return Grid()->rowCount(); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Cells are known by their place, which a change of the column count leaves as it is.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // The cast holds because the constructor accepts nothing but a CalendarGrid.
  CalendarGrid* Grid() const { return static_cast<CalendarGrid*>(widget()); }
  int Stride() const { return Grid()->columnCount() + 1; }

  // Returns the same object for a place as long as it stays registered, so a screen reader can
  // compare cells and keep their ids. The map is mutable because the const queries of the
  // interface fill it.
  QAccessibleInterface* Cell(int row, int column) const {
    const auto key = std::make_pair(row, column);
    if (const auto found = cells_.find(key); found != cells_.end()) {
      // An id whose interface has left the registry gives null; a new cell is then made and its id
      // replaces the old one.
      if (QAccessibleInterface* cell = QAccessible::accessibleInterface(found->second)) return cell;
    }
    auto* cell = new GridCellAccessible(Grid(), row, column);
    cells_[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }

  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

}  // namespace

// Qt asks with the class names of an object from the most derived upwards; null for other names
// lets it go on to other factories. Qt takes ownership of the returned interface.
QAccessibleInterface* CalendarGridAccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(CalendarGrid::staticMetaObject.className())) return nullptr;
  auto* grid = qobject_cast<CalendarGrid*>(object);
  return grid != nullptr ? new GridAccessible(grid) : nullptr;
}

}  // namespace quindra
