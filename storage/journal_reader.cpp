// The journal as a reader takes it; journal_writer.cpp writes it.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "storage/journal_text.h"

namespace quindra {

namespace {

namespace field = journal_field;

constexpr char kEndOfData = '\x1a';
// Neither a blank nor a backslash is among them, so a code is one word of its line and needs no
// escape.
constexpr std::string_view kCodeBytes = "abcdefghijklmnopqrstuvwxyz0123456789-";
constexpr std::size_t kDateLength = 10;  // 2025-03-12

// What is wrong with a line, for the user; empty when nothing is.
using Why = std::string_view;
constexpr Why kFine;
constexpr Why kNotUtf8 = "vrstica ni besedilo UTF-8";
constexpr Why kControlByte = "vrstica vsebuje znak CR ali NUL";
constexpr Why kBadDate = "datum ni veljaven (LLLL-MM-DD)";
constexpr Why kDateOutOfRange = "datum je zunaj obsega koledarja";
constexpr Why kBadFieldName = "ime polja ni veljavno";
constexpr Why kBadValue = "vrednost ni veljavna";
constexpr Why kRepeated = "polje je za ta dan že zapisano";
constexpr Why kBadEscape = "opomba vsebuje neveljavno zaporedje z znakom \\";
constexpr Why kBadHeading = "različica dnevnika ni veljavna";

bool IsCode(std::string_view text) {
  return !text.empty() && text.find_first_not_of(kCodeBytes) == std::string_view::npos;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The number of a run of digits, when it is one and fits.
std::optional<int> Number(std::string_view digits) {
  int value = 0;
  // Checked first because from_chars would take a leading minus. A run of digits too long for an
  // int is reported by from_chars and gives no number, rather than a wrapped one.
  if (!IsDigits(digits)) return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The text split at every blank; two blanks in a row give an empty word.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t blank = text.find(' '); blank != std::string_view::npos;
       blank = text.find(' ')) {
    words.push_back(text.substr(0, blank));
    text.remove_prefix(blank + 1);
  }
  // The part after the last blank is added even when it is empty, so there is at least one word
  // and callers may use the first without a check. The words are views into the text and must not
  // outlive it.
  words.push_back(text);
  return words;
}

struct DateRead {
  Why Fault;
  DayNumber Day = 0;
};

DateRead ReadDate(std::string_view text) {
  // The length and the dashes are settled before anything is cut out, since substr throws when it
  // starts beyond the end of a short text.
  const bool shaped = text.size() == kDateLength && text[4] == '-' && text[7] == '-';
  const std::optional<int> year = shaped ? Number(text.substr(0, 4)) : std::nullopt;
  const std::optional<int> month = shaped ? Number(text.substr(5, 2)) : std::nullopt;
  const std::optional<int> day = shaped ? Number(text.substr(8, 2)) : std::nullopt;
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1) return {kBadDate};
  // A day its month does not have cannot come back from the round trip as it went in, so
  // 2025-02-30 is refused without a table of month lengths.
  const DayCount32 count = FromCivilDate(*year, unsigned(*month), unsigned(*day));
  const CivilDate back = ToCivilDate(count);
  if (back.month != unsigned(*month) || back.day != unsigned(*day)) return {kBadDate};
  // Checked before the cast to DayNumber, which would otherwise turn a day outside the range into
  // a different, valid-looking one.
  if (count < 0 || count > 0xFFFF) return {kDateOutOfRange};
  return {kFine, DayNumber(count)};
}

// "36.55": whole degrees without leading zeros, exactly two decimals.
std::optional<int> ReadDegrees(std::string_view text) {
  const std::size_t point = text.find('.');
  // The point and two decimals make three bytes, so "36.5" leaves two and "36.555" four, and both
  // are refused.
  if (point == std::string_view::npos || text.size() - point != 3) return std::nullopt;
  const std::string_view whole = text.substr(0, point);
  if (whole.size() > 1 && whole.front() == '0') return std::nullopt;
  // Seven digits at most keep the result within an int: 9999999 whole degrees and 99 hundredths
  // give 999999999. An empty whole part, as in ".55", is refused by Number.
  const std::optional<int> degrees = whole.size() <= 7 ? Number(whole) : std::nullopt;
  const std::optional<int> hundredths = Number(text.substr(point + 1));
  if (!degrees || !hundredths) return std::nullopt;
  return *degrees * 100 + *hundredths;
}

// "06:30": hours and minutes of two digits each.
std::optional<int> ReadTime(std::string_view text) {
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const std::optional<int> hour = Number(text.substr(0, 2));
  const std::optional<int> minute = Number(text.substr(3, 2));
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  // Minutes since midnight: "06:30" gives 6 * 60 + 30 = 390.
  return *hour * 60 + *minute;
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string note;
  note.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\\') {
      note += text[at];
      continue;
    }
    // A backslash at the very end becomes a NUL byte here, which matches no case and is refused.
    // The escape for NUL itself is the digit 0.
    const char escaped = ++at < text.size() ? text[at] : '\0';
    switch (escaped) {
      case '\\':
        note += '\\';
        break;
      case 'r':
        note += '\r';
        break;
      case 'n':
        note += '\n';
        break;
      case '0':
        note += '\0';
        break;
      case 'z':
        // A note can hold this byte only as an escape, because the first raw one ends the journal.
        note += kEndOfData;
        break;
      default:
        return std::nullopt;
    }
  }
  return note;
}

