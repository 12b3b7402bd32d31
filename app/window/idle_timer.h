#pragma once

#include <QObject>
#include <QTimer>

namespace quindra {

// Tells when the program had no keyboard or mouse input for a while, in any of its windows.
class IdleTimer : public QObject {
  Q_OBJECT

 public:
  explicit IdleTimer(int interval_ms, QObject* parent = nullptr);
  ~IdleTimer() override;

  // Starts counting from now, or stops.
  void SetActive(bool active);

 signals:
  void idle();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimer timer_;
};

}  // namespace quindra
