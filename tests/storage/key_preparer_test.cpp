#include "storage/key_preparer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/cycle_record.h"
#include "storage/calendar_file.h"
#include "storage/calendar_lock.h"
#include "storage/sealed_calendar.h"
#include "storage/secret_calendar_text.h"

namespace quindra {
namespace {

constexpr KdfParams kFast = kMinimumKdfParams;
constexpr std::string_view kPlain = "1\r\nM45000\r\n";

SecretBytes Password(std::string_view text) { return SecretBytes::CopyOf(text); }

// Whether `key` seals a file that `password` opens, as a later open of the calendar does.
bool KeyBelongsTo(const CalendarKey& key, std::string_view password) {
  const OpenedCalendar opened = OpenSealedCalendar(SealWithKey(key, kPlain), Password(password));
  return opened.Status == SealedStatus::kOpened && opened.Plain.View() == kPlain;
}

TEST(KeyPreparerTest, PreparesOneKeyOfAFreshSaltPerRequest) {
  KeyPreparer preparer;
  const std::uint64_t first = preparer.Prepare(Password("tajno"), kFast);
  EXPECT_TRUE(preparer.Requested(first));
  const std::optional<CalendarKey> key = preparer.Take(first);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Params(), kFast);
  EXPECT_TRUE(KeyBelongsTo(*key, "tajno"));
  // Taken once: the next save asks again.
  EXPECT_FALSE(preparer.Requested(first));
  EXPECT_FALSE(preparer.Take(first));

  const std::uint64_t second = preparer.Prepare(Password("tajno"), kFast);
  const std::optional<CalendarKey> again = preparer.Take(second);
  ASSERT_TRUE(again);
  EXPECT_NE(again->Salt(), key->Salt());
}

// A key of an older request (another password) is never handed out, even while it is being
// derived when the newer request comes; nor anything after Forget.
TEST(KeyPreparerTest, OnlyTheLatestRequestCounts) {
  KeyPreparer preparer;
  const std::uint64_t old_password = preparer.Prepare(Password("staro"), kFast);
  const std::uint64_t new_password = preparer.Prepare(Password("novo"), kFast);
  EXPECT_FALSE(preparer.Requested(old_password));
  EXPECT_FALSE(preparer.Take(old_password));
  const std::optional<CalendarKey> key = preparer.Take(new_password);
  ASSERT_TRUE(key);
  EXPECT_TRUE(KeyBelongsTo(*key, "novo"));
  EXPECT_FALSE(KeyBelongsTo(*key, "staro"));

  const std::uint64_t forgotten = preparer.Prepare(Password("novo"), kFast);
  preparer.Forget();
  EXPECT_FALSE(preparer.Requested(forgotten));
  EXPECT_FALSE(preparer.Take(forgotten));
}

// The window closes while a derivation runs: nothing waits for it, and its end harms nothing.
TEST(KeyPreparerTest, GoesAwayWhileDeriving) {
  auto preparer = std::make_unique<KeyPreparer>();
  preparer->Prepare(Password("tajno"), kFast);
  EXPECT_FALSE(preparer->WaitUntilReady(std::chrono::milliseconds(0)));
  preparer.reset();
  KeyPreparer next;
  EXPECT_TRUE(next.Take(next.Prepare(Password("tajno"), kFast)));
}

// A lock takes only the key it asked for: after another lock's request, it derives itself.
TEST(KeyPreparerTest, LockTakesOnlyItsOwnRequest) {
  KeyPreparer preparer;
  std::optional<CalendarLock> ours = CalendarLock::ForPassword(Password("tajno"), kFast);
  std::optional<CalendarLock> other = CalendarLock::ForPassword(Password("drugo"), kFast);
  ASSERT_TRUE(ours && other);
  ours->PrepareNextKey(preparer);
  EXPECT_TRUE(ours->NextKeyRequested(preparer));
  other->PrepareNextKey(preparer);
  EXPECT_FALSE(ours->NextKeyRequested(preparer));
  EXPECT_FALSE(ours->TakeNextKey(preparer));
  const std::optional<CalendarKey> key = other->TakeNextKey(preparer);
  ASSERT_TRUE(key);
  EXPECT_TRUE(KeyBelongsTo(*key, "drugo"));
}

// The locked calendar's text, built in secret memory, is byte for byte the plain file's.
TEST(SecretCalendarTextTest, MatchesThePlainSerialisation) {
  CycleRecord empty;
  CycleRecord full;
  for (const DayNumber day : {DayNumber{0}, DayNumber{9}, DayNumber{10}, DayNumber{65535}}) {
    full.AppendMenstruationDay(day);
  }
  full.AppendOtherMark(99, 'o');
  full.AppendOtherMark(100, ' ');
  full.AppendOtherMark(45014, '\xC4');
  for (const ReportTab tab : {ReportTab::kMenstruation, ReportTab::kPregnancy}) {
    for (const CycleRecord* record : {&empty, &full}) {
      EXPECT_EQ(SerializeCalendarSecretly(*record, tab).View(), SerializeCalendar(*record, tab));
    }
  }
}

}  // namespace
}  // namespace quindra