// The first value stands: a second line for the same field is a fault even when it says the same.
Why TakeCode(std::optional<std::string>& slot, std::string_view value) {
  if (slot) return kRepeated;
  if (!IsCode(value)) return kBadValue;
  slot = std::string(value);
  return kFine;
}

// A repeated value is no loss: the set keeps it once.
Why TakeListed(std::set<std::string>& codes, std::string_view value) {
  if (!IsCode(value)) return kBadValue;
  codes.emplace(value);
  return kFine;
}

// "medium" or "medium excluded".
Why TakeBleeding(DayEntry& entry, std::string_view value) {
  if (entry.Bleeding) return kRepeated;
  const std::vector<std::string_view> words = Words(value);
  const bool excluded = words.size() == 2 && words[1] == field::kExcluded;
  // A third word or a second one other than the exclusion is refused. So is a doubled blank,
  // because "medium  excluded" splits into three words.
  if (!IsCode(words[0]) || (words.size() != 1 && !excluded)) return kBadValue;
  entry.Bleeding = BleedingEntry{std::string(words[0]), excluded};
  return kFine;
}

// "36.55", then the time it was taken and the exclusion, each when there is one.
Why TakeTemperature(DayEntry& entry, std::string_view value) {
  if (entry.Temperature) return kRepeated;
  std::vector<std::string_view> words = Words(value);
  TemperatureEntry temperature;
  // The exclusion is taken off the end first, so that only the degrees and perhaps a time remain:
  // "36.55 06:30 excluded" leaves two words and "36.55 excluded" leaves one. The first word is
  // never removed.
  if (words.size() > 1 && words.back() == field::kExcluded) {
    temperature.Excluded = true;
    words.pop_back();
  }
  if (words.size() > 1) {
    temperature.MinuteOfDay = ReadTime(words[1]);
    if (!temperature.MinuteOfDay || words.size() > 2) return kBadValue;
  }
  const std::optional<int> degrees = ReadDegrees(words[0]);
  if (!degrees) return kBadValue;
  temperature.Hundredths = *degrees;
  // Stored only once every part has been read, so a bad time or bad degrees leave the entry
  // without a temperature.
  entry.Temperature = temperature;
  return kFine;
}

Why TakeNote(DayEntry& entry, std::string_view value) {
  if (!entry.Note.empty()) return kRepeated;
  std::optional<std::string> note = Unescaped(value);
  if (!note) return kBadEscape;
  // An empty Note is how an entry says it has none, and the check for repetition above relies on
  // that; a note line without text is therefore a fault.
  if (note->empty()) return kBadValue;
  entry.Note = std::move(*note);
  return kFine;
}

// Picks the reader for the field's name. Each of them changes the entry only after its value has
// passed, which TakeLine needs to keep the journal unchanged on a fault. The last argument is the
// line without its date, name and value together.
Why TakeField(DayEntry& entry, std::string_view name, std::string_view value,
              std::string_view line) {
  if (name == field::kBleeding) return TakeBleeding(entry, value);
  if (name == field::kSymptom) return TakeListed(entry.Symptoms, value);
  if (name == field::kMood) return TakeListed(entry.Moods, value);
  if (name == field::kTemperature) return TakeTemperature(entry, value);
  if (name == field::kMucus) return TakeCode(entry.Mucus, value);
  if (name == field::kLhTest) return TakeCode(entry.LhTest, value);
  if (name == field::kPregnancyTest) return TakeCode(entry.PregnancyTest, value);
  if (name == field::kNote) return TakeNote(entry, value);
  // A field of a newer version: kept as it stands.
  entry.LaterFields.emplace_back(line);
  return kFine;
}

