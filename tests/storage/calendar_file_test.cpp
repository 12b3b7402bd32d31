/*
 * Checks the plain calendar format from bytes to disk and back. The first tests give strings to
 * ParseCalendar and records to SerializeCalendar with no file involved; the later ones go through
 * ReadCalendarFile and WriteCalendarFile, mostly in a temporary directory of the test's own. A
 * line starting with 1 or 2 picks the tab, M adds a first day and other bytes add a mark of that
 * kind, with the day as the rest of the line. A day text that cannot be converted stops the
 * parsing, while text passed over and days wrapped are reported beside the record. The last tests
 * make writes fail and check what is left on disk.
 */
#include "storage/calendar_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "storage/sealed_header.h"
#include "tests/support/file_helpers.h"
#include "tests/support/ordinary_user_gtest.h"
#include "tests/support/result_assertions.h"

namespace quindra {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

struct ParseCase {
  const char* name;
  // Some literals are split, as between \xE8 and 7, because a hex escape takes in the hex digits
  // that follow it.
  std::string bytes;
  std::vector<DayNumber> days;
  std::vector<OtherMark> marks;
  std::optional<ReportTab> tab = std::nullopt;
  // Counted from 1, tab lines included. In EmptyLineAtEnd the fourth line is the empty one, and
  // its error text is empty too.
  int error_line = 0;  // 0: the whole file converts
  std::string error_text = {};
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseCalendarTest : public ::testing::TestWithParam<ParseCase> {};

// An error does not empty the result: the days, marks and tab from the lines before it are checked
// just as for a file that converts whole. Predictions are not part of the format, so none may come
// out.
TEST_P(ParseCalendarTest, TakesLinesUntilTheFirstBadDayText) {
  const ParseCase& c = GetParam();
  const CalendarParseResult result = ParseCalendar(c.bytes);
  EXPECT_EQ(result.Content.Record.FirstDays, c.days);
  EXPECT_EQ(result.Content.Record.OtherMarks, c.marks);
  EXPECT_TRUE(result.Content.Record.Predictions.empty());
  EXPECT_EQ(result.Content.Tab, c.tab);
  if (c.error_line == 0) {
    EXPECT_FALSE(result.Error.has_value());
  } else {
    ASSERT_TRUE(result.Error.has_value());
    EXPECT_EQ(result.Error->Line, c.error_line);
    EXPECT_EQ(result.Error->Text, c.error_text);
  }
}

// Stands in the file as a line with 1, and kP as a line with 2. A file with no tab line leaves Tab
// empty, which differs from both.
constexpr auto kM = ReportTab::kMenstruation;
constexpr auto kP = ReportTab::kPregnancy;

// The day text is read as a signed 32-bit number and then kept modulo 65536: 65537 becomes 1, -1
// and 2147483647 become 65535, -2147483648 becomes 0, and 2147483648 is an error. Spaces and one
// sign may come before the digits; a tab, a second sign, or a space after the sign or the digits
// is refused. A lone CR vanishes, so M1, CR, 00 is day 100. A byte-order mark past the start
// counts as ordinary bytes: the first is the kind and the rest belong to the day text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCalendarTest,
    ::testing::Values(
        ParseCase{"ZeroLength", "", {}, {}, std::nullopt},
        ParseCase{"OnlyTab", "2\r\n", {}, {}, kP},
        ParseCase{"LfEnds", "1\nM100\no101\n", {100}, {{101, 'o'}}, kM},
        ParseCase{"CrLfEnds", "2\r\nM100\r\ni7\r\n", {100}, {{7, 'i'}}, kP},
        ParseCase{"LoneCrDropped", "1\r\nM1\r00\r\n", {100}, {}, kM},
        ParseCase{"LastLineWithoutEnd", "1\r\nM7", {7}, {}, kM},
        ParseCase{"CtrlZEndsData", "1\r\nM5\r\n\x1aM6\r\nbad\r\n", {5}, {}, kM},
        ParseCase{"LeadingBlanks", "M   42", {42}, {}, std::nullopt},
        ParseCase{"LeadingZeros", "M00000000000042", {42}, {}, std::nullopt},
        ParseCase{"PlusSign", "M+5", {5}, {}, std::nullopt},
        ParseCase{"MinusOneWraps", "M-1", {65535}, {}, std::nullopt},
        ParseCase{"Int32LimitsWrap", "M2147483647\nx-2147483648", {65535}, {{0, 'x'}}},
        ParseCase{"LargeWraps", "M65537", {1}, {}, std::nullopt},
        ParseCase{"FileOrderAndRepeatsKept", "M9\nM3\nM9\no4\no4", {9, 3, 9}, {{4, 'o'}, {4, 'o'}}},
        ParseCase{"LowerCaseMIsMark", "m5", {}, {{5, 'm'}}, std::nullopt},
        ParseCase{"TabLineAnywhereLastWins", "1\r\nM5\r\n2\r\n", {5}, {}, kP},
        ParseCase{"DigitsFromOneAreTabLine", "2\r\n12345\r\n", {}, {}, kM},
        ParseCase{"HighByteKindKept",
                  "1\r\n\xE8"
                  "7\r\n",
                  {},
                  {{7, '\xE8'}},
                  kM},
        ParseCase{"TrailingBlank", "1\r\nM5 \r\n", {}, {}, kM, 2, "5 "},
        ParseCase{"EmptyLineAtEnd", "1\r\nM5\r\no6\r\n\r\n", {5}, {{6, 'o'}}, kM, 4, ""},
        ParseCase{"EmptyDayText", "M", {}, {}, std::nullopt, 1, ""},
        ParseCase{"BlanksOnly", "M   ", {}, {}, std::nullopt, 1, "   "},
        ParseCase{"LeadingTab", "M\t5", {}, {}, std::nullopt, 1, "\t5"},
        ParseCase{"SignOnly", "M-", {}, {}, std::nullopt, 1, "-"},
        ParseCase{"TwoSigns", "M+-5", {}, {}, std::nullopt, 1, "+-5"},
        ParseCase{"BlankAfterSign", "M- 5", {}, {}, std::nullopt, 1, "- 5"},
        ParseCase{"HexWithX", "M0x10", {}, {}, std::nullopt, 1, "0x10"},
        ParseCase{"HexWithDollar", "M$10", {}, {}, std::nullopt, 1, "$10"},
        ParseCase{"AboveInt32", "M1\nM2147483648", {1}, {}, std::nullopt, 2, "2147483648"},
        ParseCase{"BelowInt32", "o-2147483649", {}, {}, std::nullopt, 1, "-2147483649"},
        ParseCase{"StopsAtError", "M1\nM2\nMx\nM3", {1, 2}, {}, std::nullopt, 3, "x"},
        ParseCase{"ByteOrderMarkSkipped",
                  "\xEF\xBB\xBF"
                  "2\r\nM5\r\n",
                  {5},
                  {},
                  kP},
        ParseCase{"ByteOrderMarkOnlyAtTheStart",
                  "1\r\n\xEF\xBB\xBF"
                  "5\r\n",
                  {},
                  {},
                  kM,
                  2,
                  "\xBB\xBF"
                  "5"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// What the record does not keep is reported, as saving the calendar would drop it.
TEST(ParseCalendarTest, ReportsContentARewriteWouldLose) {
  struct Case {
    const char* name;
    std::string bytes;
    // True when saving would drop something from the text. Other line ends, one closing Ctrl-Z or
    // a byte-order mark do not count.
    bool ignored;
  };
  // 12345 still picks a tab and M1, CR, 00 still reads as day 100, so neither gives an error and
  // the flag is what tells of the loss. In the last row the CRs end no line: the whole text is one
  // tab line, and days 5 and 6 are not taken.
  const Case cases[] = {
      {"written form", "1\r\nM5\r\no6\r\n", false},
      {"LF ends", "2\nM5\n", false},
      {"one Ctrl-Z at the end", "1\r\nM5\r\n\x1a", false},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "1\r\n",
       false},
      {"text after the tab digit", "1 moje opombe\r\nM5\r\n", true},
      {"digits after the tab digit", "12345\r\n", true},
      {"lines after Ctrl-Z", "1\r\nM5\r\n\x1aM6\r\n", true},
      {"lone CR inside a line", "1\r\nM1\r00\r\n", true},
      {"lone CR line ends", "1\rM5\ro6\r", true},
  };
  for (const Case& c : cases) {
    const CalendarParseResult result = ParseCalendar(c.bytes);
    EXPECT_FALSE(result.Error.has_value()) << c.name;
    EXPECT_EQ(result.IgnoredContent, c.ignored) << c.name;
  }
}

// A day outside 0 to 65535 still wraps as the format says, but the user hears of it once,
// since a save writes the wrapped day.
TEST(ParseCalendarTest, ReportsTheFirstDayOutsideTheRange) {
  struct Case {
    std::string bytes;
    std::vector<DayNumber> days;
    // The first in file order, whether it belongs to a first day or to a mark.
    std::optional<CalendarDayOutOfRange> first;
  };
  const Case cases[] = {
      {"1\r\nM0\r\nM65535\r\nM-0\r\nM+00065535\r\n", {0, 65535, 0, 65535}, std::nullopt},
      {"1\r\nM5\r\nM70000\r\nM-1\r\n", {5, 4464, 65535}, {{3, "70000", 4464}}},
      {"1\r\no-1\r\nM65536\r\n", {0}, {{2, "-1", 65535}}},
      {"M 2147483647\r\n", {65535}, {{1, " 2147483647", 65535}}},
  };
  for (const Case& c : cases) {
    const CalendarParseResult result = ParseCalendar(c.bytes);
    EXPECT_FALSE(result.Error.has_value()) << c.bytes;
    EXPECT_FALSE(result.IgnoredContent) << c.bytes;
    EXPECT_EQ(result.Content.Record.FirstDays, c.days) << c.bytes;
    // Both must be set or neither, as the lines below dereference both.
    ASSERT_EQ(result.FirstDayOutOfRange.has_value(), c.first.has_value()) << c.bytes;
    if (!c.first) continue;
    EXPECT_EQ(result.FirstDayOutOfRange->Line, c.first->Line);
    EXPECT_EQ(result.FirstDayOutOfRange->Text, c.first->Text);
    EXPECT_EQ(result.FirstDayOutOfRange->KeptAs, c.first->KeptAs);
  }
}

// Nothing is sorted: 100 is written before 5, as in the record. The tab line is there even for an
// empty record.
TEST(SerializeCalendarTest, WritesTabThenDaysThenMarksWithoutPredictions) {
  CycleRecord record;
  record.FirstDays = {100, 5};
  record.Predictions = {200};
  record.OtherMarks = {{3, 'o'}, {65535, '\xE8'}};
  EXPECT_EQ(SerializeCalendar(record, ReportTab::kMenstruation),
            "1\r\nM100\r\nM5\r\no3\r\n\xE8"
            "65535\r\n");
  EXPECT_EQ(SerializeCalendar(CycleRecord{}, ReportTab::kPregnancy), "2\r\n");
}

// The later tab line, 2, wins and moves to the top. The days keep their order, 5 then 4, and come
// before the mark; the sign and the spaces go, and LF becomes CR LF.
TEST(SerializeCalendarTest, HandEditedFileComesBackInWrittenForm) {
  const CalendarParseResult parsed = ParseCalendar("o3\nM+5\n1\nM  4\n2\n");
  ASSERT_FALSE(parsed.Error.has_value());
  EXPECT_EQ(SerializeCalendar(parsed.Content.Record, *parsed.Content.Tab),
            "2\r\nM5\r\nM4\r\no3\r\n");
}

class CalendarFileTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
};

// Neither days nor marks are in date order and 40010 has two marks, so sorting or merging on the
// way would show. The fields are compared one by one because the prediction does not reach the
// file.
TEST_F(CalendarFileTest, WrittenRecordReadsBackTheSame) {
  CycleRecord record;
  record.FirstDays = {40000, 40028, 39990};
  record.Predictions = {40056};
  record.OtherMarks = {{40010, 'x'}, {40003, 'o'}, {40010, 'i'}};
  const QString path = Path(QStringLiteral("koledar ž.tvk"));
  ASSERT_TRUE(testing::Ok(WriteCalendarFile(path, record, ReportTab::kPregnancy)));

  const CalendarReadResult result = ReadCalendarFile(path);
  ASSERT_EQ(result.Status, CalendarReadStatus::kRead);
  EXPECT_EQ(result.Content.Record.FirstDays, record.FirstDays);
  EXPECT_EQ(result.Content.Record.OtherMarks, record.OtherMarks);
  EXPECT_TRUE(result.Content.Record.Predictions.empty());
  EXPECT_EQ(result.Content.Tab, ReportTab::kPregnancy);
  EXPECT_TRUE(result.Message.isEmpty());
}

TEST_F(CalendarFileTest, FileThatCannotBeOpenedIsNotOpened) {
  // Root may read a file whatever its permissions, and the locked file would then open.
  QUINDRA_RUN_AS_ORDINARY_USER();
  QDir(dir_.path()).mkdir(QStringLiteral("folder.tvk"));
  const QString locked = Path(QStringLiteral("locked.tvk"));
  WriteBytes(locked, "1\r\nM5\r\n");
  QFile::setPermissions(locked, QFileDevice::WriteOwner);
  const std::vector<QString> names = {Path(QStringLiteral("missing.tvk")),
                                      Path(QStringLiteral("folder.tvk")), QString(), locked};
  for (const QString& name : names) {
    const CalendarReadResult result = ReadCalendarFile(name);
    // kNotOpened comes with an empty message, so a caller that wants to tell the user needs words
    // of its own.
    EXPECT_EQ(result.Status, CalendarReadStatus::kNotOpened) << name.toStdString();
    EXPECT_TRUE(result.Message.isEmpty());
  }
}

TEST_F(CalendarFileTest, ConversionErrorNamesFileLineAndText) {
  struct Case {
    std::string bytes;
    int line;
    QString shown_text;
  };
  const Case cases[] = {
      {"1\r\nM5\r\nMx7\r\nM8\r\n", 3, QStringLiteral("x7")},
      {"M5\nM\xE8\n", 2, QStringLiteral("è")},  // not UTF-8: shown byte for byte
      {"M5\nMž\n", 2, QStringLiteral("ž")},
  };
  const QString path = Path(QStringLiteral("broken.tvk"));
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    const CalendarReadResult result = ReadCalendarFile(path);
    EXPECT_EQ(result.Status, CalendarReadStatus::kConversionError);
    // The arg call with three arguments fills the places in one pass, so a path or a text that
    // held %2 would not be filled in again.
    EXPECT_EQ(result.Message,
              QStringLiteral("Datoteke »%1« ni mogoče prebrati: v vrstici %2 besedilo »%3« ni "
                             "veljavno celo število.")
                  .arg(path, QString::number(c.line), c.shown_text));
  }
}

// A crafted file must not drive the terminal of the report mode or hide text in a message.
TEST_F(CalendarFileTest, MessagesShowControlCharactersAsEscapes) {
  const QString path = Path(QStringLiteral("a\x1B[31m\u202E.tvk"));
  WriteBytes(path, "1\r\nM\x1B]0;x\a\r\n");
  const CalendarReadResult result = ReadCalendarFile(path);
  EXPECT_EQ(result.Status, CalendarReadStatus::kConversionError);
  // The doubled backslashes make visible text: the message holds the four characters \x1B and not
  // the byte. The file's name is spelled out in its escaped form, and just the directory is filled
  // in.
  EXPECT_EQ(result.Message,
            QStringLiteral("Datoteke »%1a\\x1B[31m\\u202E.tvk« ni mogoče prebrati: v vrstici 2 "
                           "besedilo »\\x1B]0;x\\x07« ni veljavno celo število.")
                .arg(dir_.path() + QLatin1Char('/')));
}

// A NUL byte is shown like any control byte; the message goes on after it.
TEST_F(CalendarFileTest, ANulByteIsEscapedNotTheEndOfTheMessage) {
  const QString path = Path(QStringLiteral("nul.tvk"));
  // The length 8 keeps the NUL, at which the constructor would otherwise stop. The literal is
  // split so that \0 and 7 are not read as one octal escape.
  WriteBytes(path, std::string("1\r\nM\0"
                               "7\r\n",
                               8));
  const CalendarReadResult result = ReadCalendarFile(path);
  EXPECT_EQ(result.Status, CalendarReadStatus::kConversionError);
  EXPECT_TRUE(
      result.Message.endsWith(QStringLiteral("besedilo »\\x007« ni veljavno celo število.")))
      << result.Message.toStdString();
}

// A file of 1 to 7 bytes that begins the locked calendar's magic is a locked calendar cut
// short, not a plain one; an empty file is still an empty plain calendar.
TEST_F(CalendarFileTest, AFileCutInsideTheLockedMagicIsCutShort) {
  const QString path = Path(QStringLiteral("cut.tvkz"));
  // Starts at 1 because zero bytes make a plain calendar, checked after the loop, and ends one
  // byte short of the whole magic, which would no longer be a cut one.
  for (std::size_t size = 1; size < kSealedMagic.size(); ++size) {
    WriteBytes(path, kSealedMagic.substr(0, size));
    const CalendarReadResult result = ReadCalendarFile(path);
    EXPECT_EQ(result.Status, CalendarReadStatus::kReadError) << size;
    EXPECT_TRUE(result.Message.contains(QStringLiteral("okrnjen"))) << size;
  }
  WriteBytes(path, "");
  const CalendarReadResult empty = ReadCalendarFile(path);
  EXPECT_EQ(empty.Status, CalendarReadStatus::kRead);
  EXPECT_TRUE(empty.Content.Record.IsEmpty());
}

TEST_F(CalendarFileTest, FailureWhileReadingIsAReadError) {
  // Opens, but reading its first bytes fails: they are not mapped in this process.
  const QString path = QStringLiteral("/proc/self/mem");
  // The open succeeds, so the status is kReadError and not kNotOpened, and the message ends with
  // the system's reason, an input/output error.
  const CalendarReadResult result = ReadCalendarFile(path);
  EXPECT_EQ(result.Status, CalendarReadStatus::kReadError);
  EXPECT_EQ(result.Message,
            QStringLiteral("Datoteke »/proc/self/mem« ni mogoče prebrati: vhodno-izhodna napaka."));
}

TEST_F(CalendarFileTest, IgnoredContentIsReportedWithTheRead) {
  const QString path = Path(QStringLiteral("opombe.tvk"));
  WriteBytes(path, "1 opombe\r\nM5\r\n");
  const CalendarReadResult result = ReadCalendarFile(path);
  ASSERT_EQ(result.Status, CalendarReadStatus::kRead);
  EXPECT_TRUE(result.IgnoredContent);
  EXPECT_EQ(result.Content.Record.FirstDays, std::vector<DayNumber>{5});
  // The message is made from the path alone, so it lists the places where such text can stand and
  // does not say which one applies.
  EXPECT_EQ(IgnoredContentMessage(path),
            QStringLiteral("V datoteki »%1« je besedilo, ki ga program ne bere: za številko "
                           "jezička, za znakom Ctrl-Z ali med vrsticami, ločenimi samo z znakom "
                           "CR. Ko bo koledar shranjen, tega besedila v datoteki ne bo več.")
                .arg(path));
}

TEST_F(CalendarFileTest, WhatAReadPassedOverOrChangedIsToldOnce) {
  // The name holds a raw escape character, which the wrapped-day notice shows as \x1B; the
  // expected text therefore uses the separate shown form.
  const QString path = Path(QStringLiteral("k\x1B.tvk"));
  const QString shown = Path(QStringLiteral("k\\x1B.tvk"));
  const QString ignored = IgnoredContentMessage(path);
  const QString wrapped = QStringLiteral(
                              "V datoteki »%1« je dan zunaj obsega od 0 do 65535 (prvi v vrstici "
                              "2: »70000«). Program ga bere kot 4464, ostanek pri deljenju s "
                              "65536, in ko bo koledar shranjen, bo tak tudi zapisan.")
                              .arg(shown);
  // With both 70000 and -5 out of range, just the first is named. When text was ignored and a day
  // wrapped, the ignored text comes first, then an empty line, then the wrapped day.
  const std::pair<std::string, QString> cases[] = {
      {"1\r\nM5\r\n", QString()},
      {"1 opombe\r\nM5\r\n", ignored},
      {"1\r\nM70000\r\nM-5\r\n", wrapped},
      {"1 opombe\r\nM70000\r\n", ignored + QStringLiteral("\n\n") + wrapped},
  };
  for (const auto& [bytes, notice] : cases) {
    WriteBytes(path, bytes);
    const CalendarReadResult result = ReadCalendarFile(path);
    ASSERT_EQ(result.Status, CalendarReadStatus::kRead);
    EXPECT_EQ(ReadNotice(path, result), notice) << bytes;
  }
}

// A file far larger than any calendar (a video named by mistake) is refused unread, so that
// no window takes its name and the report mode fails with a message.
TEST_F(CalendarFileTest, FileAboveTheSizeLimitIsAReadError) {
  struct Case {
    std::string bytes;         // the content, or
    std::int64_t sparse_size;  // the size of a file of zeros that takes no disk
    std::int64_t limit;
    CalendarReadStatus status;
    QString reason = {};
  };
  // A file exactly at the limit is still read: the first content is 3 + 4 + 4 + 5 = 16 bytes. One
  // more digit makes 17 and is refused, and the last row is one byte above kMaxTextFileSize.
  const Case cases[] = {
      {"1\r\nM5\r\nM6\r\no17\r\n", 0, 16, CalendarReadStatus::kRead},
      {"1\r\nM5\r\nM6\r\no170\r\n", 0, 16, CalendarReadStatus::kReadError,
       QStringLiteral("več kot 16 B")},
      {"", kMaxTextFileSize + 1, kMaxTextFileSize, CalendarReadStatus::kReadError,
       QStringLiteral("več kot 64 MB")},
  };
  const QString path = Path(QStringLiteral("video.mkv"));
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    if (c.sparse_size > 0) {
      ASSERT_TRUE(QFile::resize(path, c.sparse_size));
    }
    const CalendarReadResult result = ReadCalendarFile(path, c.limit);
    EXPECT_EQ(result.Status, c.status) << c.limit;
    if (c.status != CalendarReadStatus::kReadError) continue;
    EXPECT_EQ(result.Message,
              QStringLiteral("Datoteke »%1« ni mogoče prebrati: datoteka je prevelika za koledar "
                             "(%2).")
                  .arg(path, c.reason));
    EXPECT_EQ(result.Content.Record, CycleRecord{});
  }
}

