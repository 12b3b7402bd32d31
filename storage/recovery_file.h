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
  // The calendar as its file held it when the window's changes began (sealed like the
  // calendar), so that a restore applies only the changes. None in a copy of version 1.
  std::optional<std::string> BaseBytes;
};

// A first line of its own with the version, the owner, the calendar's name as the bytes the
// system takes (a name may hold any byte but NUL, so it goes with its length), the base with
// its length (version 2; version 1 when there is no base), then the calendar's bytes.
std::string SerializeRecoveryFile(const RecoveryFile& file);
// Empty when the bytes are no recovery copy this program reads.
std::optional<RecoveryFile> ParseRecoveryFile(std::string_view bytes);
// Why ParseRecoveryFile refuses the bytes, for the user (Slovenian, lower case, no full stop).
QString RecoveryFileProblem(std::string_view bytes);

// This process as the owner of its recovery copies.
RecoveryOwner CurrentRecoveryOwner();
// Whether the window that wrote a copy still runs (a killed one may linger unreaped).
bool RecoveryOwnerRuns(const RecoveryOwner& owner);

}  // namespace quindra
