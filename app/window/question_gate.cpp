#include "app/window/question_gate.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <utility>

namespace quindra {
namespace {

// A dialog's own Escape: reject(), which every dialog answers with the choice that changes
// nothing; another modal window is closed.
void Dismiss(QWidget& window) {
  if (auto* dialog = qobject_cast<QDialog*>(&window)) {
    dialog->reject();
  } else {
    window.close();
  }
}

}  // namespace

QuestionGate::QuestionGate(QObject* parent) : QObject(parent) {
  // A handler returns only after the event loop it runs has ended; polled, since no signal
  // says so.
  unwind_check_.setInterval(10);
  connect(&unwind_check_, &QTimer::timeout, this, &QuestionGate::RunWhenUnwound);
}

QuestionGate::~QuestionGate() {
  if (IsClosed() && QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
}

void QuestionGate::Close(State state, std::function<void()> then) {
  if (state_ == State::kEnding && state != State::kEnding) return;
  if (!IsClosed() && QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->installEventFilter(this);
  state_ = state;
  then_ = std::move(then);
  RejectDialogsOnScreen();
  RunWhenUnwound();
}

void QuestionGate::Open() {
  if (!IsClosed()) return;
  state_ = State::kOpen;
  then_ = nullptr;
  unwind_check_.stop();
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
}

// Topmost first: the one below becomes the active modal window once the one above is hidden.
void QuestionGate::RejectDialogsOnScreen() {
  QWidget* last = nullptr;
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (modal == last) break;  // it refused to go; the check below tries again
    last = modal;
    Dismiss(*modal);
  }
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

bool QuestionGate::Unwound() const {
  return running_handlers_ == 0 && QApplication::activeModalWidget() == nullptr;
}

void QuestionGate::RunWhenUnwound() {
  if (!IsClosed() || !then_) {
    unwind_check_.stop();
    return;
  }
  if (!Unwound()) {
    RejectDialogsOnScreen();
    unwind_check_.start();
    return;
  }
  unwind_check_.stop();
  std::function<void()> then = std::move(then_);
  then_ = nullptr;
  then();
}

// A dialog shown while the gate is closed is rejected from inside its own event loop: before
// that loop runs there is nothing for the rejection to end.
bool QuestionGate::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow() && widget->isModal()) {
      QMetaObject::invokeMethod(
          widget, [widget] { Dismiss(*widget); }, Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quindra
