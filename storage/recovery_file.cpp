#include "storage/recovery_file.h"

#include <unistd.h>

#include <QFile>
#include <charconv>
#include <fstream>
#include <sstream>

namespace quindra {

namespace {

constexpr std::string_view kFirstLine = "Quindra recovery copy 1\n";

// Reads a decimal number up to the separator and moves past both.
template <typename Number>
bool TakeNumber(std::string_view& bytes, char separator, Number& number) {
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
  const std::size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(name_end + 1));
  ProcessState state;
  fields >> state.State;
  std::string skipped;
  for (int field = 4; field < 22; ++field) fields >> skipped;
  if (!(fields >> state.StartTime)) return std::nullopt;
  return state;
}

}  // namespace

std::string SerializeRecoveryFile(const RecoveryFile& file) {
  const QByteArray name = QFile::encodeName(file.CalendarName);
  std::string bytes(kFirstLine);
  bytes += std::to_string(file.Owner.Pid) + ' ' + std::to_string(file.Owner.StartTime) + '\n';
  bytes += std::to_string(name.size()) + '\n';
  bytes.append(name.constData(), static_cast<std::size_t>(name.size()));
  bytes += '\n';
  bytes += file.CalendarBytes;
  return bytes;
}

std::optional<RecoveryFile> ParseRecoveryFile(std::string_view bytes) {
  if (!bytes.starts_with(kFirstLine)) return std::nullopt;
  bytes.remove_prefix(kFirstLine.size());
  RecoveryFile file;
  std::size_t name_length = 0;
  if (!TakeNumber(bytes, ' ', file.Owner.Pid) || !TakeNumber(bytes, '\n', file.Owner.StartTime) ||
      !TakeNumber(bytes, '\n', name_length) || bytes.size() <= name_length ||
      bytes[name_length] != '\n') {
    return std::nullopt;
  }
  file.CalendarName =
      QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(name_length)));
  bytes.remove_prefix(name_length + 1);
  file.CalendarBytes = std::string(bytes);
  return file;
}

RecoveryOwner CurrentRecoveryOwner() {
  const std::int64_t pid = getpid();
  const std::optional<ProcessState> state = StateOfProcess(pid);
  return {pid, state ? state->StartTime : 0};
}

bool RecoveryOwnerRuns(const RecoveryOwner& owner) {
  if (owner.Pid <= 0) return false;
  const std::optional<ProcessState> state = StateOfProcess(owner.Pid);
  return state && state->StartTime == owner.StartTime && state->State != 'Z' && state->State != 'X';
}

}  // namespace quindra
