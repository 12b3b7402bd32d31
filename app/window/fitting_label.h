#pragma once

#include <QLabel>

namespace quindra {

// A one-line label that narrows its text to its width instead of cutting it off: the
// instructions under the calendar must stay whole in a narrow window or a wide font.
class FittingLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quindra
