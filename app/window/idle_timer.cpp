#include "app/window/idle_timer.h"

#include <QCoreApplication>
#include <QEvent>

namespace quindra {

IdleTimer::IdleTimer(int interval_ms, QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(interval_ms);
  connect(&timer_, &QTimer::timeout, this, &IdleTimer::idle);
}

IdleTimer::~IdleTimer() { SetActive(false); }

// Every event of the program passes the filter, so it is there only while the timer runs.
void IdleTimer::SetActive(bool active) {
  // A timer that ran out counts as stopped: it starts again when asked.
  if (active && timer_.isActive()) return;
  QCoreApplication* application = QCoreApplication::instance();
  if (active) {
    timer_.start();
    // Installed again, a filter is only moved to the front, never doubled.
    if (application != nullptr) application->installEventFilter(this);
  } else {
    timer_.stop();
    if (application != nullptr) application->removeEventFilter(this);
  }
}

bool IdleTimer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
      if (timer_.isActive()) timer_.start();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quindra
