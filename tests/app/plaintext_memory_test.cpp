// A locked calendar's text must not stay in the memory a core dump or another process of the
// same user could read: after a click, a save and Ctrl+L, no region that a core dump would hold
// (all readable mappings but those marked "do not dump") holds a stretch of its text. Nor does
// the password of a protected ZIP once it has been imported.
#include <fcntl.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QTest>
#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "storage/process_dumps.h"
#include "storage/sealed_calendar.h"
#include "storage/secret_calendar_text.h"
#include "tests/app/window_test_base.h"
#include "tests/import/archive_helpers.h"
#include "tests/support/fake_import_prompts.h"

namespace quindra {
namespace {

const DayNumber kToday = static_cast<DayNumber>(FromCivilDate(2026, 3, 14));
// Every byte of a sought text is kept changed by this, so the test itself never holds the text
// it looks for.
constexpr unsigned char kVeil = 0xA5;

// Two consecutive menstruation lines of the file, veiled.
std::vector<unsigned char> VeiledLines(DayNumber first, DayNumber second) {
  std::vector<unsigned char> veiled;
  for (const DayNumber day : {first, second}) {
    std::array<char, 8> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), day).ptr;
    veiled.push_back('M' ^ kVeil);
    for (const char* digit = digits.data(); digit != end; ++digit) veiled.push_back(*digit ^ kVeil);
    veiled.push_back('\r' ^ kVeil);
    veiled.push_back('\n' ^ kVeil);
  }
  return veiled;
}

struct Region {
  std::uintptr_t Start = 0;
  std::uintptr_t End = 0;
  std::string Name;
};

// The readable regions a core dump would hold, from /proc/self/smaps: libsodium's secret memory
// is marked "dd" (do not dump) and left out, as gcore and the kernel leave it out.
std::vector<Region> DumpedRegions() {
  std::ifstream smaps("/proc/self/smaps");
  std::vector<Region> regions;
  std::string line;
  Region region;
  bool readable = false;
  while (std::getline(smaps, line)) {
    if (line.starts_with("VmFlags:")) {
      if (readable && line.find(" dd") == std::string::npos && region.Name != "[vvar]" &&
          region.Name != "[vsyscall]") {
        regions.push_back(region);
      }
      readable = false;
      continue;
    }
    const std::size_t dash = line.find('-');
    const std::size_t space = line.find(' ');
    if (dash == std::string::npos || space == std::string::npos || dash > space) continue;
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode;
    fields >> range >> perms >> offset >> device >> inode;
    if (perms.size() != 4) continue;
    region.Start = std::stoull(range.substr(0, dash), nullptr, 16);
    region.End = std::stoull(range.substr(dash + 1), nullptr, 16);
    region.Name.clear();
    fields >> region.Name;
    readable = perms[0] == 'r';
  }
  return regions;
}

// Where in the dumped memory the veiled text stands unveiled; empty when nowhere.
QStringList RegionsHolding(const std::vector<unsigned char>& veiled) {
  QStringList found;
  const int mem = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
  if (mem < 0) return {QStringLiteral("/proc/self/mem cannot be opened")};
  constexpr std::size_t kChunk = 1 << 20;
  std::vector<unsigned char> buffer(kChunk + veiled.size());
  for (const Region& region : DumpedRegions()) {
    std::size_t kept = 0;  // bytes of the previous chunk carried over, for a text across chunks
    for (std::uintptr_t at = region.Start; at < region.End;) {
      const std::size_t want = std::min<std::uintptr_t>(kChunk, region.End - at);
      const ssize_t got = pread(mem, buffer.data() + kept, want, static_cast<off_t>(at));
      if (got <= 0) break;
      const std::size_t size = kept + static_cast<std::size_t>(got);
      for (std::size_t i = 0; i + veiled.size() <= size; ++i) {
        std::size_t j = 0;
        while (j < veiled.size() && (buffer[i + j] ^ kVeil) == veiled[j]) ++j;
        if (j == veiled.size()) {
          found << QString::fromStdString(region.Name) + QStringLiteral(" at ") +
                       QString::number(at - kept + i, 16);
        }
      }
      kept = std::min(size, veiled.size() - 1);
      std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(size - kept),
                buffer.begin() + static_cast<std::ptrdiff_t>(size), buffer.begin());
      at += static_cast<std::uintptr_t>(got);
    }
  }
  close(mem);
  sodium_memzero(buffer.data(), buffer.size());
  return found;
}

// A ZIP's password as a random word, veiled. Long, so that a copy freed without being wiped is
// still seen: the allocator overwrites only the start of a freed block.
std::vector<unsigned char> VeiledPassword() {
  std::array<unsigned char, 64> random{};
  randombytes_buf(random.data(), random.size());
  std::vector<unsigned char> veiled;
  for (const unsigned char byte : random)
    veiled.push_back(static_cast<unsigned char>('a' + byte % 26) ^ kVeil);
  return veiled;
}

SecretBytes Unveiled(const std::vector<unsigned char>& veiled) {
  SecretBytes bytes(veiled.size());
  for (std::size_t i = 0; i < veiled.size(); ++i) bytes.data()[i] = veiled[i] ^ kVeil;
  return bytes;
}

