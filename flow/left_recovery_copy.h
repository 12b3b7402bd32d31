#pragma once

#include <QString>
#include <optional>

#include "core/cycle_record.h"
#include "storage/calendar_lock.h"

namespace quindra {

// A recovery copy that a window left behind when it ended before saving, read for a start to
// offer: the calendar it belongs to, the record the window's changes began from (none in a copy
// of version 1) and the record as the window last had it.
struct LeftRecoveryCopy {
  QString CalendarName;  // empty for a calendar without a name
  std::optional<CycleRecord> Base;
  CycleRecord Record;
};

enum class LeftCopyStatus {
  kRead,
  kGone,        // removed since it was listed
  kWindowRuns,  // its window still runs and writes it
  kUnreadable,  // see Reason
};

struct LeftCopyRead {
  LeftCopyStatus Status = LeftCopyStatus::kGone;
  std::optional<LeftRecoveryCopy> Copy;  // with kRead
  QString Reason;  // with kUnreadable: why, for the user (Slovenian, lower case, no full stop)
};

// Reads the copy at `path`. A sealed copy opens only with the lock of the calendar open now.
LeftCopyRead ReadLeftRecoveryCopy(const QString& path, const std::optional<CalendarLock>& lock);

}  // namespace quindra
