// The recovery copy's file: the calendar it belongs to, the window that wrote it, its bytes.
#include "storage/recovery_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quindra {
namespace {

// The name holds a line break and a non-ASCII letter, so its end cannot be found by looking for a
// newline; the length written before it has to decide.
TEST(RecoveryFileTest, FileFormatKeepsAnyNameAndTheCalendarBytes) {
  const RecoveryFile file{QStringLiteral("/home/a/ko\nle dar ž.tvk"),
                          {1234, 5678},
                          "2\r\nM40000\r\no40003\r\n",
                          std::nullopt};
  const std::optional<RecoveryFile> read = ParseRecoveryFile(SerializeRecoveryFile(file));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->CalendarName, file.CalendarName);
  EXPECT_EQ(read->Owner, file.Owner);
  EXPECT_EQ(read->CalendarBytes, file.CalendarBytes);

  // A missing base must come back as missing, not as an empty string.
  EXPECT_FALSE(read->BaseBytes.has_value());

  const std::string whole = SerializeRecoveryFile(file);
  // Nothing at all, a bare calendar, a copy cut inside the owner line (24 bytes of first line
  // leave 6 of the 30 for "1234 5"), and a name shorter than its stated length.
  for (const std::string& junk :
       {std::string(), std::string("1\r\nM40000\r\n"), whole.substr(0, 30),
        whole.substr(0, whole.find("/home")) + "/home"}) {
    EXPECT_FALSE(ParseRecoveryFile(junk).has_value()) << junk;
  }
}

// Version 2 adds the file as the window's changes began; version 1, without it, still reads.
TEST(RecoveryFileTest, BaseGoesWithItsLengthAndVersionOneStillReads) {
  const RecoveryFile file{QStringLiteral("/k.tvk"), {7, 8}, "1\r\nM2\r\n", "1\r\nM1\r\n\n"};
  const std::string whole = SerializeRecoveryFile(file);
  // The 6 counts /k.tvk and the 8 counts the base, whose own last newline is included. The newline
  // after it only separates, and the calendar runs to the end without a length.
  EXPECT_EQ(whole, "Quindra recovery copy 2\n7 8\n6\n/k.tvk\n8\n1\r\nM1\r\n\n\n1\r\nM2\r\n");
  const std::optional<RecoveryFile> read = ParseRecoveryFile(whole);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->BaseBytes, file.BaseBytes);
  EXPECT_EQ(read->CalendarBytes, file.CalendarBytes);

  const std::optional<RecoveryFile> old =
      ParseRecoveryFile("Quindra recovery copy 1\n7 8\n6\n/k.tvk\n1\r\nM2\r\n");
  ASSERT_TRUE(old.has_value());
  EXPECT_FALSE(old->BaseBytes.has_value());
  EXPECT_EQ(old->CalendarBytes, "1\r\nM2\r\n");

  struct Refused {
    std::string bytes;
    const char* problem;
  };
  // The last case keeps 3 of the 8 base bytes the file states, so the length exposes the cut.
  for (const Refused& refused :
       {Refused{"1\r\nM40000\r\n", "to ni obnovitvena kopija tega programa"},
        Refused{"Quindra recovery copy 3\n7 8\n0\n\n", "novejša različica programa"},
        Refused{whole.substr(0, whole.find("1\r\nM1") + 3), "okrnjena ali poškodovana"}}) {
    EXPECT_FALSE(ParseRecoveryFile(refused.bytes).has_value()) << refused.bytes;
    EXPECT_TRUE(RecoveryFileProblem(refused.bytes).contains(QString::fromUtf8(refused.problem)))
        << RecoveryFileProblem(refused.bytes).toStdString();
  }
}

TEST(RecoveryFileTest, OwnerRunsOnlyWhileItsProcessDoes) {
  const RecoveryOwner self = CurrentRecoveryOwner();
  EXPECT_TRUE(RecoveryOwnerRuns(self));
  EXPECT_FALSE(RecoveryOwnerRuns({self.Pid, self.StartTime + 1}));  // a reused number
  // This is above the highest process number Linux hands out, so no process can hold it.
  EXPECT_FALSE(RecoveryOwnerRuns({999'999'999, 1}));
  EXPECT_FALSE(RecoveryOwnerRuns({0, 0}));
}

}  // namespace
}  // namespace quindra