// Writes the protected ZIP in a child process, so that libzip's copies made while writing are
// never in this one.
bool WriteProtectedZip(const QString& path, const std::vector<unsigned char>& veiled_password) {
  const pid_t child = fork();
  if (child == 0) {
    const SecretBytes password = Unveiled(veiled_password);
    std::string terminated(password.View());
    const bool written =
        testing::WriteZip(path, {{"dates.txt", "2025-12-01\n2026-01-02\n"}}, terminated.c_str());
    _exit(written ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Types the ZIP's password once, from locked memory; a second question fails the test.
class PasswordTyping : public testing::FakeImportPrompts {
 public:
  explicit PasswordTyping(std::vector<unsigned char> veiled) : veiled_(std::move(veiled)) {}

  std::optional<SecretBytes> AskZipPassword(const QString& file_name, bool again) override {
    password_requests.push_back({file_name, again});
    if (password_requests.size() > 1) {
      unexpected.append(QStringLiteral("password again"));
      return std::nullopt;
    }
    return Unveiled(veiled_);
  }

 private:
  std::vector<unsigned char> veiled_;
};

}  // namespace

class PlaintextMemoryTest : public testing::WindowTestBase {
  Q_OBJECT

 private:
  QAction* Action(const char* name) const {
    auto* action = form_->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) qFatal("missing action %s", name);
    return action;
  }

  // ana.tvkz with two first days chosen now, written without its text passing the heap.
  void WriteLockedCalendar(DayNumber first, DayNumber second) {
    CycleRecord record;
    record.AppendMenstruationDay(first);
    record.AppendMenstruationDay(second);
    const SecretBytes text = SerializeCalendarSecretly(record, ReportTab::kMenstruation);
    const std::string sealed =
        SealCalendar(text.View(), SecretBytes::CopyOf("tajno"), kMinimumKdfParams).value();
    WriteFile(QStringLiteral("ana.tvkz"), QByteArray::fromStdString(sealed));
  }

  void ExpectNowhere(const std::vector<unsigned char>& veiled, const char* after) {
    const QStringList found = RegionsHolding(veiled);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("after %1: ").arg(QLatin1String(after)) +
                                         found.join(QStringLiteral(", "))));
  }

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void noTextOfALockedCalendarStaysInDumpedMemory() {
    std::array<unsigned char, 2> random{};
    randombytes_buf(random.data(), random.size());
    const auto first = static_cast<DayNumber>(kToday - 400 - random[0]);
    const auto second = static_cast<DayNumber>(kToday - 300 + random[1] % 50);
    WriteLockedCalendar(first, second);
    prompts_.passwords.push_back("tajno");
    Start({Path(QStringLiteral("ana.tvkz"))}, kToday);
    QVERIFY(ProcessKeptOutOfDumps());
    QCOMPARE(Record().FirstDays, (std::vector<DayNumber>{first, second}));

    const DayNumber clicked = DayOf(2, 3);
    Click(2, 3);
    QCOMPARE(Record().FirstDays, (std::vector<DayNumber>{first, second, clicked}));
    QTRY_VERIFY(!RecoveryCopies().isEmpty());
    const std::vector<unsigned char> as_read = VeiledLines(first, second);
    const std::vector<unsigned char> as_changed = VeiledLines(second, clicked);
    ExpectNowhere(as_read, "a click");
    ExpectNowhere(as_changed, "a click");

    Action("saveAction")->trigger();
    QVERIFY(!form_->Commands().History().Modified());
    ExpectNowhere(as_read, "a save");
    ExpectNowhere(as_changed, "a save");

    Action("lockNowAction")->trigger();
    QVERIFY(form_->CalendarHidden());
    ExpectNowhere(as_read, "Ctrl+L");
    ExpectNowhere(as_changed, "Ctrl+L");
    QVERIFY(ProcessKeptOutOfDumps());
  }

  // Our copies of the password live in locked memory, wiped once the import has read the ZIP;
  // libzip wipes the copy it makes for WinZip AES before it frees it. A copy freed unwiped is seen
  // for sure where freed memory is not reused at once (the sanitizer build's allocator), here
  // mostly.
  void noZipPasswordStaysInDumpedMemoryAfterAnImport() {
    const std::vector<unsigned char> password = VeiledPassword();
    const QString zip = Path(QStringLiteral("dates.zip"));
    QVERIFY(WriteProtectedZip(zip, password));
    WriteFile(QStringLiteral("ana.tvk"), "1\r\nM45900\r\n");
    PasswordTyping dialogs(password);
    dialogs.files = {zip};
    dialogs.confirmations = {true};
    import_prompts_ = &dialogs;
    import_engine_ = &LinkedImportEngine();
    Start({Path(QStringLiteral("ana.tvk"))}, kToday);

    Action("importAction")->trigger();
    QCOMPARE(dialogs.password_requests.size(), std::size_t{1});
    QCOMPARE(Record().FirstDays.size(), std::size_t{3});
    ExpectNowhere(password, "an import");
    ExpectNowhere({password.begin() + 24, password.end()}, "an import, a freed copy");
    QCOMPARE(dialogs.Complaint(), QString());
    QCOMPARE(prompts_.errors, QStringList());
    form_->close();  // saves the import, before `dialogs` goes
    form_.reset();
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::PlaintextMemoryTest)
#include "plaintext_memory_test.moc"
