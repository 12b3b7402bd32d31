// The journal as a writer writes it; journal_reader.cpp reads it back.
#include <charconv>
#include <string>

#include "core/iso_date.h"
#include "storage/journal_text.h"

namespace quindra {

namespace {

using Put = std::function<void(std::string_view)>;

constexpr std::string_view kLineEnd = "\r\n";

// One day's lines: each begins with the date and the field and ends with CR LF.
class DayLines {
 public:
  // The function is held by reference and must outlive this object. The date's text is made once
  // and serves every line of the day.
  DayLines(const Put& put, DayNumber day) : put_(put), date_(IsoDate(day)) {}

  void Begin(std::string_view field) {
    put_(date_);
    put_(" ");
    put_(field);
  }
  void Word(std::string_view word) {
    put_(" ");
    put_(word);
  }
  void End() { put_(kLineEnd); }

  void Line(std::string_view field, std::string_view value) {
    Begin(field);
    Word(value);
    End();
  }

 private:
  const Put& put_;
  std::string date_;
};

// "36.55": whole degrees and two decimals.
void PutDegrees(const Put& put, int hundredths) {
  // Room enough for any int: a minus, eight digits, the point and two decimals are 12 bytes.
  char text[16];
  char* out = text;
  unsigned magnitude = static_cast<unsigned>(hundredths);
  if (hundredths < 0) {
    *out++ = '-';
    // Negated as an unsigned number, which also works for the lowest int, where a signed negation
    // would overflow.
    magnitude = 0u - magnitude;
  }
  // 3605 gives 36 here, then the point, 0 and 5; the two decimals are written singly so that a
  // leading zero is not lost.
  out = std::to_chars(out, text + sizeof text, magnitude / 100).ptr;
  *out++ = '.';
  *out++ = static_cast<char>('0' + magnitude % 100 / 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  put(std::string_view(text, std::size_t(out - text)));
}

// "06:30".
void PutTime(const Put& put, int minute_of_day) {
  // 390 gives hour 6 and minute 30, written as "06:30".
  const int hour = minute_of_day / 60;
  const int minute = minute_of_day % 60;
  const char text[] = {static_cast<char>('0' + hour / 10 % 10), static_cast<char>('0' + hour % 10),
                       ':', static_cast<char>('0' + minute / 10),
                       static_cast<char>('0' + minute % 10)};
  // The array has no closing NUL, so its size is exactly the five characters.
  put(std::string_view(text, sizeof text));
}

// The escape of a byte a note's line cannot hold as it is; empty for any other byte.
std::string_view EscapeOf(char byte) {
  // Unescaped in the reader undoes exactly these five, so a change here needs the same change
  // there. A raw LF would split the note's line and a raw Ctrl-Z would end the journal.
  switch (byte) {
    case '\\':
      return "\\\\";
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\0':
      return "\\0";
    case '\x1a':
      return "\\z";
    default:
      return {};
  }
}

// The note in pieces, so that no copy of it is made.
void PutNote(const Put& put, std::string_view note) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < note.size(); ++at) {
    const std::string_view escape = EscapeOf(note[at]);
    if (escape.empty()) continue;
    // Everything from start up to this byte needs no escape. The escaped bytes are all ASCII, so a
    // cut never falls inside a UTF-8 character.
    put(note.substr(start, at - start));
    put(escape);
    start = at + 1;
  }
  put(note.substr(start));
}

void PutDay(const Put& put, DayNumber day, const DayEntry& entry) {
  namespace field = journal_field;
  DayLines lines(put, day);
  if (entry.Bleeding) {
    lines.Begin(field::kBleeding);
    lines.Word(entry.Bleeding->Strength);
    if (entry.Bleeding->Excluded) lines.Word(field::kExcluded);
    lines.End();
  }
  for (const std::string& symptom : entry.Symptoms) lines.Line(field::kSymptom, symptom);
  for (const std::string& mood : entry.Moods) lines.Line(field::kMood, mood);
  if (entry.Temperature) {
    lines.Begin(field::kTemperature);
    // The degrees are written straight to put, so the blank that Word would add has to be put
    // here.
    put(" ");
    PutDegrees(put, entry.Temperature->Hundredths);
    if (entry.Temperature->MinuteOfDay) {
      put(" ");
      PutTime(put, *entry.Temperature->MinuteOfDay);
    }
    // The exclusion comes last because the reader takes it off the end before it looks for a time.
    if (entry.Temperature->Excluded) lines.Word(field::kExcluded);
    lines.End();
  }
  if (entry.Mucus) lines.Line(field::kMucus, *entry.Mucus);
  if (entry.LhTest) lines.Line(field::kLhTest, *entry.LhTest);
  if (entry.PregnancyTest) lines.Line(field::kPregnancyTest, *entry.PregnancyTest);
  if (!entry.Note.empty()) {
    lines.Begin(field::kNote);
    put(" ");
    PutNote(put, entry.Note);
    lines.End();
  }
  // Its name and value as the file held them.
  for (const std::string& later : entry.LaterFields) {
    // Begin puts whatever it is given after the date, so name and value go out as one piece, just
    // as TakeField kept them without their date.
    lines.Begin(later);
    lines.End();
  }
}

}  // namespace

// Some pieces lie in local buffers or temporary strings, so put must use or copy each one before
// it returns.
void WriteJournal(const DayJournal& journal, const Put& put) {
  if (journal.NewerVersionText) {
    // A journal of a newer version goes back unchanged, and Days is not written.
    put(*journal.NewerVersionText);
    return;
  }
  // Without days there is no heading either, so nothing is put at all.
  if (journal.Days.empty()) return;
  put(kJournalName);
  put(" " + std::to_string(kJournalMajorVersion) + "." + std::to_string(kJournalMinorVersion));
  put(kLineEnd);
  for (const auto& [day, entry] : journal.Days) PutDay(put, day, entry);
}

std::string JournalText(const DayJournal& journal) {
  std::string text;
  WriteJournal(journal, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace quindra
