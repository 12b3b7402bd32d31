#include "core/icalendar_export.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/iso_date.h"
#include "core/mark_kind_text.h"
#include "core/prediction_rules.h"
#include "core/utf8.h"

namespace quindra {
namespace {

constexpr std::size_t kMaxLineOctets = 75;
constexpr char kUidDomain[] = "quindra.si";
constexpr char kReminderTrigger[] = "TRIGGER;RELATED=START:-PT15H";  // 9:00 the day before
// The one title of every event in the discreet form, and its reminder's text.
constexpr char kDiscreetTitle[] = "Opomnik";
constexpr char kDiscreetReminder[] = "Opomnik za jutri.";
constexpr char kReminder[] = "Jutri je pričakovani prvi dan menstruacije.";

struct AllDayEvent {
  std::string Key;  // what the event stands for in this calendar; its UID is made from it
  DayCount32 First = 0;
  DayCount32 Last = 0;  // inclusive
  std::string Summary;
  bool Reminder = false;
};

// FNV-1a, 64 bits: stable across runs and platforms, which std::hash is not.
std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : text) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 1099511628211u;
  }
  return hash;
}

// The calendar's identity: its earliest marked day. It stays when the file is renamed or saved
// under another name and while later marks are added; only a mark set before every other
// changes it. Two calendars share it only when both begin on the same day.
std::string CalendarIdentity(const CycleRecord& record) {
  std::optional<DayNumber> earliest;
  for (const DayNumber day : record.FirstDays) earliest = std::min(earliest.value_or(day), day);
  for (const OtherMark& mark : record.OtherMarks)
    earliest = std::min(earliest.value_or(mark.Day), mark.Day);
  return earliest ? IsoBasicDate(*earliest) : std::string();
}

// Hashed so that the UID does not spell out the mark (a discreet calendar and a plain one give
// the same UIDs, and switching between them updates the events). It is no secret: anyone who
// tries every kind and day can still match it, as the event's own date already tells the day.
std::string Uid(const std::string& identity, const std::string& key) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(Fnv1a(identity + "/" + key)));
  std::string uid = text;
  uid += '@';
  uid += kUidDomain;
  return uid;
}

// Same day and kind twice (only a hand-edited file does that) still gives distinct keys: the
// n-th repeat gets "-n". Counted over positions sorted by key, a few bytes a mark, instead of a
// map of every key.
template <typename KeyOf>
std::vector<std::uint32_t> Occurrences(std::size_t count, KeyOf key_of) {
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return key_of(a) < key_of(b); });
  std::vector<std::uint32_t> seen(count);
  for (std::size_t i = 0; i < count; ++i) {
    const bool repeat = i > 0 && key_of(order[i - 1]) == key_of(order[i]);
    seen[order[i]] = repeat ? seen[order[i - 1]] + 1 : 1;
  }
  return seen;
}

std::string Keyed(std::string base, std::uint32_t seen) {
  return seen == 1 ? base : base + "-" + std::to_string(seen);
}

std::string Title(Prediction prediction) {
  return Capitalized(std::string(PredictionWords(prediction)));
}

template <typename EmitEvent>
void ForEachMarkEvent(const CycleRecord& record, EmitEvent emit) {
  const std::vector<std::uint32_t> first_days =
      Occurrences(record.FirstDays.size(), [&](std::uint32_t i) { return record.FirstDays[i]; });
  for (std::size_t i = 0; i < record.FirstDays.size(); ++i) {
    const DayNumber day = record.FirstDays[i];
    emit(AllDayEvent{Keyed("M-" + IsoBasicDate(day), first_days[i]), day, day,
                     Capitalized(std::string(kFirstDayWords)), false});
  }
  const std::vector<std::uint32_t> others =
      Occurrences(record.OtherMarks.size(), [&](std::uint32_t i) {
        const OtherMark& mark = record.OtherMarks[i];
        return std::pair<std::uint8_t, DayNumber>(static_cast<std::uint8_t>(mark.Kind), mark.Day);
      });
  for (std::size_t i = 0; i < record.OtherMarks.size(); ++i) {
    const OtherMark& mark = record.OtherMarks[i];
    char kind_hex[8];
    std::snprintf(kind_hex, sizeof kind_hex, "%02x", static_cast<std::uint8_t>(mark.Kind));
    emit(AllDayEvent{Keyed(std::string("k") + kind_hex + "-" + IsoBasicDate(mark.Day), others[i]),
                     mark.Day, mark.Day, Capitalized(OtherMarkWords(mark.Kind)), false});
  }
}

