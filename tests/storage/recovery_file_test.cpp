// The recovery copy's file: the calendar it belongs to, the window that wrote it, its bytes.
#include "storage/recovery_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quindra {
namespace {

TEST(RecoveryFileTest, FileFormatKeepsAnyNameAndTheCalendarBytes) {
  const RecoveryFile file{
      QStringLiteral("/home/a/ko\nle dar ž.tvk"), {1234, 5678}, "2\r\nM40000\r\no40003\r\n"};
  const std::optional<RecoveryFile> read = ParseRecoveryFile(SerializeRecoveryFile(file));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->CalendarName, file.CalendarName);
  EXPECT_EQ(read->Owner, file.Owner);
  EXPECT_EQ(read->CalendarBytes, file.CalendarBytes);

  const std::string whole = SerializeRecoveryFile(file);
  for (const std::string& junk :
       {std::string(), std::string("1\r\nM40000\r\n"), whole.substr(0, 30),
        whole.substr(0, whole.find("/home")) + "/home"}) {
    EXPECT_FALSE(ParseRecoveryFile(junk).has_value()) << junk;
  }
}

TEST(RecoveryFileTest, OwnerRunsOnlyWhileItsProcessDoes) {
  const RecoveryOwner self = CurrentRecoveryOwner();
  EXPECT_TRUE(RecoveryOwnerRuns(self));
  EXPECT_FALSE(RecoveryOwnerRuns({self.Pid, self.StartTime + 1}));  // a reused number
  EXPECT_FALSE(RecoveryOwnerRuns({999'999'999, 1}));
  EXPECT_FALSE(RecoveryOwnerRuns({0, 0}));
}

}  // namespace
}  // namespace quindra
