// Opening a source: plain, gzip, ZIP (protected or not), and every way it can fail.
#include "import/source_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <string>

#include "import/apple_health_parser.h"
#include "tests/import/archive_helpers.h"
#include "tests/import/import_test_helpers.h"

namespace quindra {
namespace {

using testing::First;
using testing::GzipBytes;
using testing::ImportFiles;
using testing::StreamedMember;
using testing::StreamedZipBytes;
using testing::WriteZip;

const std::string kMeasurements =
    R"([{"type":"period","id":"a1","date":"2025-01-06","value":{"option":"medium"}},)"
    R"( {"type":"discharge","id":"a3","date":"2025-01-18","value":[{"option":"egg_white"}]}])";

std::string AppleExport(const std::string& records) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HealthData locale=\"sl_SI\">\n" + records +
         "</HealthData>\n";
}

// A light flow on a day marked as a cycle start; the tests expect one first day from it,
// 2024-01-05. Midnight at +0100 is still 4 January in UTC, so the day has to be taken as written
// and not converted.
const std::string kAppleStart =
    R"(<Record type="HKCategoryTypeIdentifierMenstrualFlow" value="HKCategoryValueMenstrualFlowLight")"
    R"( startDate="2024-01-05 00:00:00 +0100" endDate="2024-01-05 00:00:00 +0100">)"
    R"(<MetadataEntry key="HKMenstrualCycleStart" value="1"/></Record>)"
    "\n";

class SourceReaderTest : public ::testing::Test {
 protected:
  // Takes the path as it stands and writes nothing, unlike ImportFiles::Read. That serves tests
  // that build their own archive and those whose path is missing, a folder or a device.
  ImportReading ReadPath(const QString& path,
                         const ImportOptions& options = ImportFiles::DefaultOptions()) {
    return ReadImportFile(path, options);
  }

  // Checks the kind and one part of the message, so the rest of the wording may change. A failed
  // ASSERT leaves this helper, not the test that called it.
  static void ExpectError(const ImportReading& reading, ImportErrorKind kind, const char* part) {
    ASSERT_TRUE(reading.Error);
    EXPECT_EQ(reading.Error->Kind, kind) << reading.Error->Message.toStdString();
    EXPECT_TRUE(reading.Error->Message.contains(QString::fromUtf8(part)))
        << reading.Error->Message.toStdString();
  }

