#pragma once

#include <QDialog>
#include <QWidget>
#include <cstddef>
#include <optional>

#include "app/chart/cycle_chart_data.h"

class QLabel;
class QPushButton;

namespace quindra {

// Paints the chart to its size; a tooltip names the cycle under the mouse. From the keyboard
// the arrow keys, Home and End go from point to point, the predicted window last: the chosen
// one is ringed, its words show as a tooltip and are its accessible name for a screen reader.
class CycleChartView : public QWidget {
  Q_OBJECT

 public:
  explicit CycleChartView(QWidget* parent = nullptr);

  void SetData(CycleChartData chart_data);
  const CycleChartData& Data() const { return data_; }
  // Where the chart goes inside the widget.
  QRectF ChartArea() const;
  // The point chosen from the keyboard: a cycle's slot, or one past them for the window.
  std::optional<std::size_t> ChosenSlot() const { return chosen_; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::size_t SlotCount() const;
  void Choose(std::size_t slot);
  QString SlotText(std::size_t slot) const;

  CycleChartData data_;
  std::optional<std::size_t> chosen_;
};

// The chart of the cycle lengths with its summary in words above it. A window of its own that
// the main window keeps up to date while it is open; Escape closes it, and nothing of it is
// remembered for the next run. When a first day looks forgotten, one button asks to mark it:
// the hint of the chosen cycle, else the first one. Nothing is marked without her.
class CycleChartWindow : public QDialog {
  Q_OBJECT

 public:
  explicit CycleChartWindow(QWidget* parent = nullptr);

  void ShowData(CycleChartData chart_data);
  const CycleChartData& Data() const;
  // The day the button would mark, when there is a hint.
  std::optional<DayNumber> HintedDay() const;

 signals:
  void MarkFirstDayRequested(DayNumber day);

 private:
  QLabel* summary_;
  CycleChartView* view_;
  QPushButton* mark_;
};

}  // namespace quindra
