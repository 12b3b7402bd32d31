/*
 * Checks the two steps between a source's text and the marks of the calendar. The date functions
 * turn text into a day count, or into nothing when it is no real day. ApplyImportRules then takes
 * the observations together with a given today and returns the marks, the skipped groups with
 * their reasons and samples, and the span of the source. Today is always passed in, so the results
 * do not depend on when the tests run.
 */
#include "import/import_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "import/source_date.h"
#include "tests/import/import_test_helpers.h"

namespace quindra {
namespace {

using testing::Day;
using testing::First;
using testing::Mark;
using testing::SkippedOf;

struct DateCase {
  const char* text;
  std::optional<const char*> iso;  // the day it reads as, or nothing
};

// Adds nothing of its own; it exists to give TEST_P its parameter type.
class ListDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ListDateTest, ReadsTheLineAsItsDay) {
  const DateCase& c = GetParam();
  // The year 2026 decides the century of two-digit years: 25 gives 2025, while 27 would give 2027,
  // which is later, and so becomes 1927.
  const std::optional<DayCount32> day = ListDate(c.text, 2026);
  if (c.iso) {
    ASSERT_TRUE(day.has_value()) << c.text;
    EXPECT_EQ(*day, Day(*c.iso)) << c.text;
  } else {
    EXPECT_FALSE(day.has_value()) << c.text;
  }
}

// Spaces, a carriage return, quotes and a final dot around a date are tolerated. Days that do not
// exist, a three-digit year, text after the date, a heading and an empty line all give nothing.
INSTANTIATE_TEST_SUITE_P(
    Forms, ListDateTest,
    ::testing::Values(DateCase{"2025-01-06", "2025-01-06"}, DateCase{" 2025-1-6 \r", "2025-01-06"},
                      DateCase{"6. 1. 2025", "2025-01-06"}, DateCase{"6.1.2025", "2025-01-06"},
                      DateCase{"06.01.2025.", "2025-01-06"}, DateCase{"6. 1. 25", "2025-01-06"},
                      // A two-digit year is never taken as a later year than today's.
                      DateCase{"6. 1. 27", "1927-01-06"}, DateCase{"\"6. 1. 2025\"", "2025-01-06"},
                      DateCase{"29. 2. 2024", "2024-02-29"}, DateCase{"29. 2. 2025", std::nullopt},
                      DateCase{"2025-13-01", std::nullopt}, DateCase{"6. 1. 202", std::nullopt},
                      DateCase{"6. 1. 2025 x", std::nullopt}, DateCase{"Datum", std::nullopt},
                      DateCase{"", std::nullopt}));

TEST(SourceDateTest, DatePartOfDateTimesAndCompactDates) {
  EXPECT_EQ(IsoDatePrefix("2022-12-13 00:00:00.0"), Day("2022-12-13"));
  EXPECT_EQ(IsoDatePrefix("2016-08-01T00:00:00Z"), Day("2016-08-01"));
  // The offset is not applied. This moment is already 2024-01-06 in UTC, but the day the source
  // wrote down is the one that counts.
  EXPECT_EQ(IsoDatePrefix("2024-01-05 23:30:00 -0800"), Day("2024-01-05"));
  EXPECT_FALSE(IsoDatePrefix("2024-01-05x"));
  // Stricter than ListDate, which accepts "2025-1-6": here month and day need two digits each.
  EXPECT_FALSE(IsoDatePrefix("2024-1-5"));
  EXPECT_EQ(CompactDate("20250103"), Day("2025-01-03"));
  // Seven digits are too few, and the next text has eight but names 30 February.
  EXPECT_FALSE(CompactDate("2025013"));
  EXPECT_FALSE(CompactDate("20250230"));
}

// Builds an observation in one expression, so that the lists below stay readable; an excluded day
// is marked afterwards on the finished object.
Observation Seen(const char* iso, ObservationKind kind, bool excluded = false) {
  Observation o = Observed(Day(iso), kind);
  o.Excluded = excluded;
  return o;
}

constexpr DayCount32 kToday = 46372;  // 2026-12-16

// The gap between 7 and 9 January is a single day, so the 9th continues the period, and both days
// are counted as skipped bleeding. Were 1 February not excluded, it would be the start instead of
// the 2nd.
TEST(ImportRulesTest, BleedingStartsAPeriodAfterTwoDaysWithoutBleeding) {
  using K = ObservationKind;
  const Observations seen = {
      Seen("2025-01-05", K::kSpotting),  // the day before does not hold the start back
      Seen("2025-01-06", K::kBleeding),       Seen("2025-01-07", K::kBleeding),
      Seen("2025-01-09", K::kBleeding),        // one day without bleeding: the same period
      Seen("2025-02-01", K::kBleeding, true),  // excluded: neither a start nor a neighbour
      Seen("2025-02-02", K::kBleeding),       Seen("2025-02-20", K::kSpotting),
  };
  const ImportedMarks marks = ApplyImportRules(seen, kToday);
  EXPECT_EQ(marks.Marks, (std::vector<OtherMark>{First("2025-01-06"), First("2025-02-02")}));
  EXPECT_EQ(SkippedOf(marks, K::kSpotting, SkipReason::kNotImported), 2);
  EXPECT_EQ(SkippedOf(marks, K::kBleeding, SkipReason::kNotImported), 2);
  EXPECT_EQ(SkippedOf(marks, K::kBleeding, SkipReason::kExcluded), 1);
}

// One recorded period start turns off the guessing from bleeding for the whole source. The
// bleeding of 10 February comes 37 days after the previous one and would otherwise start a period,
// yet it is only counted as skipped.
TEST(ImportRulesTest, WhereTheSourceSaysSoBleedingStartsNothing) {
  using K = ObservationKind;
  const ImportedMarks marks =
      ApplyImportRules({Seen("2025-01-03", K::kPeriodStart), Seen("2025-01-04", K::kBleeding),
                        Seen("2025-02-10", K::kBleeding)},
                       kToday);
  EXPECT_EQ(marks.Marks, std::vector<OtherMark>{First("2025-01-03")});
  EXPECT_EQ(SkippedOf(marks, K::kBleeding), 2);
}

// Two discharge observations of one day give a single mark. An ovulation test is skipped like a
// temperature, whatever day it falls on; only ovulation recorded as such gives a mark.
TEST(ImportRulesTest, DischargeIsAnIMarkARecordedOvulationAnOAndATestNoOvulation) {
  using K = ObservationKind;
  const ImportedMarks marks =
      ApplyImportRules({Seen("2025-01-18", K::kDischarge), Seen("2025-01-18", K::kDischarge),
                        Seen("2025-01-20", K::kOvulationTest), Seen("2025-01-20", K::kTemperature),
                        Seen("2025-01-21", K::kNoDischarge), Seen("2025-01-22", K::kOvulation)},
                       kToday);
  EXPECT_EQ(marks.Marks, (std::vector<OtherMark>{Mark("2025-01-18", kDischargeMark),
                                                 Mark("2025-01-22", kOvulationMark)}));
  EXPECT_EQ(SkippedOf(marks, K::kOvulationTest), 1);
  EXPECT_EQ(SkippedOf(marks, K::kTemperature), 1);
  EXPECT_EQ(SkippedOf(marks, K::kNoDischarge), 1);
}

// The span is the source's records of the cycle, taken or not; notes and moods do not widen it.
TEST(ImportRulesTest, TheSpanIsThatOfTheSourcesCycleRecords) {
  using K = ObservationKind;
  // The day without bleeding opens the span and the temperature closes it, though neither gives a
  // mark. The note of 2019 and the mood and sex entries of 2026 lie outside and leave it alone.
  const ImportedMarks marks =
      ApplyImportRules({Seen("2019-05-01", K::kNote), Seen("2024-01-05", K::kNoBleeding),
                        Seen("2025-01-06", K::kPeriodStart), Seen("2025-01-18", K::kTemperature),
                        Seen("2026-03-01", K::kMood), Seen("2026-03-02", K::kSex)},
                       kToday);
  EXPECT_EQ(marks.SourceFirstDay, Day("2024-01-05"));
  EXPECT_EQ(marks.SourceLastDay, Day("2025-01-18"));
  // A source with nothing but a note has no span at all.
  EXPECT_FALSE(ApplyImportRules({Seen("2025-01-06", K::kNote)}, kToday).SourceFirstDay);
}

// Tests both sides of each limit: 1900-01-01 and today itself are kept, the day before the one and
// the day after the other are not. 2101-01-01 also lies after today, but is reported as after
// 2100, not as future. The unreadable date has no day and carries its source text instead.
TEST(ImportRulesTest, DaysOutsideTheCalendarAreSkippedWithTheirReason) {
  using K = ObservationKind;
  Observation unreadable = Observed(std::nullopt, K::kPeriodStart, "2025-02-30");
  const ImportedMarks marks =
      ApplyImportRules({Seen("1899-12-31", K::kPeriodStart), Seen("1900-01-01", K::kPeriodStart),
                        Seen("2101-01-01", K::kPeriodStart), Seen("2026-12-16", K::kPeriodStart),
                        Seen("2026-12-17", K::kDischarge), unreadable},
                       kToday);
  EXPECT_EQ(marks.Marks, (std::vector<OtherMark>{First("1900-01-01"), First("2026-12-16")}));
  EXPECT_EQ(SkippedOf(marks, K::kPeriodStart, SkipReason::kBefore1900), 1);
  EXPECT_EQ(SkippedOf(marks, K::kPeriodStart, SkipReason::kAfter2100), 1);
  EXPECT_EQ(SkippedOf(marks, K::kDischarge, SkipReason::kFuture), 1);
  ASSERT_EQ(SkippedOf(marks, K::kPeriodStart, SkipReason::kInvalidDate), 1);

  // A later today still ends at the calendar's last day.
  const ImportedMarks late =
      ApplyImportRules({Seen("2079-06-04", K::kPeriodStart), Seen("2079-06-05", K::kPeriodStart)},
                       Day("2090-01-01"));
  EXPECT_EQ(late.Marks, std::vector<OtherMark>{First("2079-06-04")});
  EXPECT_EQ(SkippedOf(late, K::kPeriodStart, SkipReason::kBeyondCalendar), 1);
}

// The days arrive latest first, so simply keeping the first three seen would give May, April and
// March. Expected are the three earliest in ascending order, while the count still covers all
// five.
TEST(ImportRulesTest, SamplesAreTheEarliestDaysWhateverTheOrder) {
  Observations seen;
  for (const char* iso : {"2025-05-01", "2025-04-01", "2025-03-01", "2025-02-01", "2025-01-01"}) {
    seen.push_back(Seen(iso, ObservationKind::kTemperature));
  }
  const ImportedMarks marks = ApplyImportRules(seen, kToday);
  // Must hold before the group is accessed by index below.
  ASSERT_EQ(marks.Skipped.size(), 1u);
  EXPECT_EQ(marks.Skipped[0].Count, 5);
  EXPECT_EQ(marks.Skipped[0].Samples,
            (std::vector<SkipSample>{
                {Day("2025-01-01"), {}}, {Day("2025-02-01"), {}}, {Day("2025-03-01"), {}}}));
}

}  // namespace
}  // namespace quindra
