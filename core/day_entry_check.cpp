/*
 * Checks a day's entry field by field against the one already kept and words the first fault as a
 * Slovenian message. The check helpers let a value equal to the kept one pass before they test it
 * against a list of codes, a range or a length. All of them run, and their order in the array
 * decides which fault is reported. Fields from a newer version are compared last and must be
 * unchanged.
 */
#include "core/day_entry_check.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/journal_values.h"
#include "core/utf8.h"

namespace quindra {

namespace {

constexpr int kMinutesPerDay = 24 * 60;
// A code comes from a file to import and may be anything; a message shows only its start.
constexpr std::size_t kShownCodeLength = 40;

// The code as a message may show it: control bytes, and any byte above ASCII when the code
// is not UTF-8, as "?"; cut after kShownCodeLength characters.
std::string ShownCode(std::string_view code) {
  // Judged once for the whole code: a single malformed sequence turns all its bytes above ASCII
  // into "?".
  const bool utf8 = Utf8CodePointCount(code).has_value();
  std::string shown;
  std::size_t characters = 0;
  for (const char byte : code) {
    // Where char is signed, a byte from 0x80 up would be negative and pass for a control byte in
    // the test below.
    const auto value = static_cast<unsigned char>(byte);
    // Only bytes that start a character count, so valid UTF-8 is cut between characters: the 41st
    // start returns the first 40 and "…", while a code of exactly 40 comes back whole.
    if (!IsUtf8ContinuationByte(byte) && ++characters > kShownCodeLength) return shown + "…";
    const bool control = value < 0x20 || value == 0x7F;
    shown += control || (!utf8 && value >= 0x80) ? '?' : byte;
  }
  return shown;
}

// Rests on JournalWord giving an empty word for an unlisted code; a list item without a word would
// be refused as well.
bool Listed(std::span<const JournalValue> list, std::string_view code) {
  return !JournalWord(list, code).empty();
}

Failure UnknownValue(std::string_view code, std::string_view field) {
  return Failure{"Vrednost »" + ShownCode(code) + "« ni znana za »" + std::string(field) + "«."};
}

// "36,55": the program's own texts take a decimal comma.
std::string DegreesText(int hundredths) {
  // The sign is taken off first, since the quotient alone would lose it: -5 becomes "-0,05".
  const int magnitude = hundredths < 0 ? -hundredths : hundredths;
  const std::string cents = std::to_string(magnitude % 100);
  return (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) + "," +
         (cents.size() < 2 ? "0" : "") + cents;
}

Status CheckCode(const std::optional<std::string>& code, const std::optional<std::string>& kept,
                 std::span<const JournalValue> list, std::string_view field) {
  // An absent code passes first, so a field can be cleared even when its kept code is unknown.
  if (!code || code == kept || Listed(list, *code)) return Succeeded();
  return UnknownValue(*code, field);
}

Status CheckCodes(const std::set<std::string>& codes, const std::set<std::string>& kept,
                  std::span<const JournalValue> list, std::string_view field) {
  for (const std::string& code : codes) {
    // Codes are judged one by one, not as a set: beside a kept unknown code a listed one can still
    // be added, but a second unknown one fails.
    if (!kept.contains(code) && !Listed(list, code)) return UnknownValue(code, field);
  }
  return Succeeded();
}

Status CheckBleeding(const std::optional<BleedingEntry>& bleeding,
                     const std::optional<BleedingEntry>& kept) {
  // Only the strength is compared, so Excluded can change on a day whose kept strength is unknown.
  if (!bleeding || (kept && bleeding->Strength == kept->Strength)) return Succeeded();
  if (Listed(kBleedingStrengths, bleeding->Strength)) return Succeeded();
  return UnknownValue(bleeding->Strength, kBleedingWord);
}

Status CheckTemperature(const std::optional<TemperatureEntry>& temperature,
                        const std::optional<TemperatureEntry>& kept) {
  if (!temperature) return Succeeded();
  const int degrees = temperature->Hundredths;
  // Degrees and time are compared with the kept ones separately: a kept reading out of range does
  // not block a new time, and the new time is still checked.
  const bool same_degrees = kept && kept->Hundredths == degrees;
  if (!same_degrees && (degrees < kLowestTemperature || degrees > kHighestTemperature)) {
    return Failure{"Temperatura " + DegreesText(degrees) + " °C je zunaj obsega od " +
                   DegreesText(kLowestTemperature) + " do " + DegreesText(kHighestTemperature) +
                   " °C."};
  }
  const std::optional<int> minute = temperature->MinuteOfDay;
  const bool same_minute = kept && kept->MinuteOfDay == minute;
  // A missing time is allowed; 1439 (23.59) is the last minute to pass and 1440 is refused.
  if (!same_minute && minute && (*minute < 0 || *minute >= kMinutesPerDay)) {
    return Failure{std::string(kTemperatureWord) + ": čas merjenja mora biti med 0.00 in 23.59."};
  }
  return Succeeded();
}

Status CheckNote(const std::string& note, const std::string& kept) {
  if (note == kept) return Succeeded();
  // The limit is in code points, not bytes: 2000 letters "č" take 4000 bytes and still pass.
  const std::optional<std::size_t> length = Utf8CodePointCount(note);
  if (!length) return Failure{"Opomba ni veljavno besedilo (UTF-8)."};
  if (*length > kLongestNote) {
    return Failure{"Opomba je predolga (znakov: " + std::to_string(*length) +
                   ", dovoljenih največ " + std::to_string(kLongestNote) + ")."};
  }
  return Succeeded();
}

}  // namespace

Status CheckDayEntry(const DayEntry& entry, const DayEntry& kept) {
  const Status checks[] = {
      CheckBleeding(entry.Bleeding, kept.Bleeding),
      CheckCodes(entry.Symptoms, kept.Symptoms, kSymptoms, kSymptomsWord),
      CheckCodes(entry.Moods, kept.Moods, kMoods, kMoodWord),
      CheckTemperature(entry.Temperature, kept.Temperature),
      CheckCode(entry.Mucus, kept.Mucus, kMucusKinds, kMucusWord),
      CheckCode(entry.LhTest, kept.LhTest, kTestResults, kLhTestWord),
      CheckCode(entry.PregnancyTest, kept.PregnancyTest, kTestResults, kPregnancyTestWord),
      CheckNote(entry.Note, kept.Note),
  };
  const auto failed = std::find_if(std::begin(checks), std::end(checks),
                                   [](const Status& status) { return !status.ok(); });
  if (failed != std::end(checks)) return *failed;
  // The order of the lines counts too. With the default `kept`, which has none, an entry that
  // brings such fields is refused.
  if (entry.LaterFields != kept.LaterFields) {
    return Failure{
        "Podatkov, ki jih je zapisala novejša različica programa, ni mogoče spreminjati."};
  }
  return Succeeded();
}

}  // namespace quindra
