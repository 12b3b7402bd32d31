/*
 * Swaps the calendar for a lock page and back, on command, after idle time or when the desktop
 * asks. Every way in meets in LockNow, which closes the question gate and lets ShowLockPage run
 * from the gate's callback; Unlock is the only way out. Follow brings the menu, the idle timer and
 * the desktop watch in line with the calendar and the lock, so it runs after each change of
 * either.
 */
#include "app/window/lock_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <algorithm>
#include <utility>

#include "app/window/desktop_lock_watch.h"
#include "app/window/idle_timer.h"
#include "app/window/lock_screen.h"
#include "app/window/question_gate.h"
#include "flow/calendar_session.h"

namespace quindra {

// With a first delay of 1000 the waits are 1000, 2000, 4000, 8000 and 16000, and the sixth, 32000,
// is cut to 30000. The loop stops at the limit, so a large count cannot overflow.
int WrongGuessDelayMs(int wrong_guesses, int first_delay_ms) {
  if (wrong_guesses <= 0 || first_delay_ms <= 0) return 0;
  long long delay = first_delay_ms;
  for (int guess = 1; guess < wrong_guesses && delay < kLongestWrongGuessDelayMs; ++guess)
    delay *= 2;
  return static_cast<int>(std::min<long long>(delay, kLongestWrongGuessDelayMs));
}

LockController::LockController(QMainWindow& window, LockableWindow& lockable,
                               CalendarSession& commands, QuestionGate& gate, const LockMenu& menu,
                               const QList<QAction*>& calendar_commands, Times times,
                               DesktopWatchMaker make_desktop_watch)
    : QObject(&window),
      window_(window),
      lockable_(lockable),
      commands_(commands),
      gate_(gate),
      times_(times),
      menu_(menu),
      calendar_commands_(new QActionGroup(this)),
      make_desktop_watch_(std::move(make_desktop_watch)) {
  // A group is exclusive by default, which would let only one checkable command in it stay
  // checked.
  calendar_commands_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  for (QAction* action : calendar_commands) calendar_commands_->addAction(action);
  connect(menu_.SetPassword, &QAction::triggered, this,
          [this] { lockable_.RunCommand([this] { commands_.SetPassword(); }); });
  connect(menu_.RemovePassword, &QAction::triggered, this,
          [this] { lockable_.RunCommand([this] { commands_.RemovePassword(); }); });
  connect(menu_.LockNow, &QAction::triggered, this, &LockController::LockNow);
  connect(menu_.LockWhenIdle, &QAction::triggered, this, &LockController::Follow);
  idle_timer_ = new IdleTimer(times_.idle_ms, this);
  connect(idle_timer_, &IdleTimer::idle, this, &LockController::LockNow);
  // Needs the idle timer, so it comes after its creation.
  Follow();
}

LockController::~LockController() = default;

void LockController::Follow() {
  const bool locked_calendar = commands_.IsLocked();
  menu_.RemovePassword->setEnabled(locked_calendar);
  menu_.LockNow->setEnabled(locked_calendar);
  // Setting a running timer active leaves its count alone, so calling this after every command
  // does not put off the idle lock.
  idle_timer_->SetActive(locked_calendar && !locked_ && menu_.LockWhenIdle->isChecked());
  FollowDesktop(locked_calendar);
}

// The buses are reached only once a locked calendar is open, and listened to while it is.
void LockController::FollowDesktop(bool locked_calendar) {
  if (desktop_watch_ == nullptr) {
    if (!locked_calendar || !make_desktop_watch_) return;
    desktop_watch_ = make_desktop_watch_(this);
    connect(desktop_watch_, &DesktopLockWatch::lockRequested, this, &LockController::OnDesktopLock);
  }
  desktop_watch_->SetActive(locked_calendar);
}

void LockController::OnDesktopLock() {
  LockNow();
  // With the page already up, LockNow does nothing and sleep is released here; if the page comes
  // later, ShowLockPage releases it.
  if (locked_) desktop_watch_->LetSleepGoOn();
}

void LockController::LockNow() {
  if (locked_ || !commands_.IsLocked()) return;
  // The gate opens again even when ShowLockPage finds nothing left to lock.
  gate_.Close(QuestionGate::State::kLocking, [this] {
    ShowLockPage();
    gate_.Open();
  });
}

void LockController::ShowLockPage() {
  // The escape answers of the questions it closed may have left the calendar plain.
  if (locked_ || !commands_.IsLocked()) return;
  size_before_ = window_.size();
  // Must be read before the calendar page leaves the window and takes the focus with it.
  focus_before_ = window_.focusWidget();
  auto* lock_screen = new LockScreen;
  connect(lock_screen, &LockScreen::unlockRequested, this,
          [this] { lockable_.RunCommand([this] { Unlock(); }); });
  calendar_commands_->setEnabled(false);
  lockable_.PutCalendarAway(lock_screen);
  lock_screen_ = lock_screen;
  // Set before Follow, which then stops the idle timer.
  locked_ = true;
  lock_screen->Start();
  if (desktop_watch_ != nullptr) desktop_watch_->LetSleepGoOn();
  Follow();
}

// A wrong password waits longer with each try; the typed one is compared in memory.
void LockController::Unlock() {
  if (!locked_ || lock_screen_ == nullptr) return;
  const SecretBytes password = lock_screen_->TakePassword();
  if (commands_.IsLocked() && !commands_.Lock()->HasPassword(password)) {
    ++wrong_guesses_;
    lock_screen_->RefuseFor(WrongGuessDelayMs(wrong_guesses_, times_.first_wrong_guess_delay_ms));
    return;
  }
  wrong_guesses_ = 0;
  locked_ = false;
  lockable_.BringCalendarBack();
  calendar_commands_->setEnabled(true);
  window_.resize(size_before_);
  // The pointer is null if the widget was deleted in the meantime.
  if (focus_before_ != nullptr) focus_before_->setFocus();
  Follow();
}

}  // namespace quindra
