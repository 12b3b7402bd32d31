#pragma once

#include <QDialog>
#include <QWidget>

#include "app/chart/cycle_chart_data.h"

class QLabel;

namespace quindra {

// Paints the chart to its size; a tooltip names the cycle under the mouse.
class CycleChartView : public QWidget {
  Q_OBJECT

 public:
  explicit CycleChartView(QWidget* parent = nullptr);

  void SetData(CycleChartData data);
  const CycleChartData& Data() const { return data_; }
  // Where the chart goes inside the widget.
  QRectF ChartArea() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  CycleChartData data_;
};

// The chart of the cycle lengths with its summary in words above it. A window of its own that
// the main window keeps up to date while it is open; Escape closes it, and nothing of it is
// remembered for the next run.
class CycleChartWindow : public QDialog {
  Q_OBJECT

 public:
  explicit CycleChartWindow(QWidget* parent = nullptr);

  void ShowData(CycleChartData data);
  const CycleChartData& Data() const;

 private:
  QLabel* summary_;
  CycleChartView* view_;
};

}  // namespace quindra