  ImportFiles files_;
};

// The export is the last of three members and another XML file comes first, so taking the first
// member, or the first XML, would fail here.
TEST_F(SourceReaderTest, PicksTheHistoryAmongTheMembersOfAZip) {
  const QString path = files_.Path(QStringLiteral("export.zip"));
  // Apple's archive holds a clinical document beside the export, and often many routes.
  ASSERT_TRUE(WriteZip(path, {{"apple_health_export/export_cda.xml", "<ClinicalDocument/>"},
                              {"apple_health_export/workout-routes/route_1.gpx", "<gpx/>"},
                              {"apple_health_export/export.xml", AppleExport(kAppleStart)}}));
  const ImportReading reading = ReadPath(path);
  ASSERT_FALSE(reading.Error) << reading.Error->Message.toStdString();
  EXPECT_EQ(reading.Format, SourceFormat::kAppleHealth);
  EXPECT_EQ(reading.Marks.Marks, std::vector<OtherMark>{First("2024-01-05")});
}

// One archive is read three times: with no password, a wrong one and the right one. The first two
// must give different kinds, so that a caller can tell asking for a password from asking again.
TEST_F(SourceReaderTest, AZipProtectedByAPasswordNeedsTheRightOne) {
  const QString path = files_.Path(QStringLiteral("clue.zip"));
  ASSERT_TRUE(WriteZip(path, {{"measurements.json", kMeasurements}}, "skrivnost"));

  ExpectError(ReadPath(path), ImportErrorKind::kPasswordRequired, "zaščitena z geslom");

  ImportOptions options = ImportFiles::DefaultOptions();
  options.ZipPassword = SecretBytes::CopyOf("napačno");
  ExpectError(ReadPath(path, options), ImportErrorKind::kWrongPassword, "ni pravo");

  options.ZipPassword = SecretBytes::CopyOf("skrivnost");
  const ImportReading reading = ReadPath(path, options);
  ASSERT_FALSE(reading.Error) << reading.Error->Message.toStdString();
  EXPECT_EQ(reading.Format, SourceFormat::kClue);
  EXPECT_EQ(reading.Marks.Marks.size(), 2u);
}

TEST_F(SourceReaderTest, AZipWithoutAHistoryIsNoFormatWeRead) {
  const QString path = files_.Path(QStringLiteral("photos.zip"));
  ASSERT_TRUE(WriteZip(path, {{"IMG_0001.jpg", "\xFF\xD8\xFF\xE0"}, {"notes/", ""}}));
  ExpectError(ReadPath(path), ImportErrorKind::kUnknownFormat, "photos.zip");
}

TEST_F(SourceReaderTest, AGzipInsideAZipIsOpenedToo) {
  const QString path = files_.Path(QStringLiteral("backup.zip"));
  ASSERT_TRUE(WriteZip(
      path, {{"Periodical-backup.json.gz", GzipBytes(R"([{"version":6},{"data":[{"eventtype":"1",)"
                                                     R"("eventdate":"20250103"}]}])")}}));
  const ImportReading reading = ReadPath(path);
  ASSERT_FALSE(reading.Error) << reading.Error->Message.toStdString();
  EXPECT_EQ(reading.Marks.Marks, std::vector<OtherMark>{First("2025-01-03")});
}

struct FailureCase {
  // Becomes the end of the test's name, so it must be unique in the suite and hold letters, digits
  // or underscores.
  const char* name;
  std::string bytes;
  ImportErrorKind kind;
  const char* message_part;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Failures then show the case's name instead of a dump of the object.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SourceFailureTest : public ::testing::TestWithParam<FailureCase> {
 protected:
  ImportFiles files_;
};

TEST_P(SourceFailureTest, NamesTheFileAndWhatIsWrong) {
  const ImportReading reading =
      files_.Read(GetParam().bytes, ImportFiles::DefaultOptions(), QStringLiteral("vir.dat"));
  ASSERT_TRUE(reading.Error);
  EXPECT_EQ(reading.Error->Kind, GetParam().kind) << reading.Error->Message.toStdString();
  EXPECT_TRUE(reading.Error->Message.contains(QStringLiteral("vir.dat")));
  EXPECT_TRUE(reading.Error->Message.contains(QString::fromUtf8(GetParam().message_part)))
      << reading.Error->Message.toStdString();
  EXPECT_TRUE(IsFormatFailure(reading.Error->Kind));
}

// The XML declaration and the HealthData line take 67 bytes, so 150 cuts inside the record's value
// attribute. This must stay below kAppleStart: globals of one source file are initialized in the
// order of their definitions.
const std::string kAppleTruncated = AppleExport(kAppleStart).substr(0, 150);

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceFailureTest,
    ::testing::Values(
        FailureCase{"calendar_file", "1\r\nM45000\r\no45014\r\n", ImportErrorKind::kUnknownFormat,
                    "ni v obliki"},
        FailureCase{"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                    ImportErrorKind::kUnknownFormat, "ni v obliki"},
        FailureCase{"other_xml", "<?xml version=\"1.0\"?><ClinicalDocument/>",
                    ImportErrorKind::kUnknownFormat, "ni v obliki"},
        FailureCase{"other_json", R"({"name":"x","items":[1,2]})", ImportErrorKind::kUnknownFormat,
                    "ni v obliki"},
        FailureCase{"empty", "", ImportErrorKind::kUnknownFormat, "ni v obliki"},
        FailureCase{"truncated_json", kMeasurements.substr(0, 100), ImportErrorKind::kBroken,
                    "(vrstica 1, znak 101)"},
        FailureCase{"truncated_xml", kAppleTruncated, ImportErrorKind::kBroken, "prezgodaj konča"},
        FailureCase{"truncated_gzip", GzipBytes(kMeasurements).substr(0, 40),
                    ImportErrorKind::kBroken, "gzip"},
        FailureCase{"damaged_gzip", "\x1f\x8b\x08\x00garbage that inflates to nothing",
                    ImportErrorKind::kBroken, "gzip"},
        FailureCase{"truncated_zip", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10),
                    ImportErrorKind::kBroken, "ZIP"},
        FailureCase{"date_list_with_a_stray_line", "Datum\n2025-01-06\n6. 2. 2025\nnekaj\n",
                    ImportErrorKind::kBroken, "(vrstica 4): »nekaj« ni datum"},
        FailureCase{"date_list_line_with_a_nul", std::string("2025-01-06\nab\0cd\n", 17),
                    ImportErrorKind::kBroken, "»ab\\x00cd« ni datum"},
        FailureCase{"csv_quote_never_closed", "Datum,Oznaka\n2025-01-06,\"M\n2025-01-07,o\n",
                    ImportErrorKind::kBroken, "(vrstica 2)"}),
    [](const ::testing::TestParamInfo<FailureCase>& param_info) {
      return std::string(param_info.param.name);
    });

