// Each format read from a small file of its own, told from its content, with the traps each
// format sets: spotting the day before a period, excluded days, both date forms, both shapes.
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "import/import_format.h"
#include "import/source_reader.h"
#include "tests/import/archive_helpers.h"
#include "tests/import/import_test_helpers.h"

namespace quindra {
namespace {

using testing::First;
using testing::ImportFiles;
using testing::Mark;
using testing::SkippedOf;
using K = ObservationKind;

// Runs while the case list is being built, where no assertion could report a failure. A file that
// cannot be opened therefore yields a placeholder text, and the cases that use it are compared
// against that text. The file is opened without text mode, so line ends reach the reader
// unchanged.
std::string Fixture(const char* name) {
  QFile file(QStringLiteral(QUINDRA_IMPORT_FIXTURES "/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) return "<missing fixture>";
  return file.readAll().toStdString();
}

// One expected group of left-out observations. A kind and reason pair may stand only once in a
// case: Check adds up the counts, and a repeated pair would be added twice.
struct Skipped {
  K Kind;
  SkipReason Reason;
  int Count;
};

// One input with the complete result expected of it. The marks are compared as a vector, so their
// order counts too: quindra_csv expects the 'o' of 2025-01-20 before the 'i' of the same day.
struct FormatCase {
  const char* name;
  std::string bytes;
  SourceFormat format;
  std::vector<OtherMark> marks;
  std::vector<Skipped> skipped;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase. Failure messages then show the case name instead of a dump of the object's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class ImportFormatTest : public ::testing::TestWithParam<FormatCase> {
 protected:
  // Shared by all four tests below, so every way of delivering the bytes is held to one and the
  // same expectation.
  void Check(const ImportReading& reading) const {
    const FormatCase& c = GetParam();
    // A fatal assertion leaves only this method, not the calling test. That is enough as long as
    // Check is the last thing a test does.
    ASSERT_FALSE(reading.Error) << reading.Error->Message.toStdString();
    EXPECT_EQ(reading.Format, c.format);
    EXPECT_EQ(reading.Marks.Marks, c.marks);
    int skipped = 0;
    for (const Skipped& s : c.skipped) {
      // Looks only at the pairs the case lists, so by itself it would not notice a group nobody
      // expected; the totals compared below catch that.
      EXPECT_EQ(SkippedOf(reading.Marks, s.Kind, s.Reason), s.Count)
          << "kind " << static_cast<int>(s.Kind) << " reason " << static_cast<int>(s.Reason);
      skipped += s.Count;
    }
    // The total over all groups must equal the sum of the listed counts. For drip the list adds up
    // to 11, so one further group of a single observation gives 12 and fails, even when each
    // listed pair is right. A case with an empty list demands that nothing was skipped.
    int all = 0;
    for (const SkippedGroup& group : reading.Marks.Skipped) all += group.Count;
    EXPECT_EQ(all, skipped) << "skipped more than expected";
  }

  ImportFiles files_;
};

TEST_P(ImportFormatTest, ToldFromTheContent) { Check(files_.Read(GetParam().bytes)); }

// Naming the format must not change what is read. Only Format differs from the default options, so
// a difference from the test above comes from that choice.
TEST_P(ImportFormatTest, ForcedFormatReadsTheSame) {
  ImportOptions options = ImportFiles::DefaultOptions();
  options.Format = GetParam().format;
  Check(files_.Read(GetParam().bytes, options));
}

TEST_P(ImportFormatTest, GzipCompressedReadsTheSame) {
  Check(files_.Read(testing::GzipBytes(GetParam().bytes)));
}

// The data sits beside a PDF, a macOS side file and a folder entry, and the reader has to settle
// on the one usable member. That member has no file extension, so its name gives no hint of the
// format.
TEST_P(ImportFormatTest, InAZipReadsTheSame) {
  const QString path = files_.Path(QStringLiteral("export.zip"));
  // Stops here when the archive could not be written, since reading it would then fail for a
  // reason that has nothing to do with the reader.
  ASSERT_TRUE(testing::WriteZip(path, {{"README.txt.pdf", "%PDF-1.4"},
                                       {"__MACOSX/._data", "junk"},
                                       {"folder/", ""},
                                       {"folder/data", GetParam().bytes}}));
  Check(ReadImportFile(path, ImportFiles::DefaultOptions()));
}

// Each of the 11 cases runs through the four tests above, giving 44 tests. Short inputs stand
// inline, the others come from fixture files. The last case needs the default options to hold a
// today before 2027-01-01, or that line would not be skipped as lying in the future.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImportFormatTest,
    ::testing::Values(
        FormatCase{"drip",
                   Fixture("drip-data.csv"),
                   SourceFormat::kDrip,
                   {First("2025-01-06"), Mark("2025-01-20", 'i'), First("2025-02-03"),
                    First("2025-03-02")},
                   {{K::kSpotting, SkipReason::kNotImported, 2},
                    {K::kBleeding, SkipReason::kNotImported, 2},
                    {K::kBleeding, SkipReason::kExcluded, 1},
                    {K::kNoDischarge, SkipReason::kNotImported, 1},
                    {K::kTemperature, SkipReason::kNotImported, 1},
                    {K::kNote, SkipReason::kNotImported, 1},
                    {K::kMood, SkipReason::kNotImported, 1},
                    {K::kSex, SkipReason::kNotImported, 1},
                    {K::kPain, SkipReason::kNotImported, 1}}},
        FormatCase{"clue_measurements",
                   Fixture("measurements.json"),
                   SourceFormat::kClue,
                   {First("2025-01-06"), Mark("2025-01-18", 'i'), First("2025-01-31")},
                   {{K::kBleeding, SkipReason::kNotImported, 1},
                    {K::kPain, SkipReason::kNotImported, 1},
                    {K::kNoDischarge, SkipReason::kNotImported, 1},
                    {K::kOvulationTest, SkipReason::kNotImported, 1},
                    {K::kTemperature, SkipReason::kNotImported, 1},
                    {K::kSpotting, SkipReason::kNotImported, 1},
                    {K::kMood, SkipReason::kNotImported, 1}}},
        FormatCase{"cluedata_both_value_shapes",
                   Fixture("backup.cluedata"),
                   SourceFormat::kClue,
                   {First("2016-08-01"), First("2016-08-29"), Mark("2016-08-29", 'i'),
                    Mark("2016-09-10", 'i')},
                   {{K::kBleeding, SkipReason::kNotImported, 1},
                    {K::kPain, SkipReason::kNotImported, 1},
                    {K::kOther, SkipReason::kNotImported, 1},
                    {K::kNote, SkipReason::kNotImported, 1},
                    {K::kSpotting, SkipReason::kNotImported, 1},
                    {K::kTemperature, SkipReason::kNotImported, 1}}},
        FormatCase{"cluedata_bare_array",
                   R"([{"day":"2016-08-01T00:00:00Z","period":"light"}])",
                   SourceFormat::kClue,
                   {First("2016-08-01")},
                   {}},
        FormatCase{"flo_both_date_forms",
                   Fixture("flo.json"),
                   SourceFormat::kFlo,
                   {First("2022-12-13"), Mark("2022-12-26", 'o'), Mark("2022-12-27", 'i'),
                    First("2023-01-10")},
                   {{K::kDeleted, SkipReason::kNotImported, 1},
                    {K::kOvulationTest, SkipReason::kNotImported, 1},
                    {K::kPain, SkipReason::kNotImported, 1},
                    {K::kNote, SkipReason::kNotImported, 1}}},
        FormatCase{"periodical",
                   Fixture("periodical.json"),
                   SourceFormat::kPeriodical,
                   {First("2025-01-03"), First("2025-01-31")},
                   {{K::kBleeding, SkipReason::kNotImported, 2},
                    {K::kTemperature, SkipReason::kNotImported, 1},
                    {K::kNote, SkipReason::kNotImported, 1},
                    {K::kPain, SkipReason::kNotImported, 1}}},
        FormatCase{"apple_health",
                   Fixture("export.xml"),
                   SourceFormat::kAppleHealth,
                   {First("2024-01-05"), Mark("2024-01-18", 'i'), First("2024-02-01")},
                   {{K::kBleeding, SkipReason::kNotImported, 1},
                    {K::kOvulationTest, SkipReason::kNotImported, 1},
                    {K::kNoDischarge, SkipReason::kNotImported, 1},
                    {K::kTemperature, SkipReason::kNotImported, 1},
                    {K::kSpotting, SkipReason::kNotImported, 1}}},
        FormatCase{"quindra_csv",
                   Fixture("quindra.csv"),
                   SourceFormat::kQuindraCsv,
                   {First("2025-01-06"), Mark("2025-01-18", 'i'), Mark("2025-01-20", 'o'),
                    Mark("2025-01-20", 'i'), First("2025-02-03"), Mark("2025-02-10", '\xE8'),
                    Mark("2025-02-11", 'x')},
                   {}},
        FormatCase{"quindra_csv_with_a_column_more",
                   "Datum,Oznaka,Oznaka z besedami,Dolžina ciklusa (dni)\n"
                   "2025-01-06,M,\"prvi dan menstruacije\",28\n2025-01-20,o,ovulacija,\n",
                   SourceFormat::kQuindraCsv,
                   {First("2025-01-06"), Mark("2025-01-20", 'o')},
                   {}},
        FormatCase{
            "date_list",
            Fixture("dates.txt"),
            SourceFormat::kDateList,
            {First("2025-01-06"), First("2025-02-06"), First("2025-03-06"), First("2025-04-06")},
            {}},
        FormatCase{"date_list_future_and_old_dates",
                   "6. 1. 1899\n2025-01-06\n2027-01-01\n",
                   SourceFormat::kDateList,
                   {First("2025-01-06")},
                   {{K::kPeriodStart, SkipReason::kBefore1900, 1},
                    {K::kPeriodStart, SkipReason::kFuture, 1}}}),
    [](const ::testing::TestParamInfo<FormatCase>& param_info) {
      // The name becomes the end of the test's name, as in
      // Formats/ImportFormatTest.ToldFromTheContent/drip. GoogleTest accepts only letters, digits
      // and underscores here, and no name twice.
      return std::string(param_info.param.name);
    });

// Goes from name to format and back, so the two functions cannot drift apart for the listed names.
// The list is kept by hand: a new name is covered only once it is added here.
TEST(ImportFormatNamesTest, EveryNameOfTheCommandLineReadsBack) {
  for (const char* name : {"drip", "clue", "flo", "periodical", "apple", "quindra-csv", "dates"}) {
    const std::optional<SourceFormat> format = SourceFormatFromName(name);
    ASSERT_TRUE(format) << name;
    EXPECT_EQ(SourceFormatName(*format), name);
  }
  // Part of a valid name is not enough: "quindra-csv" is known, "csv" alone is not.
  EXPECT_FALSE(SourceFormatFromName("csv"));
}

}  // namespace
}  // namespace quindra
