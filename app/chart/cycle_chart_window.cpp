#include "app/chart/cycle_chart_window.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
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
}

void CycleChartView::SetData(CycleChartData data) {
  data_ = std::move(data);
  // A screen reader finds the numbers on the chart itself too, not only in the line above it.
  setAccessibleDescription(data_.Summary);
  update();
}

QRectF CycleChartView::ChartArea() const { return QRectF(rect()).adjusted(6, 6, -6, -6); }

bool CycleChartView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const CycleChartLayout layout = LayOutCycleChart(data_, ChartArea(), QFontMetricsF(font()));
  const QString text = ChartToolTipAt(data_, layout, help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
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
}

CycleChartWindow::CycleChartWindow(QWidget* parent)
    : QDialog(parent), summary_(new QLabel(this)), view_(new CycleChartView(this)) {
  setObjectName(QStringLiteral("GrafCiklov"));
  setWindowTitle(QStringLiteral("Graf ciklusov"));
  setAccessibleName(QStringLiteral("Graf ciklusov"));
  summary_->setObjectName(QStringLiteral("GrafCiklovPovzetek"));
  summary_->setTextFormat(Qt::PlainText);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  summary_->setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(view_, 1);
  resize(640, 420);
}

void CycleChartWindow::ShowData(CycleChartData data) {
  summary_->setText(data.Summary);
  summary_->setAccessibleName(data.Summary);
  view_->SetData(std::move(data));
}

const CycleChartData& CycleChartWindow::Data() const { return view_->Data(); }

}  // namespace quindra