// Left to detection, these entries read as kClue, as the password test shows. A forced format does
// not fall back to detection when it fails to fit.
TEST_F(SourceReaderTest, AForcedFormatThatDoesNotFitIsBroken) {
  ImportOptions options = ImportFiles::DefaultOptions();
  options.Format = SourceFormat::kDrip;
  const ImportReading reading = files_.Read(kMeasurements, options);
  ExpectError(reading, ImportErrorKind::kBroken, "date in bleeding.value");
}

// The limit is 1 MiB of text. The list grows by 11 bytes a line to just over 2 MiB, while its gzip
// form is far below 1 MiB, so checking the file's size alone would let it through.
TEST_F(SourceReaderTest, ATextLargerThanTheLimitIsRefusedEvenCompressed) {
  ImportOptions options = ImportFiles::DefaultOptions();
  options.MaxTextSize = 1024 * 1024;
  std::string big = "Datum\n";
  while (big.size() <= 2u * 1024 * 1024) big += "2025-01-06\n";
  ExpectError(files_.Read(GzipBytes(big), options), ImportErrorKind::kTooLarge, "prevelika");
}

// The trouble lies with the path and not with the content, so IsFormatFailure must be false.
TEST_F(SourceReaderTest, AFileThatCannotBeReadIsNoFormatFailure) {
  const ImportReading missing = ReadPath(files_.Path(QStringLiteral("missing.json")));
  ExpectError(missing, ImportErrorKind::kUnreadable, "missing.json");
  EXPECT_FALSE(IsFormatFailure(missing.Error->Kind));

  QDir(files_.Path(QString())).mkdir(QStringLiteral("folder"));
  ExpectError(ReadPath(files_.Path(QStringLiteral("folder"))), ImportErrorKind::kUnreadable,
              "to je mapa");
}

TEST_F(SourceReaderTest, ALongStreamReportsProgressAndCanBeCancelled) {
  std::string records;
  const std::string step =
      R"(<Record type="HKQuantityTypeIdentifierStepCount" value="12")"
      R"( startDate="2024-01-05 08:00:00 +0100" endDate="2024-01-05 08:01:00 +0100"/>)"
      "\n";
  // At 136 bytes a record, some 5.4 MB pass before the one record that counts, enough for the
  // reader to call Progress on the way.
  for (int i = 0; i < 40000; ++i) records += step;
  const QString path =
      files_.Write(QStringLiteral("export.xml"), AppleExport(records + kAppleStart));

  ImportOptions options = ImportFiles::DefaultOptions();
  std::vector<double> seen;
  options.Progress = [&](double done) {
    seen.push_back(done);
    return true;
  };
  const ImportReading whole = ReadPath(path, options);
  ASSERT_FALSE(whole.Error);
  EXPECT_EQ(whole.Marks.Marks, std::vector<OtherMark>{First("2024-01-05")});
  ASSERT_FALSE(seen.empty());
  // Equal neighbours pass too: progress may pause but not go back. The last value need not be
  // exactly 1.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.back(), 0.0);
  EXPECT_LE(seen.back(), 1.0);

  // Returning false cancels the reading, where true above let it go on.
  options.Progress = [](double) { return false; };
  const ImportReading cancelled = ReadPath(path, options);
  ExpectError(cancelled, ImportErrorKind::kCancelled, "preklican");
  EXPECT_FALSE(IsFormatFailure(cancelled.Error->Kind));
}

// Apple Health's own export.zip leaves the sizes to data descriptors; it opens, and its member is
// read to the end, where the CRC is checked.
TEST_F(SourceReaderTest, AZipWithDataDescriptorsOpensAndItsCrcIsChecked) {
  const std::string xml = AppleExport(kAppleStart);
  const QString good = files_.Write(
      QStringLiteral("export.zip"),
      StreamedZipBytes(
          {{"apple_health_export/export_cda.xml", "<ClinicalDocument/>", {}, {}, {}, {}},
           {"apple_health_export/export.xml", xml, {}, {}, {}, {}}}));
  const ImportReading reading = ReadPath(good);
  ASSERT_FALSE(reading.Error) << reading.Error->Message.toStdString();
  EXPECT_EQ(reading.Marks.Marks, std::vector<OtherMark>{First("2024-01-05")});

  // The XML is that of the good archive and parses without trouble; the false CRC is what spoils
  // it. The marks parsed by then must not hide the error.
  StreamedMember damaged{"apple_health_export/export.xml", xml, {}, {}, {}, {}};
  damaged.ClaimedCrc = 0x12345678;
  const QString bad = files_.Write(QStringLiteral("bad.zip"), StreamedZipBytes({damaged}));
  ExpectError(ReadPath(bad), ImportErrorKind::kBroken, "kontrolna vsota se ne ujema");
}

