#pragma once

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "app/window/main_window.h"
#include "bench/quiet_prompts.h"

namespace quindra::bench {

// Settings that name no calendar, and the large calendar beside them.
class Scratch {
 public:
  Scratch();

  QString CalendarPath() const;
  QString RecoveryDirectory() const;
  StartupContext Context(bool with_calendar);

 private:
  QTemporaryDir dir_;
  QuietPrompts prompts_;
};

// The least a window with a grid of the same size costs: a menu bar, 8 columns of 14 cells.
// With dialogs it also holds an open and a save dialog: what the program saves by making its
// dialogs on first use.
std::unique_ptr<QWidget> MakeBareWindow(bool with_dialogs);

}  // namespace quindra::bench
