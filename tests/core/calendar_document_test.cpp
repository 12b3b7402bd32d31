/*
 * Follows a calendar document through marking, loading, clearing, replacing and saving, and
 * compares its current record with the one it counts as the file's. The fixture gives each test a
 * fresh document with a fixed today, so expected days follow from kFirst by addition. Statistics,
 * predictions, report lines and the report revision show whether a step recomputed anything.
 */
#include "core/calendar_document.h"

#include <gtest/gtest.h>

#include <string>

namespace quindra {
namespace {

constexpr DayNumber kToday = 46010;
// Ten days before kToday, so kFirst + 28 and later days lie in the future and are accepted all the
// same.
constexpr DayNumber kFirst = 46000;

// Dates appear in the reports as bare numbers, so day 46085 reads "46085" in a report line.
std::string NumberText(DayCount32 day) { return std::to_string(day); }

class CalendarDocumentTest : public ::testing::Test {
 protected:
  CalendarDocument document_{kToday, NumberText};
};

TEST_F(CalendarDocumentTest, FirstDaysRecomputeOtherMarksDoNot) {
  document_.ToggleMark(kFirst, kMenstruationMark);
  document_.ToggleMark(kFirst + 28, kMenstruationMark);
  EXPECT_TRUE(document_.SavedRecord().IsEmpty());  // a change leaves the file's record
  EXPECT_EQ(document_.Stats().IntervalCount, 1);
  // The single gap is 46028 - 46000 = 28 days, so the next first day is expected on 46028 + 28 =
  // 46056.
  EXPECT_EQ(document_.Record().Predictions, std::vector<DayNumber>{kFirst + 56});
  const Reports reports = document_.CurrentReports();
  EXPECT_EQ(reports.Menstruation.front(), "Menstruacijo imaš povprečno na 28.0 dni.");
  const auto revision = document_.ReportsRevision();

  document_.ToggleMark(kFirst + 3, kOvulationMark);
  EXPECT_EQ(document_.Record().OtherMarks, (std::vector<OtherMark>{{kFirst + 3, kOvulationMark}}));
  EXPECT_EQ(document_.ReportsRevision(), revision);

  // Toggling a marked day again removes the mark. One first day is left, which gives no interval
  // and no prediction.
  document_.ToggleMark(kFirst + 28, kMenstruationMark);
  EXPECT_EQ(document_.Stats().IntervalCount, 0);
  EXPECT_TRUE(document_.Record().Predictions.empty());
  EXPECT_EQ(document_.CurrentReports().Menstruation, ReportLines{"Premalo podatkov za analizo!"});
  EXPECT_GT(document_.ReportsRevision(), revision);
}

TEST_F(CalendarDocumentTest, LoadingReplacesRecomputesAndCountsAsTheFile) {
  document_.ToggleMark(kFirst + 1, kDischargeMark);
  CycleRecord file_record;
  // The gaps are 28, 29 and 28 days. The discharge mark set above must vanish, since loading
  // replaces the record and does not merge into it.
  file_record.FirstDays = {kFirst, kFirst + 28, kFirst + 57, kFirst + 85};
  document_.LoadContent(CalendarContent{file_record, ReportTab::kPregnancy});

  EXPECT_EQ(document_.SavedRecord(), document_.Record());
  EXPECT_EQ(document_.SavedTab(), ReportTab::kPregnancy);
  EXPECT_EQ(document_.Tab(), ReportTab::kPregnancy);
  EXPECT_EQ(document_.Record().FirstDays, file_record.FirstDays);
  EXPECT_TRUE(document_.Record().OtherMarks.empty());
  EXPECT_EQ(document_.Record().PredictionCount(), 2u);
  EXPECT_EQ(document_.CurrentReports().Pregnancy.front(),
            "Zadnja menstruacija: " + NumberText(kFirst + 85));

  // A file without a tab line keeps the tab; a file that is not there keeps the record.
  document_.LoadContent(CalendarContent{CycleRecord{}, std::nullopt});
  EXPECT_EQ(document_.Tab(), ReportTab::kPregnancy);
  document_.ToggleMark(kFirst, kMenstruationMark);
  // The mark just made is not in any file, yet it survives, and the saved record takes it over.
  document_.LoadContent(std::nullopt);
  EXPECT_EQ(document_.Record().FirstDays, std::vector<DayNumber>{kFirst});
  EXPECT_EQ(document_.SavedRecord(), document_.Record());
  EXPECT_EQ(document_.CurrentReports().Menstruation, ReportLines{"Premalo podatkov za analizo!"});
}

TEST_F(CalendarDocumentTest, ClearEmptiesRecordAndReportsButKeepsStatistics) {
  document_.LoadContent(CalendarContent{CycleRecord{{kFirst, kFirst + 30}, {}, {}}, std::nullopt});
  document_.ToggleMark(kFirst + 2, kOtherObservationMark);
  document_.Clear();

  EXPECT_TRUE(document_.Record().IsEmpty());
  EXPECT_TRUE(document_.Record().Predictions.empty());
  EXPECT_TRUE(document_.CurrentReports().Menstruation.empty());
  EXPECT_TRUE(document_.CurrentReports().Pregnancy.empty());
  // Clearing empties the file's record as well, unlike a toggled mark, which leaves it alone.
  EXPECT_TRUE(document_.SavedRecord().IsEmpty());
  // The average still comes from the one gap of 30 days loaded above; recomputing the statistics
  // while clearing would break this.
  EXPECT_EQ(document_.Stats().AverageCycle, 30.0);
}

TEST_F(CalendarDocumentTest, ReplacingTheRecordRecomputesAndLeavesTheFilesRecord) {
  document_.LoadContent(CalendarContent{CycleRecord{{kFirst}, {}, {}}, ReportTab::kPregnancy});
  const auto revision = document_.ReportsRevision();
  // The list of predictions is passed in empty, and the document fills it: the gap is 28 days, so
  // 46000 + 28 = 46028.
  CycleRecord merged{{kFirst - 28, kFirst}, {}, {{kFirst + 3, kDischargeMark}}};
  document_.ReplaceRecord(merged);

  EXPECT_EQ(document_.SavedRecord().FirstDays, std::vector<DayNumber>{kFirst});
  EXPECT_EQ(document_.Tab(), ReportTab::kPregnancy);
  EXPECT_EQ(document_.Record().FirstDays, merged.FirstDays);
  EXPECT_EQ(document_.Record().OtherMarks, merged.OtherMarks);
  EXPECT_EQ(document_.Record().Predictions, std::vector<DayNumber>{kFirst + 28});
  EXPECT_GT(document_.ReportsRevision(), revision);
  EXPECT_EQ(document_.Stats().IntervalCount, 1);
}

TEST_F(CalendarDocumentTest, SavingTakesTheRecordAndTabAsTheFiles) {
  document_.ToggleMark(kFirst, kMenstruationMark);
  // Choosing a tab changes the current one alone; the saved tab follows at MarkSaved, together
  // with the record.
  document_.SetTab(ReportTab::kPregnancy);
  EXPECT_TRUE(document_.SavedRecord().IsEmpty());
  EXPECT_EQ(document_.SavedTab(), ReportTab::kMenstruation);
  document_.MarkSaved();
  EXPECT_EQ(document_.SavedRecord(), document_.Record());
  EXPECT_EQ(document_.SavedTab(), ReportTab::kPregnancy);
}

}  // namespace
}  // namespace quindra
