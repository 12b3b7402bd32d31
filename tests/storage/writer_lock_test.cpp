// The writer lock between two writers of one calendar: each writer here opens the file on its
// own, as two processes do, so the locks meet as theirs would.
#include "storage/writer_lock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "storage/file_stamp.h"
#include "storage/whole_file.h"
#include "tests/support/file_helpers.h"
#include "tests/support/result_assertions.h"

namespace quindra {
namespace {

using namespace std::chrono_literals;
using testing::WriteBytes;

struct NameCase {
  const char* name;
  bool exists;    // the calendar is there before the writers come
  bool via_link;  // the first writer comes through a symbolic link to it
};

class WriterLockTest : public ::testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override {
    if (GetParam().exists) {
      ASSERT_TRUE(WriteBytes(Calendar(), "1\r\nM40000\r\n"));
    }
    ASSERT_TRUE(QFile::link(Calendar(), Link()));
  }
  QString Calendar() const { return dir_.filePath(QStringLiteral("koledar.tvk")); }
  QString Link() const { return dir_.filePath(QStringLiteral("povezava.tvk")); }
  QString FirstName() const { return GetParam().via_link ? Link() : Calendar(); }

  QTemporaryDir dir_;
};

TEST_P(WriterLockTest, SecondWriterWaitsInVainWhileTheFirstHoldsIt) {
  std::optional<WriterLock> first = WriterLock::Take(FirstName(), 0ms);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->Stamp(), StampOfFile(Calendar()));

  EXPECT_FALSE(WriterLock::Take(Calendar(), 0ms).has_value());
  EXPECT_FALSE(WriterLock::Take(Link(), 30ms).has_value());

  first.reset();
  EXPECT_TRUE(WriterLock::Take(Calendar(), 0ms).has_value());
}

// The first writer saves (a new file renamed over the old, or the file created) and lets go:
// the waiting one holds the file now under the name, not the one it may have opened before.
TEST_P(WriterLockTest, WaiterGetsTheFileThatTookTheName) {
  std::optional<WriterLock> first = WriterLock::Take(FirstName(), 0ms);
  ASSERT_TRUE(first.has_value());
  std::optional<WriterLock> second;
  std::thread waiter([&] { second = WriterLock::Take(Calendar(), 10s); });
  // Time for the waiter to open the old file; the outcome is the same without it.
  std::this_thread::sleep_for(50ms);
  const Result<FileStamp> written = WriteWholeFile(FirstName(), "1\r\nM40028\r\n");
  first.reset();
  waiter.join();

  ASSERT_TRUE(testing::Ok(written));
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->Stamp(), *written);
  // Held on the new file: a third writer finds it taken.
  EXPECT_FALSE(WriterLock::Take(FirstName(), 0ms).has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterLockTest,
                         ::testing::Values(NameCase{"Existing", true, false},
                                           NameCase{"ExistingThroughALink", true, true},
                                           NameCase{"NotThereYet", false, false},
                                           NameCase{"NotThereYetThroughALink", false, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WriterLockOtherTest, OtherCalendarsAreNotHeldUp) {
  QTemporaryDir dir;
  ASSERT_TRUE(WriteBytes(dir.filePath("a.tvk"), "1\r\n"));
  ASSERT_TRUE(WriteBytes(dir.filePath("b.tvk"), "2\r\n"));
  const std::optional<WriterLock> a = WriterLock::Take(dir.filePath("a.tvk"), 0ms);
  ASSERT_TRUE(a.has_value());
  EXPECT_TRUE(WriterLock::Take(dir.filePath("b.tvk"), 0ms).has_value());
}

// A folder that is not there cannot be locked, nor written: the write says why, at once.
TEST(WriterLockOtherTest, NameThatCannotBeLockedIsNotWaitedFor) {
  QTemporaryDir dir;
  const QString name = dir.filePath("missing/k.tvk");
  const std::optional<WriterLock> first = WriterLock::Take(name, 0ms);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->Stamp(), std::nullopt);
  EXPECT_TRUE(WriterLock::Take(name, 0ms).has_value());
}

TEST(WriterLockOtherTest, BusyMessageNamesTheFileAndTheWait) {
  EXPECT_EQ(WriterBusyMessage(QStringLiteral("/d/k.tvk")),
            QStringLiteral("Datoteke »/d/k.tvk« ni mogoče shraniti: drug program jo zapisuje že "
                           "več kot 10 s. Poskusi znova pozneje."));
}

}  // namespace
}  // namespace quindra
