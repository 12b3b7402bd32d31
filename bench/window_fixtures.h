#pragma once

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "app/window/main_window.h"
#include "bench/bare_window.h"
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

}  // namespace quindra::bench
