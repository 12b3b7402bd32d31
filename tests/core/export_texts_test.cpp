/*
 * Builds small calendars from day offsets and compares their iCalendar text, CSV text and cycle
 * summary with values worked out by hand. Recomputed makes the record and runs RecomputeCycleStats
 * on it before an exporter reads it. The iCalendar text is then split into lines, from which
 * either whole unfolded events or just the UIDs are taken. Most expected dates count from the same
 * start, 1 March 2026. The last test gives a long calendar to the streaming writers and compares
 * the joined pieces with the whole text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv_export.h"
#include "core/cycle_stats.h"
#include "core/cycle_summary.h"
#include "core/icalendar_export.h"
#include "core/iso_date.h"

namespace quindra {
namespace {

// 1 March 2026 and the worked example's first days: intervals 28, 29 and 28.
const DayNumber kFirst = static_cast<DayNumber>(FromCivilDate(2026, 3, 1));

// The offsets are stored in the order given, unsorted, since one CSV test depends on that order.
// The recomputation works on the record itself, so the returned record includes what it fills in
// there; the statistics are dropped.
CycleRecord Recomputed(std::vector<int> offsets, std::vector<OtherMark> others = {}) {
  CycleRecord record;
  for (int offset : offsets) record.FirstDays.push_back(static_cast<DayNumber>(kFirst + offset));
  record.OtherMarks = std::move(others);
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return record;
}

// Takes the record by value, so the recomputation works on a copy and the caller's record stays as
// it was.
CycleStats StatsOf(CycleRecord record) {
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return stats;
}

// The time stamp is fixed, so two exports of one record can be compared as whole texts. The last
// member, the description of the first prediction, stays empty unless a test sets it.
IcalendarOptions Options(std::string name = "moj koledar", bool discreet = false) {
  return {std::move(name), "20260314T080000Z", discreet, {}};
}

// Text after the last CR LF isn't returned but fails the check at the end. For "a\r\nb" the start
// stops at 3 while the size is 4. An empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
  return lines;
}

// The unfolded content lines of the events, one string per event.
std::vector<std::string> Events(const std::string& ics) {
  std::vector<std::string> events;
  std::string unfolded;
  for (const std::string& line : Lines(ics)) {
    if (!line.empty() && line[0] == ' ') {
      // Lines were joined with a plain line feed, so removing one character and the leading space
      // restores the text exactly as it was before folding.
      unfolded.pop_back();  // the line break before a continuation
      unfolded += line.substr(1) + "\n";
    } else {
      unfolded += line + "\n";
    }
  }
  // Each piece runs from BEGIN:VEVENT up to, but not including, END:VEVENT, so a nested alarm
  // stays with its event. The next search starts at that end. If the end is missing, the piece
  // takes the rest of the text and the loop stops.
  for (std::size_t at = 0; (at = unfolded.find("BEGIN:VEVENT\n", at)) != std::string::npos;) {
    const std::size_t end = unfolded.find("END:VEVENT\n", at);
    events.push_back(unfolded.substr(at, end - at));
    at = end;
  }
  return events;
}

// Parts looked for in an event must use a plain line feed, because Events has replaced the line
// ends. Parts looked for in the raw export need CR LF.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The events come in a fixed order which the indices rely on: 0 to 3 are the first days, 4 is the
// ovulation mark, 5 to 7 are the first prediction and 8 to 10 the second.
TEST(IcalendarTextTest, WorkedExampleGivesMarksAndPredictionsWithOneReminderEach) {
  const std::string ics = IcalendarText(
      Recomputed({0, 28, 57, 85}, {{static_cast<DayNumber>(kFirst + 14), 'o'}}), Options());
  const std::vector<std::string> events = Events(ics);
  // Four first days, one other mark, and two predictions of three events each.
  ASSERT_EQ(events.size(), 4u + 1u + 2u * 3u);
  // DTEND is the first day after the event, so a one-day event on 1 March ends on 2 March.
  EXPECT_TRUE(Has(events[0], "DTSTART;VALUE=DATE:20260301\nDTEND;VALUE=DATE:20260302\n"));
  EXPECT_TRUE(Has(events[0], "SUMMARY:Prvi dan menstruacije\n"));
  EXPECT_TRUE(Has(events[4], "DTSTART;VALUE=DATE:20260315\n"));
  EXPECT_TRUE(Has(events[4], "SUMMARY:Ovulacija\n"));
  // Last first day 25 May 2026; predictions 28 and 57 days later.
  EXPECT_TRUE(Has(events[5], "DTSTART;VALUE=DATE:20260622\n"));
  EXPECT_TRUE(Has(events[5], "SUMMARY:Pričakovani prvi dan menstruacije\n"));
  EXPECT_TRUE(Has(events[5], "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:Jutri je pričakovani "));
  EXPECT_TRUE(Has(events[6], "SUMMARY:Pričakovana ovulacija\n"));
  // An all-day event starts at midnight, and 15 hours earlier is 9.00 on the day before. This is
  // why the reminder's text speaks of tomorrow.
  EXPECT_TRUE(Has(events[5], "TRIGGER;RELATED=START:-PT15H\n"));
  // The expected ovulation is 11 June. The fertile days run from 6 to 13 June, as the end on 14
  // June is exclusive: five days before the ovulation to two days after it.
  EXPECT_TRUE(Has(events[6], "DTSTART;VALUE=DATE:20260611\nDTEND;VALUE=DATE:20260612\n"));
  EXPECT_TRUE(Has(events[7], "DTSTART;VALUE=DATE:20260606\nDTEND;VALUE=DATE:20260614\n"));
  EXPECT_TRUE(Has(events[7], "SUMMARY:Pričakovani plodni dnevi\n"));
  EXPECT_TRUE(Has(events[8], "DTSTART;VALUE=DATE:20260721\n"));
  // Ten other events mustn't be counted along: with two predictions exactly two alarms are
  // expected, so the ovulation and the fertile days bring none of their own.
  int alarms = 0;
  for (const std::string& event : events) {
    alarms += Has(event, "BEGIN:VALARM") ? 1 : 0;
    EXPECT_TRUE(Has(event, "DTSTAMP:20260314T080000Z\n"));
    EXPECT_TRUE(Has(event, "\nCLASS:PRIVATE\n"));
  }
  EXPECT_EQ(alarms, 2);
  EXPECT_TRUE(Has(ics, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
  EXPECT_TRUE(Has(ics, "END:VCALENDAR\r\n"));
  EXPECT_TRUE(Has(ics, "X-WR-CALNAME:moj koledar\r\n"));
}

// Reads the lines without unfolding them. That is enough, because "UID:", 16 digits and the domain
// make 31 octets, well below the length at which a line is folded.
std::vector<std::string> Uids(const std::string& ics) {
  std::vector<std::string> uids;
  for (const std::string& line : Lines(ics)) {
    if (line.rfind("UID:", 0) == 0) uids.push_back(line.substr(4));
  }
  return uids;
}

TEST(IcalendarTextTest, UidsStayForTheSameMarkOrSlotAndDifferBetweenCalendars) {
  // The second calendar has one more first day, at index 2. The mark "x" therefore moves from
  // index 2 to 3 and the three prediction events from 3 to 4, which explains the shifted
  // comparisons below.
  const auto before = Uids(IcalendarText(Recomputed({0, 28}, {{kFirst, 'x'}}), Options()));
  const auto after = Uids(IcalendarText(Recomputed({0, 28, 58}, {{kFirst, 'x'}}), Options()));
  ASSERT_EQ(before.size(), 2u + 1u + 3u);
  ASSERT_EQ(after.size(), 3u + 1u + 3u);
  // The marks keep theirs; the one prediction slot keeps its UIDs although its day moved.
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(after[3], before[2]);
  EXPECT_EQ(std::vector(after.begin() + 4, after.end()),
            std::vector(before.begin() + 3, before.end()));
  for (const std::string& uid : after) EXPECT_TRUE(uid.ends_with("@quindra.si")) << uid;
  // Sorting brings equal UIDs together, since unique compares only neighbours. It returns the end
  // of the range when it found nothing to drop.
  std::vector<std::string> sorted = after;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

std::string Lowercase(std::string text) {
  // The cast is needed because tolower is undefined for negative values, which the bytes of "č"
  // are where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A calendar saved under another name or renamed keeps every UID, so a new import updates
// its events; a calendar that begins on another day shares none with it.
TEST(IcalendarTextTest, UidsFollowTheCalendarNotItsFileName) {
  const CycleRecord record = Recomputed({0, 28, 57}, {{static_cast<DayNumber>(kFirst + 14), 'o'}});
  // The name and the discreet form are changed in turn on one record, so a UID that depended on
  // either would differ from these.
  const auto uids = Uids(IcalendarText(record, Options("moj koledar")));
  EXPECT_EQ(Uids(IcalendarText(record, Options("kopija"))), uids);
  EXPECT_EQ(Uids(IcalendarText(record, Options(""))), uids);
  EXPECT_EQ(Uids(IcalendarText(record, Options("kopija", true))), uids);

  // Only the earliest first day moves, by one day; the days 28 and 57 and the ovulation mark stay.
  // Even these unchanged marks must get other UIDs, so the calendar's beginning has to enter each
  // of them.
  const CycleRecord another = Recomputed({1, 28, 57}, {{static_cast<DayNumber>(kFirst + 14), 'o'}});
  const auto others = Uids(IcalendarText(another, Options("moj koledar")));
  ASSERT_EQ(others.size(), uids.size());
  for (const std::string& uid : others)
    EXPECT_EQ(std::find(uids.begin(), uids.end(), uid), uids.end()) << uid;
  // The UIDs say nothing of the marks: only hexadecimal digits before the domain.
  for (const std::string& uid : uids)
    EXPECT_EQ(uid.find_first_not_of("0123456789abcdef"), 16u) << uid;
}

// For a phone calendar that others see: one neutral title, a neutral reminder, no name, and
// nothing of the mark vocabulary anywhere, UIDs included.
TEST(IcalendarTextTest, DiscreetCalendarHoldsNoWordOfTheMarks) {
  const CycleRecord record =
      Recomputed({0, 28, 57, 85}, {{static_cast<DayNumber>(kFirst + 14), 'o'},
                                   {static_cast<DayNumber>(kFirst + 15), 'i'},
                                   {static_cast<DayNumber>(kFirst + 16), 'x'},
                                   {static_cast<DayNumber>(kFirst + 17), '\xE8'}});
  // The calendar's name is itself one of the words searched for, so a name that leaked anywhere
  // into the text would be found.
  const std::string ics = IcalendarText(record, Options("menstruacija", true));
  const std::string lower = Lowercase(ics);
  // The words are mostly stems, to catch their inflected forms as well. "calname" stands for the
  // header line that would carry the name.
  for (const char* word : {"menstru", "ovulac", "plodn", "izcedek", "drugo", "oznaka", "prvi dan",
                           "cikl", "napoved", "pričakovan", "perioda", "calname"})
    EXPECT_EQ(lower.find(word), std::string::npos) << word;
  const auto events = Events(ics);
  // The discreet form hides words, not events: four first days, four other marks and two
  // predictions of three events are still there. The first prediction is thus at index 8.
  ASSERT_EQ(events.size(), 4u + 4u + 2u * 3u);
  for (const std::string& event : events) {
    EXPECT_TRUE(Has(event, "\nSUMMARY:Opomnik\n")) << event;
    EXPECT_TRUE(Has(event, "\nCLASS:PRIVATE\n")) << event;
  }
  EXPECT_TRUE(Has(events[8], "DESCRIPTION:Opomnik za jutri.\n"));
}

// The first predicted first day states its 80 % window; the discreet form says nothing of it.
TEST(IcalendarTextTest, FirstPredictionDescribesItsWindowExceptDiscreetly) {
  const CycleRecord record = Recomputed({0, 28, 57, 85}, {});
  IcalendarOptions options = Options();
  // The dates in this sentence needn't fit the calendar. The exporter is given the description
  // ready-made, and the test looks for the same text in the event.
  options.FirstPredictionDescription = "Z 80-odstotno verjetnostjo med 1. 1. in 5. 1. 2026.";
  const auto events = Events(IcalendarText(record, options));
  std::size_t described = 0;
  for (const std::string& event : events) {
    if (!Has(event, "\nDESCRIPTION:Z 80-odstotno verjetnostjo med 1. 1. in 5. 1. 2026.\n"))
      continue;
    ++described;
    // The last first day is at offset 85 and the prediction comes 28 days later, so the
    // description belongs to the event at offset 113. The count after the loop shows that no other
    // event has it.
    EXPECT_TRUE(Has(event, "DTSTART;VALUE=DATE:" + IsoBasicDate(kFirst + 113) + "\n")) << event;
    EXPECT_TRUE(Has(event, "BEGIN:VALARM")) << event;
  }
  EXPECT_EQ(described, 1u);
  // The description stays set and only the discreet flag changes, so its absence is due to that
  // flag.
  options.Discreet = true;
  EXPECT_EQ(IcalendarText(record, options).find("80-odstotno"), std::string::npos);
}

TEST(IcalendarTextTest, UnusualRecordsGiveValidCalendars) {
  struct Case {
    const char* name;
    CycleRecord record;
    std::size_t events;
    std::vector<std::string> parts;
  };
  // Two first days 50 days apart give two marks and one prediction of three events. The last
  // interval began on 20 April, and 50 days later is 9 June. Among the odd kinds, a semicolon has
  // to be escaped and a control byte becomes the replacement character. The two equal "x" marks
  // stay two events, whose UIDs must differ.
  const std::vector<Case> cases = {
      {"no marks", Recomputed({}), 0, {}},
      {"one first day", Recomputed({0}), 1, {"SUMMARY:Prvi dan menstruacije"}},
      // An interval of 50 days is out of range; the grid still shows its prediction.
      {"out-of-range interval", Recomputed({0, 50}), 2 + 3, {"DTSTART;VALUE=DATE:20260609"}},
      {"odd kinds",
       Recomputed(
           {}, {{kFirst, '\xE8'}, {kFirst, ';'}, {kFirst, '\x01'}, {kFirst, 'x'}, {kFirst, 'x'}}),
       5,
       {"SUMMARY:Oznaka č\n", "SUMMARY:Oznaka \\;\n", "SUMMARY:Oznaka \xEF\xBF\xBD\n",
        "SUMMARY:Drugo\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string ics = IcalendarText(c.record, Options());
    const auto events = Events(ics);
    EXPECT_EQ(events.size(), c.events);
    std::string all;
    for (const std::string& event : events) all += event;
    for (const std::string& part : c.parts) EXPECT_TRUE(Has(all, part)) << part;
    auto uids = Uids(ics);
    std::sort(uids.begin(), uids.end());
    EXPECT_EQ(std::unique(uids.begin(), uids.end()), uids.end());
  }
}

TEST(IcalendarTextTest, FoldsLongLinesWithoutSplittingCharacters) {
  std::string line = "SUMMARY:";
  // The line has 8 + 120 = 128 octets and has to be folded. Its first part can hold 33 of these
  // letters, 74 octets in all; the 34th would end at octet 76, so a cut at exactly 75 would split
  // it.
  for (int i = 0; i < 60; ++i) line += "č";  // two octets each
  const std::string folded = FoldIcalendarLine(line);
  std::string unfolded;
  for (const std::string& part : Lines(folded)) {
    EXPECT_LE(part.size(), 75u);
    // Only the first part begins without a space. The space counts towards the 75 octets of a
    // continuation but isn't part of the text.
    const bool continuation = !unfolded.empty();
    if (continuation) {
      EXPECT_EQ(part[0], ' ');
    }
    const std::string body = continuation ? part.substr(1) : part;
    ASSERT_FALSE(body.empty());
    // In UTF-8 the bytes inside a character have the top bits 10. A part that began with one would
    // have been cut in the middle of a character.
    EXPECT_NE(static_cast<unsigned char>(body[0]) & 0xC0, 0x80) << "split character";
    unfolded += body;
  }
  EXPECT_EQ(unfolded, line);
  // A line of exactly 75 octets is still allowed whole and only gains its line end.
  EXPECT_EQ(FoldIcalendarLine(std::string(75, 'a')), std::string(75, 'a') + "\r\n");
}

TEST(IcalendarTextTest, EscapesTextValues) {
  // The original backslash is doubled, while those put before the comma, the semicolon and the "n"
  // stay single. Escaping the backslash after the others would double these too.
  EXPECT_EQ(EscapeIcalendarText("a\\b,c;d\ne"), "a\\\\b\\,c\\;d\\ne");
}

// A cycle's length stands on the first day that begins it, as on the sheet and the chart.
TEST(CsvTextTest, RowsInDateOrderWithMarksInWordsAndCycleLengths) {
  // The other marks are given out of date order, so the rows come out right only if the exporter
  // sorts them. On a shared day the first day precedes the other mark.
  CycleRecord record = Recomputed({0, 28, 57}, {{static_cast<DayNumber>(kFirst + 28), 'i'},
                                                {static_cast<DayNumber>(kFirst + 3), ','},
                                                {kFirst, '\xE8'}});
  // The byte order mark is a literal of its own because the "D" of "Datum" is a hexadecimal digit
  // and would otherwise be read as part of the last escape. The last cycle has no end yet, so its
  // row says that it still lasts.
  EXPECT_EQ(CsvText(record),
            "\xEF\xBB\xBF"
            "Datum,Oznaka,Opis,Dolžina ciklusa (dni)\r\n"
            "2026-03-01,M,prvi dan menstruacije,28\r\n"
            "2026-03-01,č,oznaka č,\r\n"
            "2026-03-04,\",\",\"oznaka ,\",\r\n"
            "2026-03-29,M,prvi dan menstruacije,29\r\n"
            "2026-03-29,i,izcedek,\r\n"
            "2026-04-27,M,prvi dan menstruacije,še traja\r\n");
}

TEST(CsvTextTest, LengthsFollowStoredOrderAndAnEmptyRecordHasOnlyTheHeader) {
  // The rows are sorted by date, but the lengths come from the stored order: from offset 28 to 0
  // is -28, which stands on 29 March. The day stored last, 1 March, has the cycle that still
  // lasts.
  EXPECT_EQ(CsvText(Recomputed({28, 0})),
            "\xEF\xBB\xBF"
            "Datum,Oznaka,Opis,Dolžina ciklusa (dni)\r\n"
            "2026-03-01,M,prvi dan menstruacije,še traja\r\n"
            "2026-03-29,M,prvi dan menstruacije,-28\r\n");
  EXPECT_EQ(CsvText(Recomputed({0}, {{kFirst, 'o'}})),
            "\xEF\xBB\xBF"
            "Datum,Oznaka,Opis,Dolžina ciklusa (dni)\r\n"
            "2026-03-01,M,prvi dan menstruacije,še traja\r\n"
            "2026-03-01,o,ovulacija,\r\n");
  EXPECT_EQ(CsvText(Recomputed({})),
            "\xEF\xBB\xBF"
            "Datum,Oznaka,Opis,Dolžina ciklusa (dni)\r\n");
}

TEST(CsvFieldTest, QuotesOnlyWhereNeeded) {
  EXPECT_EQ(CsvField("M"), "M");
  // An inner quote is doubled and the whole field quoted. A line break stays as it is inside the
  // quotes.
  EXPECT_EQ(CsvField("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(CsvField("a\nb"), "\"a\nb\"");
}

TEST(CycleSummaryTest, CountsAndMedianFollowTheIntervals) {
  struct Case {
    const char* name;
    std::vector<int> days;
    std::size_t count;
    std::optional<int> shortest, longest;
    std::optional<double> median;
    std::string average, deviation;
  };
  // The deviation divides by the number of cycles: for 28, 29 and 28 it is the root of 0.667 / 3,
  // or 0.47. The interval of 50 days counts in the summary too: 28, 50 and 27 average 35.0 and
  // deviate by the root of 338 / 3, or 10.61. Without a cycle the numbers have no value and the
  // texts are empty.
  const std::vector<Case> cases = {
      {"none", {}, 0, {}, {}, {}, "", ""},
      {"one day", {0}, 0, {}, {}, {}, "", ""},
      {"worked example", {0, 28, 57, 85}, 3, 28, 29, 28.0, "28.3", "0.47"},
      {"even count", {0, 28, 57, 85, 114}, 4, 28, 29, 28.5, "28.5", "0.50"},
      {"out of range", {0, 28, 78, 105}, 3, 27, 50, 28.0, "35.0", "10.61"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CycleRecord record = Recomputed(c.days);
    const CycleSummary summary = SummarizeCycles(record, StatsOf(record));
    EXPECT_EQ(summary.CycleCount(), c.count);
    EXPECT_EQ(summary.Shortest, c.shortest);
    EXPECT_EQ(summary.Longest, c.longest);
    EXPECT_EQ(summary.Median, c.median);
    EXPECT_EQ(summary.AverageText, c.average);
    EXPECT_EQ(summary.DeviationText, c.deviation);
  }
  const CycleRecord record = Recomputed({0, 28, 57});
  // A span runs from one first day to the next, so three first days give two spans. The last first
  // day only ends a cycle here.
  EXPECT_EQ(SummarizeCycles(record, StatsOf(record)).Cycles,
            (std::vector<CycleSpan>{
                {kFirst, static_cast<DayNumber>(kFirst + 28), 28},
                {static_cast<DayNumber>(kFirst + 28), static_cast<DayNumber>(kFirst + 57), 29}}));
}

// The exports hand their text over a line or an event at a time, so a large calendar's export
// never lives whole in memory; the pieces make exactly the whole text.
TEST(ExportStreamingTest, TextComesInLineSizedPieces) {
  std::vector<int> offsets;
  std::vector<OtherMark> others;
  for (int i = 0; i < 600; ++i) {  // up to 2072, below the last day a DayNumber holds
    offsets.push_back(i * 28);
    others.push_back({static_cast<DayNumber>(kFirst + i * 28 + 14), 'o'});
    others.push_back({static_cast<DayNumber>(kFirst + i * 28 + 14), 'o'});  // a repeat
  }
  const CycleRecord record = Recomputed(offsets, others);
  std::string streamed;
  std::size_t largest = 0;
  // The sink keeps the size of the largest piece as well as the text. Comparing the text alone
  // wouldn't notice an exporter that built everything first and handed it over at once.
  const TextSink sink = [&](std::string_view piece) {
    largest = std::max(largest, piece.size());
    streamed += piece;
  };

  WriteCsv(record, sink);
  EXPECT_EQ(streamed, CsvText(record));
  EXPECT_LT(largest, 100u);

  // Both variables are captured by reference and still hold the CSV results, so they must be reset
  // before the second export.
  streamed.clear();
  largest = 0;
  WriteIcalendar(record, Options(), sink);
  EXPECT_EQ(streamed, IcalendarText(record, Options()));
  // A folded line has at most 75 octets and its CR LF, 77 together. The limit of 100 leaves some
  // room but is far too small for a whole calendar.
  EXPECT_LT(largest, 100u);
  // Every repeated mark still has a UID of its own.
  std::vector<std::string> uids = Uids(streamed);
  std::sort(uids.begin(), uids.end());
  EXPECT_EQ(std::adjacent_find(uids.begin(), uids.end()), uids.end());
}

}  // namespace
}  // namespace quindra
