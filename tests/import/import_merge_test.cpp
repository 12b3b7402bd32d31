/*
 * Checks how imported marks are joined to an existing record, and how the outcome is put into
 * words for the user. The merge takes one mixed list of marks and divides it between the record's
 * first days and its other marks, counting for each what was added and what was already there. It
 * returns a new record together with a summary. The text test builds such a summary by hand, so it
 * does not depend on the merge.
 */
#include "import/import_merge.h"

#include <gtest/gtest.h>

#include "import/import_summary_text.h"
#include "tests/import/import_test_helpers.h"

namespace quindra {
namespace {

using testing::Day;
using testing::First;
using testing::Mark;

// The cast checks nothing, so the text has to name a day that DayNumber can hold.
DayNumber D(const char* iso) { return static_cast<DayNumber>(Day(iso)); }

// Of three imported first days, 2025-01-06 is already known, so two are added; of three other
// marks, the 'i' of 2025-01-20 is known, so again two are added.
TEST(ImportMergeTest, KeepsEverythingAndAddsOnlyWhatIsNew) {
  CycleRecord record;
  record.FirstDays = {D("2025-01-06"), D("2025-03-03")};
  record.OtherMarks = {{D("2025-01-20"), 'i'}, {D("2025-01-20"), 'o'}, {D("2024-12-01"), 'x'}};
  const CycleRecord before = record;

  ImportedMarks imported;
  imported.Marks = {First("2024-12-09"),     First("2025-01-06"), Mark("2025-01-20", 'i'),
                    Mark("2025-01-21", 'i'), First("2025-02-03"), Mark("2025-02-05", 'x')};
  imported.SourceFirstDay = Day("2024-11-30");
  imported.SourceLastDay = Day("2025-02-06");
  const MergeResult merged = MergeImport(record, imported, SourceFormat::kClue);

  // The merge works on a copy: the record passed in must come back untouched.
  EXPECT_EQ(record, before);
  // First days that were in ascending order stay so, with new ones placed between the old.
  EXPECT_EQ(merged.Record.FirstDays, (std::vector<DayNumber>{D("2024-12-09"), D("2025-01-06"),
                                                             D("2025-02-03"), D("2025-03-03")}));
  // Other marks are not sorted: the old ones keep their places, even with 2024-12-01 last, and the
  // new ones follow in the order of the import.
  std::vector<OtherMark> marks = before.OtherMarks;
  marks.push_back(Mark("2025-01-21", 'i'));
  marks.push_back(Mark("2025-02-05", 'x'));
  EXPECT_EQ(merged.Record.OtherMarks, marks);

  const ImportSummary& summary = merged.Summary;
  EXPECT_EQ(summary.FirstDays.Added, 2);
  EXPECT_EQ(summary.FirstDays.AlreadyThere, 1);
  EXPECT_EQ(summary.OtherMarks.Added, 2);
  EXPECT_EQ(summary.OtherMarks.AlreadyThere, 1);
  EXPECT_EQ(summary.NewFirstDays, (std::vector<DayNumber>{D("2024-12-09"), D("2025-02-03")}));
  // The span is the source's, not that of what is added.
  EXPECT_EQ(summary.FirstDay, Day("2024-11-30"));
  EXPECT_EQ(summary.LastDay, Day("2025-02-06"));

  // Importing the same again adds nothing.
  const MergeResult again = MergeImport(merged.Record, imported, SourceFormat::kClue);
  EXPECT_EQ(again.Record, merged.Record);
  EXPECT_EQ(again.Summary.FirstDays.Added + again.Summary.OtherMarks.Added, 0);
  EXPECT_EQ(again.Summary.FirstDays.AlreadyThere, 3);
  EXPECT_EQ(again.Summary.OtherMarks.AlreadyThere, 3);
}

// With first days out of order, 2025-01-06 must still be found, so the search cannot rely on
// sorting. The new day goes to the end and the old order stays.
TEST(ImportMergeTest, AHandMadeUnorderedListKeepsItsOrderAndGetsNoRepeat) {
  CycleRecord record;
  record.FirstDays = {D("2025-03-03"), D("2025-01-06")};
  ImportedMarks imported;
  imported.Marks = {First("2025-01-06"), First("2025-04-01")};
  const MergeResult merged = MergeImport(record, imported, SourceFormat::kDateList);
  EXPECT_EQ(merged.Record.FirstDays,
            (std::vector<DayNumber>{D("2025-03-03"), D("2025-01-06"), D("2025-04-01")}));
  EXPECT_EQ(merged.Summary.FirstDays.AlreadyThere, 1);
}

TEST(ImportSummaryTextTest, SaysWhatCameInAndWhatNotWithTheFirstDates) {
  ImportSummary summary;
  summary.Format = SourceFormat::kDrip;
  summary.FirstDays = {3, 1};
  summary.OtherMarks = {5, 0};
  summary.FirstDay = D("2025-01-06");
  summary.LastDay = D("2025-03-30");
  // Four observations with three samples make the text end in "…", while one with one sample does
  // not. A sample without a day is shown by its source text in quotes.
  summary.Skipped = {
      {ObservationKind::kSpotting,
       SkipReason::kNotImported,
       4,
       {{Day("2025-01-05"), {}}, {Day("2025-02-01"), {}}, {Day("2025-03-01"), {}}}},
      {ObservationKind::kPeriodStart, SkipReason::kInvalidDate, 1, {{std::nullopt, "2025-02-30"}}},
  };
  EXPECT_EQ(ImportSummaryText(QStringLiteral("drip-data.csv"), summary).toStdString(),
            "Uvoz iz »drip-data.csv« (drip)\n"
            "Prvi dnevi menstruacije: dodano 3, že v koledarju 1\n"
            "Druge oznake: dodano 5, že v koledarju 0\n"
            "Obdobje: 6. 1. 2025 – 30. 3. 2025\n"
            "Izpuščeno:\n"
            "  madeži – ne začnejo menstruacije: 4 (5. 1. 2025, 1. 2. 2025, 1. 3. 2025, …)\n"
            "  prvi dnevi menstruacije – datum ni veljaven: 1 (»2025-02-30«)\n");

  // With no groups left, the heading stays and says "nič" on the same line.
  summary.Skipped.clear();
  EXPECT_TRUE(
      ImportSummaryText(QStringLiteral("x"), summary).endsWith(QStringLiteral("Izpuščeno: nič\n")));
}

}  // namespace
}  // namespace quindra
