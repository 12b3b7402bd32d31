// The day journal in the calendar file: after the marks and a Ctrl-Z, so that a reader of the
// marks alone still reads every mark.
#include "storage/journal_text.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "storage/calendar_file.h"
#include "storage/calendar_lock.h"
#include "storage/secret_calendar_text.h"
#include "storage/text_lines.h"
#include "tests/support/file_helpers.h"
#include "tests/support/result_assertions.h"

namespace quindra {
namespace {

using testing::Ok;
using testing::ReadBytes;
using testing::WriteBytes;

// Day numbers count from 1899-12-30 as day 0, which makes 45000 the 15th of March 2023. The marks
// store the number, the journal writes the date out.
constexpr DayNumber k15Mar2023 = 45000;
constexpr DayNumber k16Mar2023 = 45001;

const std::string kMarks = "1\r\nM45000\r\no45014\r\n";
const std::string kHeading = "Quindra-dnevnik 1.0\r\n";

CycleRecord Marks() { return CycleRecord{{45000}, {}, {{45014, 'o'}}}; }

// One full day and one sparse day, so that lines are written both with and without their optional
// parts. The symptoms are given out of order; the set sorts them, which puts backache before
// cramps in the text.
DayJournal EveryField() {
  DayEntry full;
  full.Bleeding = BleedingEntry{"very-heavy", true};
  full.Symptoms = {"cramps", "backache"};
  full.Moods = {"calm"};
  // Hundredths of a degree and minutes after midnight: 3655 is written as 36.55, and 6 * 60 + 5 =
  // 365 as 06:05.
  full.Temperature = TemperatureEntry{3655, 6 * 60 + 5, true};
  full.Mucus = "egg-white";
  full.LhTest = "positive";
  full.PregnancyTest = "unclear";
  // Holds a backslash, CR, LF, NUL and Ctrl-Z, each of which needs an escape: a raw Ctrl-Z would
  // end the journal and a raw line end would split the entry. The NUL inside is why the length is
  // passed; sizeof also counts the closing NUL, hence the minus one.
  const char note[] = "Krči\\huda\r\nnoč\0konec\x1a.";
  full.Note = std::string(note, sizeof note - 1);
  DayEntry brief;
  brief.Bleeding = BleedingEntry{"spotting", false};
  brief.Temperature = TemperatureEntry{3600, std::nullopt, false};
  DayJournal journal;
  journal.Days = {{k15Mar2023, full}, {k16Mar2023, brief}};
  return journal;
}

// The form of every field, byte for byte, as docs/file-formats.md gives it.
const std::string kEveryFieldText =
    "Quindra-dnevnik 1.0\r\n"
    "2023-03-15 bleeding very-heavy excluded\r\n"
    "2023-03-15 symptom backache\r\n"
    "2023-03-15 symptom cramps\r\n"
    "2023-03-15 mood calm\r\n"
    "2023-03-15 temperature 36.55 06:05 excluded\r\n"
    "2023-03-15 mucus egg-white\r\n"
    "2023-03-15 lh-test positive\r\n"
    "2023-03-15 pregnancy-test unclear\r\n"
    "2023-03-15 note Krči\\\\huda\\r\\nnoč\\0konec\\z.\r\n"
    "2023-03-16 bleeding spotting\r\n"
    "2023-03-16 temperature 36.00\r\n";

// Writing is checked against fixed text and reading against the original objects, so a mistake
// made the same way in both directions still shows.
TEST(JournalTextTest, EveryFieldAndEscapeRoundTripsAfterTheMarks) {
  const std::string bytes = SerializeCalendar(Marks(), ReportTab::kMenstruation, EveryField());
  EXPECT_EQ(bytes, kMarks + "\x1a" + kEveryFieldText);

  const CalendarParseResult read = ParseCalendar(bytes);
  EXPECT_EQ(read.Content.Record, Marks());
  EXPECT_EQ(read.Content.Tab, ReportTab::kMenstruation);
  EXPECT_EQ(read.Content.Journal, EveryField());
  EXPECT_FALSE(read.Error || read.DamagedJournal || read.IgnoredContent);

  // The marks' own reader stops at the Ctrl-Z and finds every mark.
  EXPECT_EQ(SplitTextLines(bytes), (std::vector<std::string>{"1", "M45000", "o45014"}));
  // Without a journal the calendar is the marks alone, as it always was.
  EXPECT_EQ(SerializeCalendar(Marks(), ReportTab::kMenstruation, DayJournal{}), kMarks);
  EXPECT_EQ(SerializeCalendar(Marks(), ReportTab::kMenstruation), kMarks);
}

// Written by a later minor version: values and fields this one does not know are kept and
// written back as they were; LF alone ends a line too.
TEST(JournalTextTest, UnknownValuesAndFieldsAreKeptVerbatim) {
  const std::string journal =
      "Quindra-dnevnik 1.7\r\n"
      "2023-03-15 bleeding torrential\r\n"
      "2023-03-15 symptom hiccups\n"
      "2023-03-15 mood calm\r\n"
      "2023-03-15 temperature 99.05 23:59\r\n"
      "2023-03-15 mucus wet\r\n"
      "2023-03-15 lh-test faint-line\r\n"
      "2023-03-15 weight 61.5 kg\r\n"
      "2023-03-15 cervix-position high  soft\r\n"
      "2023-03-15 sleep\r\n";
  const CalendarParseResult read = ParseCalendar(kMarks + "\x1a" + journal);
  EXPECT_FALSE(read.DamagedJournal || read.IgnoredContent);
  const DayEntry* entry = read.Content.Journal.Find(k15Mar2023);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Bleeding, (BleedingEntry{"torrential", false}));
  EXPECT_EQ(entry->Symptoms, (std::set<std::string>{"hiccups"}));
  // 99.05 is taken as it stands: the form is checked, not whether a body can have that
  // temperature. 23:59 becomes 1439 minutes.
  EXPECT_EQ(entry->Temperature, (TemperatureEntry{9905, 23 * 60 + 59, false}));
  // An unknown field is kept from its name on, without the date, in the order read. The two blanks
  // in the second and the missing value in the third must survive, since a save writes these texts
  // back.
  EXPECT_EQ(entry->LaterFields,
            (std::vector<std::string>{"weight 61.5 kg", "cervix-position high  soft", "sleep"}));

