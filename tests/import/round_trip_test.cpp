// Our own CSV export read back gives the marks it was written from.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/csv_export.h"
#include "core/mark_kind_text.h"
#include "import/import_merge.h"
#include "import/source_reader.h"
#include "tests/import/import_test_helpers.h"

namespace quindra {
namespace {

using testing::Day;
using testing::ImportFiles;

DayNumber D(const char* iso) { return static_cast<DayNumber>(Day(iso)); }

CycleRecord Import(const CycleRecord& into, const std::string& csv) {
  ImportFiles files;
  const ImportReading reading = files.Read(csv);
  EXPECT_FALSE(reading.Error) << reading.Error->Message.toStdString();
  EXPECT_EQ(reading.Format, SourceFormat::kQuindraCsv);
  EXPECT_TRUE(reading.Marks.Skipped.empty());
  return MergeImport(into, reading.Marks, SourceFormat::kQuindraCsv).Record;
}

TEST(CsvRoundTripTest, TheExportReadsBackIntoTheSameRecord) {
  CycleRecord record;
  record.FirstDays = {D("1900-01-01"), D("2024-12-09"), D("2025-01-06"), D("2025-02-03")};
  // Marks in date order, a day with several, one sharing a first day, kinds from old files.
  record.OtherMarks = {{D("1900-01-01"), 'x'},    {D("2025-01-06"), 'i'},   {D("2025-01-20"), 'o'},
                       {D("2025-01-20"), 'i'},    {D("2025-01-21"), ','},   {D("2025-01-22"), '"'},
                       {D("2025-01-23"), '\xE8'}, {D("2025-01-24"), '\x8A'}};
  EXPECT_EQ(Import(CycleRecord{}, CsvText(record)), record);
}

TEST(CsvRoundTripTest, ImportingTheExportIntoItsOwnRecordChangesNothing) {
  CycleRecord record;
  record.FirstDays = {D("2025-03-03"), D("2025-01-06")};  // a hand-made order stays
  record.OtherMarks = {{D("2025-02-01"), 'o'}, {D("2025-01-10"), 'i'}};
  EXPECT_EQ(Import(record, CsvText(record)), record);
}

}  // namespace
}  // namespace quindra
