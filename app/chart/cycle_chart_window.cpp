/*
 * A dialog with the summary text, the chart view and a button that asks for a hinted first day to
 * be marked. ShowData fills the label and the button, then moves the data into the view, from
 * which Data and HintedDay read it back. The view keeps one chosen slot, set by first focus or the
 * keys, and it decides the accessible name, the ring and the day the button sends. The layout is
 * not stored: choosing, hovering and painting each compute it from the same ChartArea and font, so
 * their positions agree.
 */
#include "app/chart/cycle_chart_window.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/chart/cycle_chart_layout.h"
#include "app/chart/cycle_chart_painter.h"

namespace quindra {

CycleChartView::CycleChartView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GrafCiklovSlika"));
  setAccessibleName(QStringLiteral("Graf dolžin ciklusov"));
  setMinimumSize(320, 200);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void CycleChartView::SetData(CycleChartData chart_data) {
  data_ = std::move(chart_data);
  // A screen reader finds the numbers on the chart itself too, not only in the line above it.
  setAccessibleDescription(data_.Summary);
  // The choice survives new data while its slot still exists. Three cycles and a predicted window
  // make slots 0 to 3, so a choice of 4 is dropped.
  if (chosen_ && *chosen_ >= SlotCount()) chosen_.reset();
  setAccessibleName(chosen_ ? SlotText(*chosen_) : QStringLiteral("Graf dolžin ciklusov"));
  update();
}

std::size_t CycleChartView::SlotCount() const { return data_.Cycles.size() + (data_.Next ? 1 : 0); }

QString CycleChartView::SlotText(std::size_t slot) const {
  return slot < data_.Cycles.size() ? data_.CycleTexts.value(static_cast<qsizetype>(slot))
                                    : data_.NextText;
}

// The slot must be below SlotCount(); the callers here check or clamp it.
void CycleChartView::Choose(std::size_t slot) {
  chosen_ = slot;
  const QString text = SlotText(slot);
  setAccessibleName(text);
  // Sent after the name is set, so that a screen reader asking back gets the new slot's text.
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
  const CycleChartLayout layout = LayOutCycleChart(data_, ChartArea(), QFontMetricsF(font()));
  // The predicted window has no marker, so its slot falls through to the window's centre. If the
  // layout had no room for either, the tip appears at the widget's top left corner.
  const QPointF at = slot < layout.Markers.size()
                         ? layout.Markers[slot].Center
                         : (layout.NextWindow ? layout.NextWindow->center() : QPointF());
  QToolTip::showText(mapToGlobal(at.toPoint()), text, this);
  update();
}

void CycleChartView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Only the first focus chooses a slot; coming back later keeps the earlier choice.
  if (!chosen_ && SlotCount() > 0) Choose(0);
}

void CycleChartView::keyPressEvent(QKeyEvent* event) {
  const std::size_t count = SlotCount();
  // Keys with a modifier, and any key on an empty chart, are left to the base class.
  if (count == 0 || event->modifiers() != Qt::NoModifier) return QWidget::keyPressEvent(event);
  const std::size_t current = chosen_.value_or(0);
  switch (event->key()) {
    case Qt::Key_Left:
      return Choose(current > 0 ? current - 1 : 0);
    case Qt::Key_Right:
      // The ends hold instead of wrapping: with 5 slots, Right on slot 4 gives min(5, 4) and stays
      // there.
      return Choose(std::min(current + 1, count - 1));
    case Qt::Key_Home:
      return Choose(0);
    case Qt::Key_End:
      return Choose(count - 1);
    default:
      return QWidget::keyPressEvent(event);
  }
}

// Painting and hit testing must share this rectangle, or tips would answer beside their points.
QRectF CycleChartView::ChartArea() const { return QRectF(rect()).adjusted(6, 6, -6, -6); }

bool CycleChartView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const CycleChartLayout layout = LayOutCycleChart(data_, ChartArea(), QFontMetricsF(font()));
  const QString text = ChartToolTipAt(data_, layout, help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
    // With no text here the event is marked ignored, so Qt can offer it to the parent widget.
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this);
  }
  return true;
}

void CycleChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kChartBackground);
  PaintCycleChart(painter, ChartArea(), data_);
  if (!chosen_ || !hasFocus()) return;
  const CycleChartLayout layout = LayOutCycleChart(data_, ChartArea(), QFontMetricsF(font()));
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  painter.setBrush(Qt::NoBrush);
  if (*chosen_ < layout.Markers.size()) {
    // Clears the marker and a hint ring: radius 4 gives 10.8, against 5.2 for a diamond and 5.5
    // for the hint.
    const double ring = layout.MarkerRadius * 2.2 + 2;
    painter.drawEllipse(layout.Markers[*chosen_].Center, ring, ring);
  } else if (layout.NextWindow) {
    painter.drawRect(layout.NextWindow->adjusted(-3, -3, 3, 3));
  }
}

CycleChartWindow::CycleChartWindow(QWidget* parent)
    : QDialog(parent),
      summary_(new QLabel(this)),
      view_(new CycleChartView(this)),
      mark_(new QPushButton(QStringLiteral("&Označi prvi dan menstruacije"), this)) {
  setObjectName(QStringLiteral("GrafCiklov"));
  setWindowTitle(QStringLiteral("Graf ciklusov"));
  setAccessibleName(QStringLiteral("Graf ciklusov"));
  summary_->setObjectName(QStringLiteral("GrafCiklovPovzetek"));
  summary_->setTextFormat(Qt::PlainText);
  summary_->setWordWrap(true);
  // Selectable for copying, but no caret: the keyboard goes to the chart's points.
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  summary_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(view_, 1);
  mark_->setObjectName(QStringLiteral("GrafCiklovOznaci"));
  // In a dialog, Enter presses an auto-default button, which could then request a mark while the
  // user is on the chart.
  mark_->setAutoDefault(false);
  mark_->hide();
  layout->addWidget(mark_, 0, Qt::AlignLeft);
  connect(mark_, &QPushButton::clicked, this, [this] {
    // The day is looked up at the click, so it follows the slot chosen at that moment.
    if (const std::optional<DayNumber> day = HintedDay()) emit MarkFirstDayRequested(*day);
  });
  resize(640, 420);
}

std::optional<DayNumber> CycleChartWindow::HintedDay() const {
  const std::vector<ChartHint>& hints = view_->Data().Hints;
  if (hints.empty()) return std::nullopt;
  // The first hint in the chosen slot wins, even if that cycle has several; with no choice, or a
  // slot without hints, the first hint of all is taken.
  for (const ChartHint& hint : hints)
    if (view_->ChosenSlot() == hint.Slot) return hint.Day;
  return hints.front().Day;
}

void CycleChartWindow::ShowData(CycleChartData chart_data) {
  summary_->setText(chart_data.Summary);
  summary_->setAccessibleName(chart_data.Summary);
  const QString question = chart_data.Hints.empty() ? QString() : chart_data.Hints.front().Question;
  mark_->setVisible(!chart_data.Hints.empty());
  mark_->setToolTip(question);
  mark_->setAccessibleDescription(question);
  // Moved last, because the label and the button above still read from it.
  view_->SetData(std::move(chart_data));
}

const CycleChartData& CycleChartWindow::Data() const { return view_->Data(); }

}  // namespace quindra