constexpr char kFirstPredictionKey[] = "napoved-1-menstruacija";

// Predictions are keyed by their slot, so a new export moves a reminder instead of adding one.
std::vector<AllDayEvent> PredictionEvents(const CycleRecord& record) {
  std::vector<AllDayEvent> events;
  for (std::size_t slot = 0; slot < record.Predictions.size(); ++slot) {
    const std::string k = std::to_string(slot + 1);
    const DayCount32 first_day = record.Predictions[slot];
    const DayCount32 ovulation = OvulationBefore(first_day);
    const DayRange fertile = FertileWindowAround(ovulation);
    events.push_back({"napoved-" + k + "-menstruacija", first_day, first_day,
                      Title(Prediction::kMenstruation), true});
    events.push_back({"napoved-" + k + "-ovulacija", ovulation, ovulation,
                      Title(Prediction::kOvulation), false});
    events.push_back({"napoved-" + k + "-plodni-dnevi", fertile.First, fertile.Last,
                      Title(Prediction::kFertileDays), false});
  }
  return events;
}

void AppendLine(const TextSink& text, std::string_view line) { text(FoldIcalendarLine(line)); }

void AppendEvent(const TextSink& text, const AllDayEvent& event, const IcalendarOptions& options,
                 const std::string& identity) {
  AppendLine(text, "BEGIN:VEVENT");
  AppendLine(text, "UID:" + Uid(identity, event.Key));
  AppendLine(text, "DTSTAMP:" + options.Stamp);
  AppendLine(text, "DTSTART;VALUE=DATE:" + IsoBasicDate(event.First));
  AppendLine(text, "DTEND;VALUE=DATE:" + IsoBasicDate(event.Last + 1));
  AppendLine(text,
             "SUMMARY:" + EscapeIcalendarText(options.Discreet ? kDiscreetTitle : event.Summary));
  if (event.Key == kFirstPredictionKey && !options.Discreet &&
      !options.FirstPredictionDescription.empty()) {
    AppendLine(text, "DESCRIPTION:" + EscapeIcalendarText(options.FirstPredictionDescription));
  }
  AppendLine(text, "CLASS:PRIVATE");
  AppendLine(text, "TRANSP:TRANSPARENT");
  if (event.Reminder) {
    AppendLine(text, "BEGIN:VALARM");
    AppendLine(text, "ACTION:DISPLAY");
    AppendLine(text, "DESCRIPTION:" +
                         EscapeIcalendarText(options.Discreet ? kDiscreetReminder : kReminder));
    AppendLine(text, kReminderTrigger);
    AppendLine(text, "END:VALARM");
  }
  AppendLine(text, "END:VEVENT");
}

}  // namespace

std::string EscapeIcalendarText(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '\\' || c == ',' || c == ';') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      escaped += "\xEF\xBF\xBD";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string FoldIcalendarLine(std::string_view line) {
  std::string folded;
  std::size_t limit = kMaxLineOctets;
  while (line.size() > limit) {
    std::size_t cut = limit;
    while (cut > 0 && IsUtf8ContinuationByte(line[cut])) --cut;
    if (cut == 0) cut = limit;  // not UTF-8 at all: any cut will do
    folded.append(line.substr(0, cut));
    folded += "\r\n ";
    line.remove_prefix(cut);
    limit = kMaxLineOctets - 1;  // the leading space counts
  }
  folded.append(line);
  folded += "\r\n";
  return folded;
}

void WriteIcalendar(const CycleRecord& record, const IcalendarOptions& options,
                    const TextSink& text) {
  const std::string identity = CalendarIdentity(record);
  AppendLine(text, "BEGIN:VCALENDAR");
  AppendLine(text, "VERSION:2.0");
  AppendLine(text, "PRODID:-//Quindra//Quindra//SL");
  AppendLine(text, "CALSCALE:GREGORIAN");
  // A calendar program may show the name beside every event; a discreet export leaves it out.
  if (!options.CalendarName.empty() && !options.Discreet) {
    AppendLine(text, "X-WR-CALNAME:" + EscapeIcalendarText(options.CalendarName));
  }
  ForEachMarkEvent(record,
                   [&](const AllDayEvent& event) { AppendEvent(text, event, options, identity); });
  for (const AllDayEvent& event : PredictionEvents(record))
    AppendEvent(text, event, options, identity);
  AppendLine(text, "END:VCALENDAR");
}

std::string IcalendarText(const CycleRecord& record, const IcalendarOptions& options) {
  std::string text;
  WriteIcalendar(record, options, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace quindra