// Takes one line into the journal; on a fault the journal is as it was.
Why TakeLine(std::string_view line, DayJournal& journal) {
  if (!Utf8CodePointCount(line)) return kNotUtf8;
  // NextLine has already removed the CR of a CR LF, so one found here stands inside the line,
  // where a note would have it escaped. The length is given because the literal contains a NUL.
  if (line.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos) {
    return kControlByte;
  }
  const DateRead date = ReadDate(line.substr(0, kDateLength));
  if (!date.Fault.empty()) return date.Fault;
  if (line.size() <= kDateLength || line[kDateLength] != ' ') return kBadFieldName;
  const std::string_view rest = line.substr(kDateLength + 1);
  const std::size_t blank = rest.find(' ');
  const std::string_view name = rest.substr(0, blank);
  if (!IsCode(name)) return kBadFieldName;
  // A name with nothing after it gets an empty value. The known fields refuse that; an unknown one
  // is kept as it is.
  const std::string_view value =
      blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  // Looking up the entry creates it, so whether the day was there must be asked before. If the
  // first line of a day is faulty, the new entry is removed again and the day does not appear in
  // the journal.
  const bool new_day = !journal.Days.contains(date.Day);
  DayEntry& entry = journal.Days[date.Day];
  const Why fault = TakeField(entry, name, value, rest);
  if (!fault.empty() && new_day) journal.Days.erase(date.Day);
  return fault;
}

void Damaged(JournalParseResult& result, int line, std::string_view text, Why why) {
  // Only the first faulty line leaves its number, text and reason. The count starts at 0 and is
  // raised for that line too.
  if (!result.Damage) result.Damage = JournalDamage{line, std::string(text), std::string(why), 0};
  ++result.Damage->LineCount;
}

// The heading's major version, when the heading is one: the name, a blank, MAJOR.MINOR.
std::optional<int> MajorVersion(std::string_view heading) {
  if (!heading.starts_with(kJournalName)) return std::nullopt;
  heading.remove_prefix(kJournalName.size());
  const std::size_t point = heading.find('.');
  if (!heading.starts_with(' ') || point == std::string_view::npos) return std::nullopt;
  // In " 1.0" the point is at 2, so one byte after the blank is the major version. With no digits
  // before the point the piece is empty and Number refuses it.
  const std::optional<int> major = Number(heading.substr(1, point - 1));
  const std::optional<int> minor = Number(heading.substr(point + 1));
  // The minor version must be a number but decides nothing else.
  if (!major || !minor || *major < 1) return std::nullopt;
  return major;
}

// The next line, without its end (LF, or CR LF); false at the end of the text.
bool NextLine(std::string_view& rest, std::string_view& line) {
  if (rest.empty()) return false;
  const std::size_t end = rest.find('\n');
  line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  // A CR belongs to the line end only in front of an LF; after a last line without one it stays
  // part of the line.
  if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
  return true;
}

}  // namespace

CalendarSections SplitAtJournal(std::string_view text) {
  const std::size_t end = text.find(kEndOfData);
  if (end == std::string_view::npos) return {text, {}, 0};
  const std::string_view after = text.substr(end + 1);
  if (!after.starts_with(kJournalName)) return {text, {}, 0};
  // The name alone, or followed by its version.
  const std::string_view name_end = after.substr(kJournalName.size(), 1);
  // A name that runs on into other letters is ordinary content after the marks, not a journal.
  if (!name_end.empty() && name_end.find_first_of(" \r\n") != 0) return {text, {}, 0};
  const int line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(end), '\n'));
  return {text.substr(0, end + 1), after, line};
}

JournalParseResult ParseJournal(std::string_view text, int first_line) {
  JournalParseResult result;
  std::string_view rest = text;
  const std::size_t end = rest.find(kEndOfData);
  std::string_view heading;
  NextLine(rest, heading);
  // The version is judged before the text is cut at a Ctrl-Z, because a journal of a newer major
  // version is kept whole, with whatever follows such a byte. The heading alone is cut there, so
  // that one ending in Ctrl-Z can still be read.
  const std::optional<int> major = MajorVersion(heading.substr(0, heading.find(kEndOfData)));
  if (major && *major > kJournalMajorVersion) {
    result.Journal.NewerVersionText = std::string(text);
    return result;
  }
  // A Ctrl-Z ends the journal as it ends the marks; a single one at the very end hides nothing.
  if (end != std::string_view::npos) {
    result.IgnoredContent = end + 1 < text.size();
    rest = text.substr(0, end);
    // Starts over on the shortened text and reads the heading again, so that the loop below begins
    // with the line after it.
    NextLine(rest, heading);
  }
  if (!major) Damaged(result, first_line, heading, kBadHeading);
  std::string_view line;
  // Empty lines are skipped but still counted, which keeps the reported numbers equal to those in
  // the file.
  for (int number = first_line + 1; NextLine(rest, line); ++number) {
    if (line.empty()) continue;
    // Without a valid heading no line is interpreted; each one that is not empty is counted as
    // damaged.
    const Why why = major ? TakeLine(line, result.Journal) : kBadHeading;
    if (!why.empty()) Damaged(result, number, line, why);
  }
  return result;
}

}  // namespace quindra
