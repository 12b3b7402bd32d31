/*
 * Turns a recovery copy into bytes and back, and tells whether the process that wrote one still
 * runs. The parsing helpers each take their piece off the front of one shared view, so they must
 * be called in the order in which SerializeRecoveryFile writes the pieces. A process is recognised
 * by its number together with its start time from /proc.
 */
#include "storage/recovery_file.h"

#include <unistd.h>

#include <QFile>
#include <charconv>
#include <fstream>
#include <sstream>

namespace quindra {

namespace {

constexpr std::string_view kMagic = "Quindra recovery copy ";
constexpr int kVersionWithoutBase = 1;
constexpr int kVersionWithBase = 2;

// Reads a decimal number up to the separator and moves past both.
template <typename Number>
bool TakeNumber(std::string_view& bytes, char separator, Number& number) {
  // With ' ' as separator, "12 345" gives 12 and leaves "345". The end is checked before the
  // separator is read, and a failure, also a number too large for its type, leaves the view where
  // it was.
  const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), number);
  if (error != std::errc() || end == bytes.data() + bytes.size() || *end != separator) {
    return false;
  }
  bytes.remove_prefix(static_cast<std::size_t>(end - bytes.data()) + 1);
  return true;
}

struct ProcessState {
  char State = '?';
  std::uint64_t StartTime = 0;
};

// Fields 3 and 22 of /proc/<pid>/stat; the command name in field 2 may hold blanks and
// parentheses, so the fields are counted after its last ')'.
std::optional<ProcessState> StateOfProcess(std::int64_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // In "42 (a) b) S 1 ..." the last ')' is the one before S, so the first field read below is
  // field 3.
  const std::size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(name_end + 1));
  ProcessState state;
  fields >> state.State;
  std::string skipped;
  // Skips the 18 fields from 4 to 21, which leaves the start time next.
  for (int field = 4; field < 22; ++field) fields >> skipped;
  if (!(fields >> state.StartTime)) return std::nullopt;
  return state;
}

// Bytes that follow their length and end with a line end; moves past them.
bool TakeCounted(std::string_view& bytes, std::string_view& counted) {
  std::size_t length = 0;
  // The size test comes first, so that bytes[length] stays inside the view even for a damaged,
  // huge length. From "3", a line end, "abc" and a line end, it takes "abc" and leaves nothing.
  if (!TakeNumber(bytes, '\n', length) || bytes.size() <= length || bytes[length] != '\n') {
    return false;
  }
  // Still points into the caller's bytes, so it must be copied to outlive them.
  counted = bytes.substr(0, length);
  bytes.remove_prefix(length + 1);
  return true;
}

void AppendCounted(std::string& bytes, std::string_view counted) {
  bytes += std::to_string(counted.size()) + '\n';
  bytes += counted;
  bytes += '\n';
}

// The version on the first line, which the magic begins; none without the magic.
std::optional<int> TakeVersion(std::string_view& bytes) {
  if (!bytes.starts_with(kMagic)) return std::nullopt;
  bytes.remove_prefix(kMagic.size());
  int version = 0;
  if (!TakeNumber(bytes, '\n', version)) return std::nullopt;
  return version;
}

}  // namespace

std::string SerializeRecoveryFile(const RecoveryFile& file) {
  const QByteArray name = QFile::encodeName(file.CalendarName);
  std::string bytes(kMagic);
  // A base that is present but empty still makes version 2, written with length 0.
  bytes += std::to_string(file.BaseBytes ? kVersionWithBase : kVersionWithoutBase) + '\n';
  bytes += std::to_string(file.Owner.Pid) + ' ' + std::to_string(file.Owner.StartTime) + '\n';
  AppendCounted(bytes, std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
  if (file.BaseBytes) AppendCounted(bytes, *file.BaseBytes);
  bytes += file.CalendarBytes;
  return bytes;
}

std::optional<RecoveryFile> ParseRecoveryFile(std::string_view bytes) {
  const std::optional<int> version = TakeVersion(bytes);
  // A missing version equals neither number, so this refuses foreign bytes as well as unknown
  // versions.
  if (version != kVersionWithoutBase && version != kVersionWithBase) return std::nullopt;
  RecoveryFile file;
  std::string_view name;
  if (!TakeNumber(bytes, ' ', file.Owner.Pid) || !TakeNumber(bytes, '\n', file.Owner.StartTime) ||
      !TakeCounted(bytes, name)) {
    return std::nullopt;
  }
  file.CalendarName =
      QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
  if (version == kVersionWithBase) {
    std::string_view base;
    if (!TakeCounted(bytes, base)) return std::nullopt;
    file.BaseBytes = std::string(base);
  }
  // The calendar comes last and has no length of its own: it is whatever remains, even nothing.
  file.CalendarBytes = std::string(bytes);
  return file;
}

// Meant for bytes already refused: it reads only the version, so a sound copy would also get the
// last answer, as would version 0.
QString RecoveryFileProblem(std::string_view bytes) {
  const std::optional<int> version = TakeVersion(bytes);
  if (!version) return QStringLiteral("to ni obnovitvena kopija tega programa");
  if (*version > kVersionWithBase) {
    return QStringLiteral("zapisala jo je novejša različica programa (različica kopije %1)")
        .arg(*version);
  }
  return QStringLiteral("kopija je okrnjena ali poškodovana");
}

RecoveryOwner CurrentRecoveryOwner() {
  const std::int64_t pid = getpid();
  const std::optional<ProcessState> state = StateOfProcess(pid);
  return {pid, state ? state->StartTime : 0};
}

bool RecoveryOwnerRuns(const RecoveryOwner& owner) {
  if (owner.Pid <= 0) return false;
  const std::optional<ProcessState> state = StateOfProcess(owner.Pid);
  // A dead process not yet reaped (Z or X) keeps its entry and start time, so the state is checked
  // too. If process 4321 started at 900 and that number now belongs to one started at 5000, the
  // owner is gone.
  return state && state->StartTime == owner.StartTime && state->State != 'Z' && state->State != 'X';
}

}  // namespace quindra
