/*
 * Writes a calendar as text straight into one secret buffer, in two passes over the same data. The
 * first adds up the sizes, the second moves a pointer through the buffer: tab line, first days,
 * other marks, journal. Nothing checks the pointer against the buffer's end, so each size must
 * count exactly what its writing counterpart puts down, and the two must change together.
 */
#include "storage/secret_calendar_text.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "storage/journal_text.h"

namespace quindra {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kMaxDayDigits = 5;  // 65535

// Day 0 still takes one digit, as to_chars writes "0" for it.
std::size_t DigitCount(DayNumber day) {
  std::size_t digits = 1;
  for (unsigned value = day; value >= 10; value /= 10) ++digits;
  return digits;
}

// Day 365 takes 1 + 3 + 2 = 6 bytes.
std::size_t LineSize(DayNumber day) { return 1 + DigitCount(day) + kLineEnd.size(); }

// Writes one line at `out` and returns where the next begins.
char* PutLine(char* out, char kind, DayNumber day) {
  *out++ = kind;
  // The limit is the longest number, not the buffer's end; to_chars adds no terminating zero.
  out = std::to_chars(out, out + kMaxDayDigits, day).ptr;
  for (const char byte : kLineEnd) *out++ = byte;
  return out;
}

char* PutTabLine(char* out, ReportTab tab) {
  *out++ = tab == ReportTab::kMenstruation ? '1' : '2';
  for (const char byte : kLineEnd) *out++ = byte;
  return out;
}

// The journal's size, counted by writing it nowhere, so that its text is written once, in place.
std::size_t JournalSize(const DayJournal& journal) {
  // PutJournal makes the same test, so an empty journal adds not even the Ctrl-Z.
  if (journal.IsEmpty()) return 0;
  std::size_t size = 1;  // the Ctrl-Z
  WriteJournal(journal, [&size](std::string_view piece) { size += piece.size(); });
  return size;
}

char* PutJournal(char* out, const DayJournal& journal) {
  if (journal.IsEmpty()) return out;
  *out++ = '\x1a';
  WriteJournal(journal, [&out](std::string_view piece) {
    // An empty piece may have a null pointer, which memcpy must not be given.
    if (!piece.empty()) std::memcpy(out, piece.data(), piece.size());
    out += piece.size();
  });
  return out;
}

}  // namespace

SecretBytes SerializeCalendarSecretly(const CycleRecord& record, ReportTab tab,
                                      const DayJournal& journal) {
  // The tab line, one digit and its line end: an empty calendar is 3 bytes.
  std::size_t size = 1 + kLineEnd.size();
  for (const DayNumber day : record.FirstDays) size += LineSize(day);
  for (const OtherMark& mark : record.OtherMarks) size += LineSize(mark.Day);
  size += JournalSize(journal);
  SecretBytes text(size);
  char* out = reinterpret_cast<char*>(text.data());
  out = PutTabLine(out, tab);
  for (const DayNumber day : record.FirstDays) out = PutLine(out, kMenstruationMark, day);
  for (const OtherMark& mark : record.OtherMarks) out = PutLine(out, mark.Kind, mark.Day);
  PutJournal(out, journal);
  return text;
}

}  // namespace quindra
