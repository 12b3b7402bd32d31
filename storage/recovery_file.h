#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quindra {

// Which running window writes a recovery copy: its process and that process's start time, so
// a later process under a reused number is not taken for it.
struct RecoveryOwner {
  std::int64_t Pid = 0;
  std::uint64_t StartTime = 0;  // clock ticks after boot, as /proc/<pid>/stat gives it

  bool operator==(const RecoveryOwner&) const = default;
};

// A recovery copy: the calendar's bytes in the calendar file format, the calendar it belongs
// to (empty for a calendar without a name) and the window that wrote it.
struct RecoveryFile {
  QString CalendarName;
  RecoveryOwner Owner;
  std::string CalendarBytes;
};

// A first line of its own, the owner, the calendar's name as the bytes the system takes (a
// name may hold any byte but NUL, so it goes with its length), then the calendar's bytes.
std::string SerializeRecoveryFile(const RecoveryFile& file);
// Empty when the bytes are no recovery copy of this program.
std::optional<RecoveryFile> ParseRecoveryFile(std::string_view bytes);

// This process as the owner of its recovery copies.
RecoveryOwner CurrentRecoveryOwner();
// Whether the window that wrote a copy still runs (a killed one may linger unreaped).
bool RecoveryOwnerRuns(const RecoveryOwner& owner);

}  // namespace quindra
