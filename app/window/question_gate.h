#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace quindra {

// Stops every conversation with the user before the window locks or ends. While the gate is
// closed, each question gets its Escape answer at once (GatedPrompts), the dialogs on screen are
// rejected topmost first and every dialog that still appears is rejected as soon as it shows.
// What waits for the closing runs once the handlers that ran those dialogs have returned, so
// the lock page or the end never comes while a dialog's event loop is still running.
class QuestionGate : public QObject {
  Q_OBJECT

 public:
  enum class State { kOpen, kLocking, kEnding };

  explicit QuestionGate(QObject* parent = nullptr);
  ~QuestionGate() override;

  State Current() const { return state_; }
  bool IsClosed() const { return state_ != State::kOpen; }

  // Closes the gate and runs `then` once every dialog and handler has ended: at once when none
  // runs. Ending outranks locking: a lock asked for while ending is dropped, an end asked for
  // while locking takes the lock's place.
  void Close(State state, std::function<void()> then);
  // Lets questions through again (after the lock page is shown).
  void Open();

  // Held while a handler of the window runs: its dialogs' event loops are inside it.
  class Handler {
   public:
    explicit Handler(QuestionGate& gate) : gate_(gate) { ++gate_.running_handlers_; }
    ~Handler() { --gate_.running_handlers_; }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

   private:
    QuestionGate& gate_;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RejectDialogsOnScreen();
  void RunWhenUnwound();
  bool Unwound() const;

  State state_ = State::kOpen;
  int running_handlers_ = 0;
  std::function<void()> then_;
  QTimer unwind_check_;
};

}  // namespace quindra
