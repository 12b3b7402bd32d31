/*
 * Exercises editing and querying a CycleRecord. Table cases fill a fresh record, apply one or more
 * toggles and compare the whole stored list, so order and duplicates count as much as content.
 * Menstruation days, predictions and other marks are separate lists; the later tests check that a
 * query answers from its own list and that Clear empties them.
 */
#include "core/cycle_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quindra {
namespace {

constexpr DayNumber kDay = 40000;

// Days must stay in the order given: the "unsorted" case needs {kDay + 10, kDay} to reach the
// toggle that way.
CycleRecord RecordWithDays(const std::vector<DayNumber>& days) {
  CycleRecord record;
  for (DayNumber day : days) record.AppendMenstruationDay(day);
  return record;
}

struct ToggleDayCase {
  const char* name;
  std::vector<DayNumber> before;
  DayNumber day;
  std::vector<DayNumber> after;
};

TEST(CycleRecordTest, ToggleMenstruationDayKeepsTheStoredOrder) {
  // In "unsigned compare", 65534 read as a signed 16-bit number would be -2 and land in front of
  // 1; compared unsigned, it goes between 1 and 65535.
  const ToggleDayCase cases[] = {
      {"empty", {}, kDay, {kDay}},
      {"only day", {kDay}, kDay, {}},
      {"below all", {kDay, kDay + 28}, kDay - 28, {kDay - 28, kDay, kDay + 28}},
      {"above all", {kDay, kDay + 28}, kDay + 56, {kDay, kDay + 28, kDay + 56}},
      {"between", {kDay, kDay + 56}, kDay + 28, {kDay, kDay + 28, kDay + 56}},
      {"off in the middle", {kDay, kDay + 28, kDay + 56}, kDay + 28, {kDay, kDay + 56}},
      {"unsigned compare", {1, 65535}, 65534, {1, 65534, 65535}},
      // A hand-made file: the search stops at the first day that is not below.
      {"unsorted", {kDay + 10, kDay}, kDay, {kDay, kDay + 10, kDay}},
  };
  for (const ToggleDayCase& c : cases) {
    SCOPED_TRACE(c.name);
    CycleRecord record = RecordWithDays(c.before);
    record.ToggleMenstruationDay(c.day);
    EXPECT_EQ(record.FirstDays, c.after);
  }
}

struct ToggleMarkCase {
  const char* name;
  std::vector<OtherMark> before;
  std::vector<OtherMark> toggles;
  std::vector<OtherMark> after;
  std::string kinds_of_day;
};

// An entry matches by day and kind together. From {o, i}, the first o removes its entry and leaves
// {i}; the second finds none and appends, giving {i, o}. From {o, next_day_o, o}, the first toggle
// takes the entry at index 2 and the second the one at index 0.
TEST(CycleRecordTest, ToggleOtherMarkRemovesTheLastEqualEntryOrAppends) {
  const OtherMark o{kDay, 'o'};
  const OtherMark i{kDay, 'i'};
  const OtherMark next_day_o{kDay + 1, 'o'};
  const ToggleMarkCase cases[] = {
      {"on and off", {}, {o, o}, {}, ""},
      {"same day, other kind", {i}, {o}, {i, o}, "io"},
      {"toggled twice moves to the end", {o, i}, {o, o}, {i, o}, "io"},
      {"duplicate: later one goes first", {o, next_day_o, o}, {o}, {o, next_day_o}, "o"},
      {"duplicate: both go", {o, next_day_o, o}, {o, o}, {next_day_o}, ""},
      {"other day untouched", {next_day_o}, {o}, {next_day_o, o}, "o"},
      {"any byte as kind", {{kDay, '7'}}, {{kDay, '7'}}, {}, ""},
  };
  for (const ToggleMarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    CycleRecord record;
    for (const OtherMark& mark : c.before) record.AppendOtherMark(mark.Day, mark.Kind);
    for (const OtherMark& mark : c.toggles) record.ToggleOtherMark(mark.Day, mark.Kind);
    EXPECT_EQ(record.OtherMarks, c.after);
    // The "#" already in the string shows that the kinds are added after existing text instead of
    // replacing it.
    std::string text = "#";
    record.AppendOtherMarkKinds(text, kDay);
    EXPECT_EQ(text, "#" + c.kinds_of_day);
  }
}

TEST(CycleRecordTest, QueriesSeeOnlyTheirOwnListAndNothingAfterClear) {
  CycleRecord record = RecordWithDays({kDay, kDay + 28});
  // Assigned directly, so kDay + 56 is a prediction but no stored day, and a query reading the
  // wrong list fails below.
  record.Predictions = {kDay + 56};
  record.AppendOtherMark(kDay, 'x');

  EXPECT_TRUE(record.IsMenstruationDay(kDay + 28));
  EXPECT_FALSE(record.IsMenstruationDay(kDay + 56));
  EXPECT_TRUE(record.IsPredictedMenstruationDay(kDay + 56));
  EXPECT_FALSE(record.IsPredictedMenstruationDay(kDay + 28));
  EXPECT_FALSE(record.IsEmpty());

  record.Clear();
  EXPECT_FALSE(record.IsMenstruationDay(kDay));
  EXPECT_FALSE(record.IsPredictedMenstruationDay(kDay + 56));
  std::string text;
  record.AppendOtherMarkKinds(text, kDay);
  EXPECT_EQ(text, "");
  EXPECT_TRUE(record.IsEmpty());
  EXPECT_EQ(record.PredictionCount(), 0u);
}

TEST(CycleRecordTest, AnOtherMarkAloneMakesTheRecordNonEmpty) {
  CycleRecord record;
  EXPECT_TRUE(record.IsEmpty());
  record.ToggleOtherMark(kDay, 'i');
  EXPECT_FALSE(record.IsEmpty());
}

}  // namespace
}  // namespace quindra