// What a hostile archive claims is checked before a byte is inflated.
TEST_F(SourceReaderTest, AHostileZipIsRefusedBeforeItIsInflated) {
  struct Case {
    const char* name;
    std::vector<StreamedMember> members;
    const char* message_part;
  };
  const std::string dates = "2025-01-06\n";
  // Builds a member with false sizes or a false place; an argument left empty keeps the true
  // value.
  const auto member = [&](std::optional<std::uint32_t> size,
                          std::optional<std::uint32_t> compressed_size,
                          std::optional<std::uint32_t> offset = std::nullopt,
                          const std::string& bytes = "2025-01-06\n") {
    return StreamedMember{"dates.txt", bytes, std::nullopt, size, compressed_size, offset};
  };
  // A member whose claimed compressed size fits the file, but not after where its data starts.
  const StreamedMember photo{"photo.bin", "\xFF\xD8", {}, {}, {}, {}};
  const std::vector<StreamedMember> overrunning = {photo, member({}, 0)};
  // Lets a case below claim whole - 39 bytes. That is less than the file holds, but the photo in
  // front and the member's own header put the data further in than 39 bytes, so it would run past
  // the end.
  const std::size_t whole = StreamedZipBytes(overrunning).size();
  // The archives are far smaller than the claimed 1 GiB size and 1 MiB offset, and 4,000,000,000
  // bytes cannot come out of so little data. The last member declares 11 bytes but holds the
  // 11-byte line twice, 22 bytes.
  const Case cases[] = {
      {"larger than the file", {member({}, 1u << 30)}, "sega čez konec datoteke"},
      {"its header beyond the end", {member({}, {}, 1u << 20)}, "sega čez konec datoteke"},
      {"its data beyond the end",
       {photo, member({}, static_cast<std::uint32_t>(whole - 30 - 9))},
       "sega čez konec datoteke"},
      {"too strongly compressed", {member(4000000000u, {})}, "več, kot je mogoče"},
      {"longer than declared", {member(11, {}, {}, dates + dates)}, "kazalo arhiva se ne ujema"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = files_.Write(QStringLiteral("hostile.zip"), StreamedZipBytes(c.members));
    ExpectError(ReadPath(path), ImportErrorKind::kBroken, c.message_part);
  }
}

// Neither a pipe nor a device is read: opening one could block for ever or never end.
TEST_F(SourceReaderTest, ASourceThatIsNoRegularFileIsRefusedAtOnce) {
  const QString fifo = files_.Path(QStringLiteral("fifo"));
  // No process opens the other end, so an ordinary open for reading would wait for a writer.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ExpectError(ReadPath(fifo), ImportErrorKind::kUnreadable, "to je cev");
  ExpectError(ReadPath(QStringLiteral("/dev/zero")), ImportErrorKind::kUnreadable,
              "ni navadna datoteka");
}

// Apple Health writes a flow record for every hour of some days; the reader keeps one a day.
TEST(AppleHealthParserTest, KeepsEachDayAndKindOnce) {
  std::string records;
  // The days alternate within each hour, so no two neighbouring records share a day. The 48
  // records must become 2 observations, and comparing with the previous record alone would leave
  // 48.
  for (int hour = 0; hour < 24; ++hour) {
    for (const char* day : {"2024-01-05", "2024-01-06"}) {
      records += std::string(R"(<Record type="HKCategoryTypeIdentifierMenstrualFlow")") +
                 R"( value="HKCategoryValueMenstrualFlowLight" startDate=")" + day + " " +
                 (hour < 10 ? "0" : "") + std::to_string(hour) + ":00:00 +0100\"/>\n";
    }
  }
  QByteArray xml = QByteArray::fromStdString(AppleExport(records));
  // QBuffer works on xml itself, not on a copy, so xml has to outlive it.
  QBuffer buffer(&xml);
  buffer.open(QIODevice::ReadOnly);
  const Observations seen = ParseAppleHealth(buffer);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Day, testing::Day("2024-01-05"));
  EXPECT_EQ(seen[1].Day, testing::Day("2024-01-06"));
}

}  // namespace
}  // namespace quindra
