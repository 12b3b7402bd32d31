// The day journal: what may be typed or imported, what a file brought, and that it never
// touches the marks.
#include "core/day_journal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/calendar_document.h"
#include "core/day_entry_check.h"
#include "core/journal_values.h"
#include "core/utf8.h"

namespace quindra {
namespace {

// Builds texts of a known number of characters. Repeated("č", 2000) has 2000 characters but 4000
// bytes, so a limit that counted bytes would show up in the note cases. A count of zero gives an
// empty text.
std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The exclusion flag is stored beside the strength, so a case can change one and leave the other
// as it was.
DayEntry WithBleeding(std::string strength, bool excluded = false) {
  DayEntry entry;
  entry.Bleeding = BleedingEntry{std::move(strength), excluded};
  return entry;
}

// Temperatures are whole hundredths of a degree, so 3655 stands for 36,55 °C and no rounding
// enters a comparison. The minute counts from midnight: 0 is 0.00 and 1439 is 23.59. Without a
// minute the entry has a temperature but no time of measuring.
DayEntry WithTemperature(int hundredths, std::optional<int> minute = std::nullopt,
                         bool excluded = false) {
  DayEntry entry;
  entry.Temperature = TemperatureEntry{hundredths, minute, excluded};
  return entry;
}

DayEntry WithNote(std::string note) {
  DayEntry entry;
  entry.Note = std::move(note);
  return entry;
}

// Fills each field that the user can set and leaves LaterFields empty, because a line added there
// is refused. The values have to stay on their lists and in range: the case "every_field" and the
// journal tests below count on this entry being accepted for a day that held nothing.
DayEntry EveryField() {
  DayEntry entry = WithBleeding("very-heavy", true);
  entry.Symptoms = {"cramps", "backache"};
  entry.Moods = {"calm", "mood-swings"};
  entry.Temperature = TemperatureEntry{3655, 6 * 60 + 30, true};
  entry.Mucus = "egg-white";
  entry.LhTest = "positive";
  entry.PregnancyTest = "unclear";
  entry.Note = "Zjutraj slabo.";
  return entry;
}

// The entry is what is to be stored and kept is what the day holds already. The check needs both,
// since a value that would be refused when new is accepted when the day had it before.
struct CheckCase {
  const char* name;
  DayEntry entry;
  DayEntry kept;
  std::string refusal;  // empty: taken
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages, instead of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckDayEntryTest : public ::testing::TestWithParam<CheckCase> {};

// The reason is read only from a failed status. An accepted entry becomes an empty string, so one
// comparison covers both outcomes and also pins the exact wording of a refusal.
TEST_P(CheckDayEntryTest, RefusesWhatIsNotOnItsListOrOutOfRange) {
  const CheckCase& c = GetParam();
  const Status status = CheckDayEntry(c.entry, c.kept);
  EXPECT_EQ(status.ok() ? std::string() : status.reason(), c.refusal);
}

DayEntry WithSymptoms(std::set<std::string> codes) {
  DayEntry entry;
  entry.Symptoms = std::move(codes);
  return entry;
}

DayEntry WithMoods(std::set<std::string> codes) {
  DayEntry entry;
  entry.Moods = std::move(codes);
  return entry;
}

// The pointer to member picks the field to set, so one helper serves Mucus, LhTest and
// PregnancyTest, which share the type optional string. An empty code still makes the field
// present, and the check refuses it as an unknown value.
DayEntry With(std::optional<std::string> DayEntry::*field, std::string code) {
  DayEntry entry;
  entry.*field = std::move(code);
  return entry;
}

// Adds one raw line to the fields this version doesn't interpret. The check compares such lines
// with the kept ones and refuses a difference.
DayEntry WithLaterField(std::string line) {
  DayEntry entry;
  entry.LaterFields.push_back(std::move(line));
  return entry;
}

// The number in the message counts characters: the text of 2001 letters "č" is 4002 bytes long and
// is still reported as 2001.
const std::string kNoteTooLong = "Opomba je predolga (znakov: 2001, dovoljenih največ 2000).";

// An empty kept entry means that each value is judged as new. The control byte case has 54
// characters; the message shows the first 40, the line break and the escape byte each as "?", then
// an ellipsis. In the kept cases only the unchanged value is exempt: a note cut from 2002 to 2001
// characters is a new value and is refused, while a kept temperature of 44,00 °C may gain a time.
// The names become parts of test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckDayEntryTest,
    ::testing::Values(
        CheckCase{"every_field", EveryField(), {}, ""}, CheckCase{"empty", {}, {}, ""},
        CheckCase{"unknown_strength",
                  WithBleeding("torrential"),
                  {},
                  "Vrednost »torrential« ni znana za »Krvavitev«."},
        CheckCase{"unknown_symptom",
                  WithSymptoms({"cramps", "hiccups"}),
                  {},
                  "Vrednost »hiccups« ni znana za »Simptomi«."},
        CheckCase{"unknown_mood",
                  WithMoods({"bliss"}),
                  {},
                  "Vrednost »bliss« ni znana za »Razpoloženje«."},
        CheckCase{"unknown_mucus",
                  With(&DayEntry::Mucus, "wet"),
                  {},
                  "Vrednost »wet« ni znana za »Cervikalna sluz«."},
        CheckCase{"unknown_lh_result",
                  With(&DayEntry::LhTest, "Positive"),
                  {},
                  "Vrednost »Positive« ni znana za »Test LH (ovulacijski test)«."},
        CheckCase{"unknown_pregnancy_result",
                  With(&DayEntry::PregnancyTest, ""),
                  {},
                  "Vrednost »« ni znana za »Test nosečnosti«."},
        CheckCase{"code_with_control_bytes_shown_safely",
                  WithBleeding("a\nb\x1b" + Repeated("x", 50)),
                  {},
                  "Vrednost »a?b?" + Repeated("x", 36) + "…« ni znana za »Krvavitev«."},
        CheckCase{"lowest_temperature", WithTemperature(3400, 0), {}, ""},
        CheckCase{"highest_temperature", WithTemperature(4300, 1439), {}, ""},
        CheckCase{"too_low",
                  WithTemperature(3399),
                  {},
                  "Temperatura 33,99 °C je zunaj obsega od 34,00 do 43,00 °C."},
        CheckCase{"too_high",
                  WithTemperature(4301),
                  {},
                  "Temperatura 43,01 °C je zunaj obsega od 34,00 do 43,00 °C."},
        CheckCase{"fahrenheit_by_mistake",
                  WithTemperature(9905),
                  {},
                  "Temperatura 99,05 °C je zunaj obsega od 34,00 do 43,00 °C."},
        CheckCase{"below_zero",
                  WithTemperature(-5),
                  {},
                  "Temperatura -0,05 °C je zunaj obsega od 34,00 do 43,00 °C."},
        CheckCase{"time_past_midnight",
                  WithTemperature(3650, 1440),
                  {},
                  "Bazalna telesna temperatura: čas merjenja mora biti med 0.00 in 23.59."},
        CheckCase{"time_negative",
                  WithTemperature(3650, -1),
                  {},
                  "Bazalna telesna temperatura: čas merjenja mora biti med 0.00 in 23.59."},
        CheckCase{"note_of_2000_two_byte_characters", WithNote(Repeated("č", 2000)), {}, ""},
        CheckCase{"note_of_2000_four_byte_characters", WithNote(Repeated("🩸", 2000)), {}, ""},
        CheckCase{"note_of_2001_characters", WithNote(Repeated("č", 2001)), {}, kNoteTooLong},
        CheckCase{"note_not_utf8", WithNote("caf\xE9"), {}, "Opomba ni veljavno besedilo (UTF-8)."},
        // What the file brought stays as it is while another field changes.
        CheckCase{"kept_unknown_strength_excluded_now", WithBleeding("torrential", true),
                  WithBleeding("torrential"), ""},
        CheckCase{"kept_temperature_out_of_range_timed_now", WithTemperature(4400, 420),
                  WithTemperature(4400), ""},
        CheckCase{"kept_long_note", WithNote(Repeated("č", 2001)), WithNote(Repeated("č", 2001)),
                  ""},
        CheckCase{"kept_unknown_symptom_and_a_known_one_added", WithSymptoms({"hiccups", "acne"}),
                  WithSymptoms({"hiccups"}), ""},
        CheckCase{"kept_note_changed_too_long", WithNote(Repeated("č", 2001)),
                  WithNote(Repeated("č", 2002)), kNoteTooLong},
        CheckCase{"later_field_added",
                  WithLaterField("weight 61.5"),
                  {},
                  "Podatkov, ki jih je zapisala novejša različica programa, ni mogoče "
                  "spreminjati."},
        CheckCase{"later_field_kept", WithLaterField("weight 61.5"), WithLaterField("weight 61.5"),
                  ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Set either stores the whole entry or leaves the journal alone. The refusals are tried on a day
// that has an entry and on one that has none, because a refused Set must neither damage the first
// nor create the second.
TEST(DayJournalTest, SetStoresRemovesAndRefusesWithNothingChanged) {
  DayJournal journal;
  ASSERT_TRUE(journal.Set(45000, EveryField()).ok());
  ASSERT_NE(journal.Find(45000), nullptr);
  EXPECT_EQ(*journal.Find(45000), EveryField());

  // Starts from the stored entry and spoils a single field, so that a Set which wrote field by
  // field before checking would leave a visible trace.
  DayEntry unknown = EveryField();
  unknown.Mucus = "wet";
  const DayJournal before = journal;
  EXPECT_FALSE(journal.Set(45000, unknown).ok());
  EXPECT_FALSE(journal.Set(45001, WithTemperature(2000)).ok());
  EXPECT_EQ(journal, before);

  // An entry without any field removes its day from the map. If an empty day stayed behind, the
  // journal would no longer count as empty.
  ASSERT_TRUE(journal.Set(45000, DayEntry{}).ok());
  EXPECT_TRUE(journal.Days.empty());
  EXPECT_TRUE(journal.IsEmpty());
}

TEST(DayJournalTest, JournalOfANewerVersionIsReadOnly) {
  DayJournal journal;
  // The text of the newer journal alone makes the journal non-empty although Days holds nothing.
  // Code that asks IsEmpty therefore still sees that there is something to keep.
  journal.NewerVersionText = "Quindra-dnevnik 2.0\r\n";
  EXPECT_FALSE(journal.IsEmpty());
  // The entry is a valid one, so the refusal can come only from the newer text.
  const Status status = journal.Set(45000, WithBleeding("light"));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.reason(),
            "Dnevnik je zapisala novejša različica programa; ta ga lahko samo prikaže, ne pa "
            "spreminja.");
  EXPECT_TRUE(journal.Days.empty());
}

// Gives the document a plain way to write a day, which keeps the test independent of any date
// format.
std::string NumberText(DayCount32 day) { return std::to_string(day); }

// Recording bleeding makes no first day, a positive LH test no ovulation: the marks are hers.
TEST(DayJournalTest, TheJournalNeverSetsAMark) {
  CalendarDocument document(45100, NumberText);
  const CycleRecord record{{45000}, {}, {{45010, kDischargeMark}}};
  // The statistics and the revision are taken after loading, because they are the state that the
  // journal entry must leave unchanged.
  document.LoadContent(CalendarContent{record, std::nullopt});
  const CycleStats stats = document.Stats();
  const auto revision = document.ReportsRevision();

  // The entry holds the two values most easily mistaken for marks. Day 45028 lies 28 days after
  // the only first day, so a first day made from the bleeding would also create a first interval.
  DayEntry entry = WithBleeding("heavy");
  entry.LhTest = "positive";
  ASSERT_TRUE(document.SetDayEntry(45028, entry).ok());
  EXPECT_EQ(*document.Journal().Find(45028), entry);
  EXPECT_EQ(document.Record().FirstDays, record.FirstDays);
  EXPECT_EQ(document.Record().OtherMarks, record.OtherMarks);
  EXPECT_EQ(document.Stats().AverageCycle, stats.AverageCycle);
  // An unchanged revision shows that a journal entry doesn't count as a change to the reports.
  EXPECT_EQ(document.ReportsRevision(), revision);

  // Clearing the document takes the journal with it, not just the marks.
  document.Clear();
  EXPECT_TRUE(document.Journal().IsEmpty());
}

// Loading accepts "torrential" although the list doesn't have it, whereas SetDayEntry checks.
// "gushing" is refused because it is neither on the list nor the value that the day holds, and the
// loaded entry survives the refusal.
TEST(DayJournalTest, OpeningAFileTakesItsJournalAndARefusalChangesNothing) {
  CalendarDocument document(45100, NumberText);
  CalendarContent content;
  content.Journal.Days[45000] = WithBleeding("torrential");
  document.LoadContent(content);
  EXPECT_EQ(document.Journal(), content.Journal);

  EXPECT_FALSE(document.SetDayEntry(45000, WithBleeding("gushing")).ok());
  EXPECT_EQ(document.Journal(), content.Journal);
}

// The file stores the codes as words of one line: lower-case ASCII, digits and hyphens.
TEST(JournalValuesTest, CodesAreDistinctFileWordsAndEveryValueHasItsOwnWord) {
  // Each list is checked on its own, as the two sets are made anew for every list. The same code
  // may therefore appear in two lists, but not twice in one.
  const std::span<const JournalValue> lists[] = {kBleedingStrengths, kSymptoms, kMoods, kMucusKinds,
                                                 kTestResults};
  for (const auto& list : lists) {
    std::set<std::string_view> codes;
    std::set<std::string_view> words;
    for (const JournalValue& value : list) {
      // The second member of the result is false when the set already had the text, which is how a
      // duplicate is found.
      EXPECT_TRUE(codes.insert(value.Code).second) << value.Code;
      EXPECT_TRUE(words.insert(value.Word).second) << value.Word;
      EXPECT_EQ(value.Code.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"),
                std::string_view::npos)
          << value.Code;
      // Looking the code up must lead back to the word of the same row. A code that isn't in the
      // list gives an empty word instead of an error.
      EXPECT_EQ(JournalWord(list, value.Code), value.Word);
    }
  }
  EXPECT_EQ(JournalWord(kTestResults, "maybe"), "");
}

// No value means malformed text, which differs from the count 0 of an empty text. The text with a
// zero byte is built with its length, since a plain literal would end at that byte and count 1.
TEST(Utf8CodePointCountTest, CountsWellFormedTextOnly) {
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {"", 0},
      {"abc", 3},
      {"čšž", 3},
      {"€", 1},
      {"🩸x", 2},
      {std::string("a\0b", 3), 3},
      {"\xC0\x80", std::nullopt},          // overlong NUL
      {"\xE0\x80\xAF", std::nullopt},      // overlong slash
      {"\xED\xA0\x80", std::nullopt},      // a surrogate
      {"\xF4\x90\x80\x80", std::nullopt},  // above U+10FFFF
      {"\xC4", std::nullopt},              // cut short
      {"\x80", std::nullopt},              // a continuation alone
      {"\xFF", std::nullopt},
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(Utf8CodePointCount(text), count) << text;
}

}  // namespace
}  // namespace quindra
