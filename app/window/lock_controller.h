#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

#include "app/window/lock_menu.h"

class QAction;
class QActionGroup;
class QMainWindow;
class QWidget;

namespace quindra {

class DesktopLockWatch;
class CalendarSession;
class IdleTimer;
class LockScreen;
class QuestionGate;

// What the lock needs of the window it locks.
class LockableWindow {
 public:
  virtual ~LockableWindow() = default;
  // Runs a command as the window runs its handlers: failures shown, the document shown after.
  virtual void RunCommand(const std::function<void()>& command) = 0;
  // Takes the calendar page out of the window and empties all it showed of the calendar (the
  // grid, the reports, the chart, the undo steps' names) and puts `lock_page` in its place,
  // taking it over.
  virtual void PutCalendarAway(QWidget* lock_page) = 0;
  // The calendar page back, shown afresh; the lock page is deleted.
  virtual void BringCalendarBack() = 0;
};

// The first wait after a wrong password at the lock page, doubled with each further one up to
// kLongestWrongGuessDelayMs; none before the first wrong one.
int WrongGuessDelayMs(int wrong_guesses, int first_delay_ms);
inline constexpr int kLongestWrongGuessDelayMs = 30'000;

// The password commands of Datoteka (Zakleni z geslom, Odstrani geslo, Zakleni zdaj, the lock
// after minutes without input) and the lock page. While it stands, only the commands that
// neither read nor change the calendar act. Locking goes through the question gate: the
// dialogs on screen are rejected and the lock page comes once their handlers have returned, so
// the idle lock comes also while a dialog is open, and so does the lock the desktop asks for
// (a locked screen, a sleep). Unlocked, the window gets back its size, the focus and its page
// as it was.
class LockController : public QObject {
  Q_OBJECT

 public:
  struct Times {
    int idle_ms = 5 * 60 * 1000;
    int first_wrong_guess_delay_ms = 1000;
  };
  // Makes the watch of the desktop's lock, the first time a locked calendar is open.
  using DesktopWatchMaker = std::function<DesktopLockWatch*(QObject* parent)>;

  // `menu` holds the password commands, `calendar_commands` those turned off while the lock
  // page stands. Without `make_desktop_watch` the desktop's lock is not followed.
  LockController(QMainWindow& window, LockableWindow& lockable, CalendarSession& commands,
                 QuestionGate& gate, const LockMenu& menu, const QList<QAction*>& calendar_commands,
                 Times times, DesktopWatchMaker make_desktop_watch);
  ~LockController() override;

  // Whether the lock page stands where the calendar was.
  bool Locked() const { return locked_; }
  // After every command: the password commands and the idle lock follow the calendar; only a
  // locked one can be locked or unlocked.
  void Follow();
  // Locks a locked calendar once every dialog has ended; nothing for a plain one.
  void LockNow();

 private:
  void ShowLockPage();
  void Unlock();
  void FollowDesktop(bool locked_calendar);
  void OnDesktopLock();

  QMainWindow& window_;
  LockableWindow& lockable_;
  CalendarSession& commands_;
  QuestionGate& gate_;
  Times times_;
  LockMenu menu_;
  // Each command keeps its own enabled state for after the lock.
  QActionGroup* calendar_commands_ = nullptr;
  IdleTimer* idle_timer_ = nullptr;
  DesktopWatchMaker make_desktop_watch_;
  DesktopLockWatch* desktop_watch_ = nullptr;  // made the first time it is needed
  QPointer<LockScreen> lock_screen_;
  bool locked_ = false;
  int wrong_guesses_ = 0;
  QSize size_before_;
  QPointer<QWidget> focus_before_;
};

}  // namespace quindra
