#include "app/window/idle_timer.h"

#include <QCoreApplication>
#include <QEvent>

namespace quindra {

IdleTimer::IdleTimer(int interval_ms, QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(interval_ms);
  connect(&timer_, &QTimer::timeout, this, &IdleTimer::idle);
  QCoreApplication::instance()->installEventFilter(this);
}

IdleTimer::~IdleTimer() {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeEventFilter(this);
}

void IdleTimer::SetActive(bool active) {
  if (active == timer_.isActive()) return;
  if (active) {
    timer_.start();
  } else {
    timer_.stop();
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
