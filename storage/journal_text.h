#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/day_journal.h"

namespace quindra {

// The day journal as the calendar file keeps it, after the marks and a Ctrl-Z: a heading line
// that names it and its version, then one line per day and field, UTF-8, each ended by CR LF:
//   Quindra-dnevnik 1.0
//   2025-03-12 bleeding medium excluded
//   2025-03-12 temperature 36.55 06:30
//   2025-03-12 note Zjutraj\nslabo.
// docs/file-formats.md describes it in full.
inline constexpr std::string_view kJournalName = "Quindra-dnevnik";
inline constexpr int kJournalMajorVersion = 1;
inline constexpr int kJournalMinorVersion = 0;

// The words of a journal line: each field's name, and the exclusion a value may carry.
namespace journal_field {
inline constexpr std::string_view kBleeding = "bleeding";
inline constexpr std::string_view kSymptom = "symptom";
inline constexpr std::string_view kMood = "mood";
inline constexpr std::string_view kTemperature = "temperature";
inline constexpr std::string_view kMucus = "mucus";
inline constexpr std::string_view kLhTest = "lh-test";
inline constexpr std::string_view kPregnancyTest = "pregnancy-test";
inline constexpr std::string_view kNote = "note";
inline constexpr std::string_view kExcluded = "excluded";
}  // namespace journal_field

// The lines of a journal that could not be read, which a save would drop.
struct JournalDamage {
  int FirstLine = 0;      // the first such line in the file, counted from 1
  std::string FirstText;  // that line, without its end
  std::string FirstWhy;   // what is wrong with it, in Slovenian
  int LineCount = 0;      // how many lines could not be read
};

struct JournalParseResult {
  DayJournal Journal;  // every line that could be read
  std::optional<JournalDamage> Damage;
  // Bytes after a Ctrl-Z inside the journal, which ends it as it ends the marks.
  bool IgnoredContent = false;
};

// A calendar's text cut where its journal begins.
struct CalendarSections {
  std::string_view Marks;    // the marks' lines, with the Ctrl-Z that ends them
  std::string_view Journal;  // from the heading line on; empty when the file has no journal
  int JournalLine = 0;       // the heading's line in the file
};

// Cuts the text after its first Ctrl-Z when the bytes there begin with the journal's name;
// otherwise Marks is the whole text and whatever follows a Ctrl-Z stays content a save drops.
CalendarSections SplitAtJournal(std::string_view text);

// Reads a journal from its heading line on; `first_line` is the heading's line in the file. A
// journal of a newer major version is kept whole as read (DayJournal::NewerVersionText).
JournalParseResult ParseJournal(std::string_view text, int first_line);

// Gives the journal's text, heading first, piece by piece; nothing for an empty journal.
void WriteJournal(const DayJournal& journal, const std::function<void(std::string_view)>& put);
std::string JournalText(const DayJournal& journal);

}  // namespace quindra
