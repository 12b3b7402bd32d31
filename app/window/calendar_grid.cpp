#include "app/window/calendar_grid.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/window/calendar_grid_accessible.h"
#include "app/window/day_cell_delegate.h"
#include "view/view_state.h"
#include "view/window_sizing.h"

namespace quindra {

CalendarGrid::CalendarGrid(QWidget* parent) : QTableWidget(parent) {
  // Once for the program, before a screen reader first asks for the grid.
  [[maybe_unused]] static const bool factory_installed = [] {
    QAccessible::installFactory(&CalendarGridAccessibleFactory);
    return true;
  }();
  setRowCount(kDaysPerColumn);
  setColumnCount(kInitialColumnCount - 1);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabKeyNavigation(false);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kGridBorder / 2);
  setCornerButtonEnabled(false);
  // A cell shows the start of its text rather than an ellipsis, like a narrow column would.
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setItemDelegate(new DayCellDelegate(this));

  // A section holds the cell and its one-pixel grid line.
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(1);
    header->setTextElideMode(Qt::ElideNone);
  }
  horizontalHeader()->setDefaultSectionSize(kColumnPitch);
  horizontalHeader()->setFixedHeight(kRowHeight + 1);
  verticalHeader()->setDefaultSectionSize(kRowHeight + 1);
  verticalHeader()->setFixedWidth(kColumnPitch);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected) { ChooseSelectedCell(selected); });
}

void CalendarGrid::mousePressEvent(QMouseEvent* event) {
  press_pending_ = false;
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  if (!indexAt(event->position().toPoint()).isValid()) return;
  press_pending_ = true;
  // With Shift the press leaves the current cell, and the choice falls on it.
  if (event->modifiers() & Qt::ShiftModifier) return;
  QTableWidget::mousePressEvent(event);
}

void CalendarGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click chooses nothing more.
  press_pending_ = false;
  event->accept();
}

void CalendarGrid::mouseMoveEvent(QMouseEvent* event) {
  // Dragging would carry the current cell along; the choice stays on the pressed cell.
  if (event->buttons() & Qt::LeftButton) {
    event->accept();
    return;
  }
  QTableWidget::mouseMoveEvent(event);
}

void CalendarGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !press_pending_) return;
  press_pending_ = false;
  ReportCurrentCell();
}

void CalendarGrid::keyPressEvent(QKeyEvent* event) {
  if (ChoosesCurrentCell(*event)) {
    event->accept();
    ReportCurrentCell();
    return;
  }
  // Any other key would reach the table's keyboard search, which jumps to a cell whose text
  // starts with the typed character and so would mark a day she never chose. Ignored, the key
  // still reaches the window.
  const std::optional<CursorAction> move = NavigationOf(event->key());
  if (!move) {
    event->ignore();
    return;
  }
  event->accept();
  // The table's own key handling would leave the current cell alone when the move selects
  // nothing, so the grid moves it itself.
  const QModelIndex next = moveCursor(*move, event->modifiers());
  if (!next.isValid() || next == currentIndex()) return;
  setCurrentIndex(next);
  // With Ctrl she browses: the day reached is selected, not marked.
  if (event->modifiers() & Qt::ControlModifier) {
    emit currentMoved(next.row(), next.column());
    return;
  }
  choosing_by_key_ = true;
  ReportCurrentCell();
  choosing_by_key_ = false;
}

// Space and Return mark the selected day alone, as a click on it does.
bool CalendarGrid::ChoosesCurrentCell(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held =
      event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held != Qt::NoModifier) return false;
  const int key = event.key();
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

void CalendarGrid::ChooseCell(int row, int column) {
  const QModelIndex chosen = model()->index(row, column);
  if (!chosen.isValid()) return;  // also a cell gone with its column
  setCurrentIndex(chosen);
  ReportCurrentCell();
}

// Mouse, keys and the program move only the current cell; any selection comes from outside.
QItemSelectionModel::SelectionFlags CalendarGrid::selectionCommand(const QModelIndex& /*index*/,
                                                                   const QEvent* /*event*/) const {
  return QItemSelectionModel::NoUpdate;
}

// A screen reader's action on a cell selects it: that is her choice of the day, as a click is.
// The selection is dropped at once, so the same action on the same cell chooses it again.
void CalendarGrid::ChooseSelectedCell(const QItemSelection& selected) {
  if (selected.isEmpty()) return;
  const QModelIndex chosen = selected.indexes().value(0);
  clearSelection();
  ChooseCell(chosen.row(), chosen.column());
}

// A screen reader hears of a day whose words or text changed, and only of that day: a fill
// that changes nothing says nothing.
void CalendarGrid::dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                               const QList<int>& roles) {
  QTableWidget::dataChanged(top_left, bottom_right, roles);
  if (!QAccessible::isActive() || top_left != bottom_right || !top_left.isValid()) return;
  // Counted as the table's children are, with the header row and the weekday column.
  const int child = (top_left.row() + 1) * (columnCount() + 1) + top_left.column() + 1;
  const auto tell = [&](QAccessible::Event type) {
    QAccessibleEvent event(this, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
  };
  if (roles.contains(Qt::AccessibleTextRole)) tell(QAccessible::NameChanged);
  if (roles.contains(Qt::AccessibleDescriptionRole)) tell(QAccessible::DescriptionChanged);
}

void CalendarGrid::keyboardSearch(const QString& /*search*/) {
  // Typed text, also from an input method, never moves the current cell.
}

std::optional<QAbstractItemView::CursorAction> CalendarGrid::NavigationOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return MoveLeft;
    case Qt::Key_Right:
      return MoveRight;
    case Qt::Key_Up:
      return MoveUp;
    case Qt::Key_Down:
      return MoveDown;
    case Qt::Key_PageUp:
      return MovePageUp;
    case Qt::Key_PageDown:
      return MovePageDown;
    case Qt::Key_Home:
      return MoveHome;
    case Qt::Key_End:
      return MoveEnd;
    default:
      return std::nullopt;
  }
}

void CalendarGrid::ReportCurrentCell() {
  const QModelIndex current = currentIndex();
  if (current.isValid()) emit cellChosen(current.row(), current.column());
}

}  // namespace quindra