  // Two things change on saving: the heading takes the version written here, 1.0 for 1.7, and the
  // lone LF becomes CR LF. The rest must match byte for byte, the order of the lines included.
  std::string expected = journal;
  expected.replace(expected.find("1.7"), 3, "1.0");
  expected.replace(expected.find("hiccups\n"), 8, "hiccups\r\n");
  EXPECT_EQ(SerializeCalendar(read.Content.Record, ReportTab::kMenstruation, read.Content.Journal),
            kMarks + "\x1a" + expected);
}

TEST(JournalTextTest, ANewerMajorVersionIsKeptAsReadAndReadOnly) {
  // Ctrl-Z does not end this journal: the two before the tail belong to the text that is kept, so
  // IgnoredContent stays false. The dated line is not read as an entry either, which leaves Days
  // empty and the save with only the raw text to write.
  const std::string journal =
      "Quindra-dnevnik 2.0\r\n2023-03-15 bleeding {\"ml\": 40}\r\nanything at all\x1a\x1a tail";
  const CalendarParseResult read = ParseCalendar(kMarks + "\x1a" + journal);
  EXPECT_EQ(read.Content.Record, Marks());
  EXPECT_TRUE(read.Content.Journal.IsReadOnly());
  EXPECT_TRUE(read.Content.Journal.Days.empty());
  EXPECT_FALSE(read.DamagedJournal || read.IgnoredContent);
  EXPECT_EQ(SerializeCalendar(read.Content.Record, ReportTab::kMenstruation, read.Content.Journal),
            kMarks + "\x1a" + journal);
}

struct DamageCase {
  // Becomes part of the test's name, where gtest allows only letters, digits and underscores.
  const char* name;
  std::string line;
  std::string why;
};

// gtest finds this by the argument's type and prints the short name instead of the raw bytes of
// the line.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class JournalDamageTest : public ::testing::TestWithParam<DamageCase> {};

// The bad line stands between two good ones on line 6 of the file: the marks and the good
// lines are read, the bad one named.
TEST_P(JournalDamageTest, NamesTheLineAndReadsTheRest) {
  const DamageCase& c = GetParam();
  const std::string bytes = kMarks + "\x1a" + kHeading + "2023-03-16 mucus creamy\r\n" + c.line +
                            "\r\n2023-03-15 bleeding light\r\n";
  const CalendarParseResult read = ParseCalendar(bytes);
  EXPECT_EQ(read.Content.Record, Marks());
  ASSERT_TRUE(read.DamagedJournal);
  EXPECT_EQ(read.DamagedJournal->FirstLine, 6);
  EXPECT_EQ(read.DamagedJournal->FirstText, c.line);
  EXPECT_EQ(read.DamagedJournal->FirstWhy, c.why);
  EXPECT_EQ(read.DamagedJournal->LineCount, 1);
  ASSERT_TRUE(read.Content.Journal.Find(k16Mar2023));
  // When the bad line is the second mucus, the first value stays and watery does not replace it.
  EXPECT_EQ(read.Content.Journal.Find(k16Mar2023)->Mucus, "creamy");
  ASSERT_TRUE(read.Content.Journal.Find(k15Mar2023));
  EXPECT_EQ(read.Content.Journal.Find(k15Mar2023)->Bleeding, (BleedingEntry{"light", false}));
}

// 2079-06-05 would be day 65536 and 1899-12-29 day -1, both out of range, while 2023-02-29 is no
// date at all. A temperature needs a point and two decimals, and its time comes before the word
// excluded. In raw_nul the length 20 is 19 visible characters and the NUL, which a plain literal
// would lose; its field is an unknown one, so raw bytes are refused there too.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalDamageTest,
    ::testing::Values(
        DamageCase{"no_such_date", "2023-02-29 mood joy", "datum ni veljaven (LLLL-MM-DD)"},
        DamageCase{"date_in_another_form", "15. 3. 2023 mood joy",
                   "datum ni veljaven (LLLL-MM-DD)"},
        DamageCase{"after_the_last_day", "2079-06-05 mood joy", "datum je zunaj obsega koledarja"},
        DamageCase{"before_the_first_day", "1899-12-29 mood joy",
                   "datum je zunaj obsega koledarja"},
        DamageCase{"field_in_capitals", "2023-03-15 Bleeding light", "ime polja ni veljavno"},
        DamageCase{"no_field", "2023-03-15", "ime polja ni veljavno"},
        DamageCase{"two_blanks", "2023-03-15  mood joy", "ime polja ni veljavno"},
        DamageCase{"value_with_capitals", "2023-03-15 mucus Creamy", "vrednost ni veljavna"},
        DamageCase{"value_missing", "2023-03-15 mood", "vrednost ni veljavna"},
        DamageCase{"exclusion_misspelt", "2023-03-15 bleeding heavy exclude",
                   "vrednost ni veljavna"},
        DamageCase{"one_decimal", "2023-03-15 temperature 36.5", "vrednost ni veljavna"},
        DamageCase{"decimal_comma", "2023-03-15 temperature 36,55", "vrednost ni veljavna"},
        DamageCase{"hour_24", "2023-03-15 temperature 36.55 24:00", "vrednost ni veljavna"},
        DamageCase{"time_after_exclusion", "2023-03-15 temperature 36.55 excluded 06:00",
                   "vrednost ni veljavna"},
        DamageCase{"empty_note", "2023-03-15 note ", "vrednost ni veljavna"},
        DamageCase{"unknown_escape", "2023-03-15 note a\\tb",
                   "opomba vsebuje neveljavno zaporedje z znakom \\"},
        DamageCase{"backslash_at_the_end", "2023-03-15 note a\\",
                   "opomba vsebuje neveljavno zaporedje z znakom \\"},
        DamageCase{"a_second_mucus", "2023-03-16 mucus watery", "polje je za ta dan že zapisano"},
        DamageCase{"not_utf8", "2023-03-16 note caf\xE9", "vrstica ni besedilo UTF-8"},
        DamageCase{"raw_cr", "2023-03-16 note a\rb", "vrstica vsebuje znak CR ali NUL"},
        DamageCase{"raw_nul", std::string("2023-03-16 weight 6\0", 20),
                   "vrstica vsebuje znak CR ali NUL"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A heading that names the journal without a version this one can read: nothing of it is read.
TEST(JournalTextTest, ABadHeadingLeavesTheWholeJournalUnread) {
  // The byte order mark at the front must not disturb the marks. The heading lacks a minor
  // version, so the entries below it are not read although their form is valid.
  const CalendarParseResult read =
      ParseCalendar("\xEF\xBB\xBF" + kMarks +
                    "\x1aQuindra-dnevnik 1\r\n2023-03-15 mood joy\r\n\r\n"
                    "2023-03-16 mood joy\r\n");
  EXPECT_EQ(read.Content.Record, Marks());
  EXPECT_TRUE(read.Content.Journal.IsEmpty());
  ASSERT_TRUE(read.DamagedJournal);
  EXPECT_EQ(read.DamagedJournal->FirstLine, 4);
  EXPECT_EQ(read.DamagedJournal->FirstText, "Quindra-dnevnik 1");
  EXPECT_EQ(read.DamagedJournal->FirstWhy, "različica dnevnika ni veljavna");
  // The heading and the two entries; the blank line between them is not counted.
  EXPECT_EQ(read.DamagedJournal->LineCount, 3);
}

// Bytes after a Ctrl-Z are content a save drops, unless they are a journal; a Ctrl-Z ends the
// journal too, and a single one at the very end hides nothing.
TEST(JournalTextTest, OnlyAJournalAfterTheCtrlZIsKept) {
  const std::string entry = "2023-03-15 mood joy\r\n";
  // The two flags are independent: the last case sets both, with a journal and then bytes after a
  // second Ctrl-Z. The heading's name must match in full, so Quindra-dnevnik-2 is ignored content
  // and not a damaged journal. Where a digit follows \x1a the literal is split, or the escape
  // would take the digits in.
  const struct {
    std::string after_marks;
    bool journal;
    bool ignored;
  } cases[] = {
      {"", false, false},
      {"\x1a", false, false},
      {"\x1a"
       "2023-03-15 mood joy\r\n",
       false, true},
      {"\x1aQuindra-dnevnik-2 1.0\r\n" + entry, false, true},
      {"\x1a" + kHeading + entry, true, false},
      {"\x1a" + kHeading + entry + "\x1a", true, false},
      {"\x1a" + kHeading + entry +
           "\x1a"
           "2023-03-16 mood joy\r\n",
       true, true},
  };
  for (const auto& c : cases) {
    const CalendarParseResult read = ParseCalendar(kMarks + c.after_marks);
    EXPECT_EQ(read.Content.Record, Marks()) << c.after_marks;
    // One entry makes one day. In the last case 2023-03-16 stands after the second Ctrl-Z, so a
    // size of 2 would mean that the reader went past the journal's end.
    EXPECT_EQ(read.Content.Journal.Days.size(), c.journal ? 1u : 0u) << c.after_marks;
    EXPECT_EQ(read.IgnoredContent, c.ignored) << c.after_marks;
    EXPECT_FALSE(read.DamagedJournal) << c.after_marks;
  }
}

class JournalFileTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
};

TEST_F(JournalFileTest, SavedWithTheMarksInOneFileWithinTheSizeLimit) {
  const QString path = Path(QStringLiteral("koledar.tvk"));
  ASSERT_TRUE(Ok(WriteCalendarFile(path, Marks(), ReportTab::kPregnancy, EveryField())));
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes, SerializeCalendar(Marks(), ReportTab::kPregnancy, EveryField()));

  const CalendarReadResult read = ReadCalendarFile(path);
  ASSERT_EQ(read.Status, CalendarReadStatus::kRead);
  EXPECT_EQ(read.Content.Journal, EveryField());
  EXPECT_TRUE(ReadNotice(path, read).isEmpty());
  // The limit covers marks and journal together. A file one byte over it is refused outright and
  // not read in part.
  EXPECT_EQ(ReadCalendarFile(path, std::int64_t(bytes.size()) - 1).Status,
            CalendarReadStatus::kReadError);
}

TEST_F(JournalFileTest, ReadNoticeNamesTheDamageAndANewerJournal) {
  const QString damaged = Path(QStringLiteral("a.tvk"));
  WriteBytes(damaged, kMarks + "\x1a" + kHeading + "2023-03-15 mood\r\n2023-03-15 x\x01y\r\n");
  EXPECT_EQ(ReadNotice(damaged, ReadCalendarFile(damaged)).toStdString(),
            "V datoteki »" + damaged.toStdString() +
                "« dnevnika ni bilo mogoče prebrati v celoti. Vrstica 5 (»2023-03-15 mood«): "
                "vrednost ni veljavna. Neprebranih vrstic: 2. Oznake in ostali dnevnik so "
                "prebrani.");

  const QString newer = Path(QStringLiteral("b.tvk"));
  WriteBytes(newer, kMarks + "\x1aQuindra-dnevnik 3.1\r\n");
  EXPECT_EQ(ReadNotice(newer, ReadCalendarFile(newer)), NewerJournalMessage(newer));
}

// The locked calendar seals the same bytes: the journal goes in with the marks.
TEST_F(JournalFileTest, ALockedCalendarHoldsTheJournal) {
  // The text is compared before sealing, because encryption makes the bytes of the file
  // unpredictable.
  EXPECT_EQ(SerializeCalendarSecretly(Marks(), ReportTab::kPregnancy, EveryField()).View(),
            SerializeCalendar(Marks(), ReportTab::kPregnancy, EveryField()));
  std::optional<CalendarLock> lock =
      CalendarLock::ForPassword(SecretBytes::CopyOf("tajno"), kMinimumKdfParams);
  ASSERT_TRUE(lock);
  const QString path = Path(QStringLiteral("koledar.tvkz"));
  ASSERT_TRUE(Ok(WriteLockedCalendarFile(path, Marks(), ReportTab::kPregnancy, *lock, std::nullopt,
                                         EveryField())));
  EXPECT_EQ(ReadBytes(path).find("Quindra-dnevnik"), std::string::npos);

  const CalendarReadResult locked = ReadCalendarFile(path);
  ASSERT_EQ(locked.Status, CalendarReadStatus::kLocked);
  // Opening takes two steps: the first read reports kLocked, and its result is passed on here
  // together with the password.
  const CalendarReadResult read = OpenLockedCalendar(path, locked, SecretBytes::CopyOf("tajno"));
  ASSERT_EQ(read.Status, CalendarReadStatus::kRead);
  EXPECT_EQ(read.Content.Record, Marks());
  EXPECT_EQ(read.Content.Journal, EveryField());
}

}  // namespace
}  // namespace quindra