// The stamps let a window tell whether someone else wrote the file since it last read or
// wrote it.
TEST_F(CalendarFileTest, StampsFollowTheFileAsReadAndWritten) {
  const QString path = Path(QStringLiteral("k.tvk"));
  // A missing file has no stamp, whether asked for directly or through a read.
  EXPECT_EQ(StampOfFile(path), std::nullopt);
  EXPECT_EQ(ReadCalendarFile(path).Stamp, std::nullopt);

  const Result<FileStamp> first = WriteCalendarFile(path, CycleRecord{}, ReportTab::kMenstruation);
  ASSERT_TRUE(testing::Ok(first));
  const FileStamp& written = *first;
  EXPECT_EQ(StampOfFile(path), written);
  // An empty record is the tab line alone: 1, CR, LF.
  EXPECT_EQ(written.Size, 3);
  const CalendarReadResult read = ReadCalendarFile(path);
  EXPECT_EQ(read.Stamp, written);

  // Another program's save of the very same bytes is still another state of the file.
  ASSERT_TRUE(testing::Ok(WriteCalendarFile(path, CycleRecord{}, ReportTab::kMenstruation)));
  EXPECT_NE(StampOfFile(path), written);
}

// cp -p and some sync tools rewrite a file in place and put its modification time back; only
// the change time, which no program can set, tells.
TEST_F(CalendarFileTest, StampSeesARewriteThatRestoresTheModificationTime) {
  const QString path = Path(QStringLiteral("k.tvk"));
  const Result<FileStamp> first = WriteCalendarFile(path, CycleRecord{}, ReportTab::kMenstruation);
  ASSERT_TRUE(testing::Ok(first));
  const FileStamp& written = *first;
  const QByteArray name = QFile::encodeName(path);
  struct stat before {};
  ASSERT_EQ(stat(name.constData(), &before), 0);
  // Coarse file system clocks tick every few milliseconds.
  usleep(20'000);
  // As long as the 1, CR, LF it replaces and written over the same file, so size and inode stay as
  // they were.
  WriteBytes(path, "2\r\n");
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  // Puts both times back to the nanosecond. The call itself moves the change time, which it has no
  // argument for.
  ASSERT_EQ(utimensat(AT_FDCWD, name.constData(), times, 0), 0);

  const std::optional<FileStamp> now = StampOfFile(path);
  ASSERT_TRUE(now.has_value());
  // These three show that inode, size and modification time do not give the rewrite away, so the
  // inequality below rests on something else in the stamp.
  EXPECT_EQ(now->Inode, written.Inode);
  EXPECT_EQ(now->Size, written.Size);
  EXPECT_EQ(now->ModifiedNs, written.ModifiedNs);
  EXPECT_NE(now, written);
}

class FailedWriteTest : public CalendarFileTest {
 protected:
  // The 2000 days run from 1000 to 2999. A line such as M1000 with CR LF takes 7 bytes, so the
  // text is about 14,000 bytes, enough to run into the size limit of the full disk test.
  static CycleRecord LargeRecord() {
    CycleRecord record;
    for (DayNumber day = 1000; day < 3000; ++day) record.AppendMenstruationDay(day);
    return record;
  }

  // The failure comes back in the Result. Its message must begin with the fixed sentence and go on
  // with a reason, whose wording is left open because it comes from the system.
  void ExpectWriteFails(const QString& path) {
    const Result<FileStamp> written =
        WriteCalendarFile(path, LargeRecord(), ReportTab::kMenstruation);
    ASSERT_FALSE(written.ok()) << "no error for " << path.toStdString();
    const QString prefix = QStringLiteral("Datoteke »%1« ni mogoče shraniti: ").arg(path);
    const QString message = QString::fromStdString(written.reason());
    EXPECT_TRUE(message.startsWith(prefix)) << written.reason();
    EXPECT_GT(message.size(), prefix.size()) << "the system's reason is missing";
  }

  // Begins with tab 2 while the failing write uses tab 1, so even a partly replaced file would
  // differ.
  const std::string old_content_ = "2\r\nM1\r\n";
};

TEST_F(FailedWriteTest, ImpossiblePathThrows) {
  const QString regular_file = Path(QStringLiteral("plain"));
  WriteBytes(regular_file, "x");
  QDir(dir_.path()).mkdir(QStringLiteral("folder.tvk"));
  // In turn: a parent folder that does not exist, a parent that is a regular file, a target that
  // is a folder, and an empty name.
  for (const QString& path : {Path(QStringLiteral("missing/k.tvk")), regular_file + "/k.tvk",
                              Path(QStringLiteral("folder.tvk")), QString()}) {
    ExpectWriteFails(path);
  }
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("folder.tvk"))).isDir());
}

TEST_F(FailedWriteTest, FullDiskLeavesOldContent) {
  const QString path = Path(QStringLiteral("k.tvk"));
  WriteBytes(path, old_content_);
  {
    // In force until the end of the block, so the checks below run without it.
    const testing::SmallFileSizeLimit full_disk;
    ExpectWriteFails(path);
  }

  EXPECT_EQ(ReadBytes(path), old_content_);
  // No half-written copy may be listed beside the old file.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("k.tvk")});
}

TEST_F(FailedWriteTest, ReadOnlyDirectoryLeavesOldContent) {
  QUINDRA_RUN_AS_ORDINARY_USER();
  const QString path = Path(QStringLiteral("k.tvk"));
  WriteBytes(path, old_content_);
  // The file k.tvk stays writable, so overwriting it in place would succeed. The failure expected
  // here comes from needing a new file in the folder, which takes write permission on the folder.
  QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  ExpectWriteFails(path);
  // Has to be restored before the test ends, or dir_ could not delete its content.
  QFile::setPermissions(dir_.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(ReadBytes(path), old_content_);
}

}  // namespace
}  // namespace quindra
