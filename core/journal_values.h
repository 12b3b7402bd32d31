#pragma once

#include <array>
#include <span>
#include <string_view>

namespace quindra {

// One value a field of the day journal can take: the ASCII code a file stores, and the
// Slovenian word the user reads. Every word of the journal is in this file, and nowhere else.
struct JournalValue {
  std::string_view Code;
  std::string_view Word;
};

// The fields, in words, in the order a day shows them.
inline constexpr std::string_view kBleedingWord = "Krvavitev";
inline constexpr std::string_view kBleedingExcludedWord = "ne upoštevaj";
inline constexpr std::string_view kSymptomsWord = "Simptomi";
inline constexpr std::string_view kMoodWord = "Razpoloženje";
inline constexpr std::string_view kTemperatureWord = "Bazalna telesna temperatura";
inline constexpr std::string_view kTemperatureTimeWord = "Čas merjenja";
inline constexpr std::string_view kTemperatureExcludedWord = "Ne upoštevaj v krivulji";
inline constexpr std::string_view kMucusWord = "Cervikalna sluz";
inline constexpr std::string_view kLhTestWord = "Test LH (ovulacijski test)";
inline constexpr std::string_view kPregnancyTestWord = "Test nosečnosti";
inline constexpr std::string_view kNoteWord = "Opomba";

// The strengths of a bleeding, the weakest first, then the one she could not tell.
inline constexpr std::array<JournalValue, 6> kBleedingStrengths{{
    {"spotting", "madeženje"},
    {"light", "šibka"},
    {"medium", "zmerna"},
    {"heavy", "močna"},
    {"very-heavy", "zelo močna"},
    {"unknown", "jakost ni znana"},
}};

inline constexpr std::array<JournalValue, 11> kSymptoms{{
    {"cramps", "menstrualni krči"},
    {"headache", "glavobol"},
    {"migraine", "migrena"},
    {"backache", "bolečine v križu"},
    {"tender-breasts", "občutljive dojke"},
    {"ovulation-pain", "bolečina ob ovulaciji"},
    {"other-pain", "druga bolečina"},
    {"nausea", "slabost"},
    {"bloating", "napihnjenost"},
    {"acne", "akne"},
    {"fatigue", "utrujenost"},
}};

inline constexpr std::array<JournalValue, 9> kMoods{{
    {"joy", "veselje"},
    {"sadness", "žalost"},
    {"stress", "stres"},
    {"calm", "umirjenost"},
    {"anxiety", "tesnoba"},
    {"irritability", "razdražljivost"},
    {"anger", "jeza"},
    {"energy", "energičnost"},
    {"mood-swings", "nihanje razpoloženja"},
}};

inline constexpr std::array<JournalValue, 6> kMucusKinds{{
    {"dry", "brez sluzi (suho)"},
    {"sticky", "lepljiva"},
    {"creamy", "kremasta"},
    {"watery", "vodena"},
    {"egg-white", "raztegljiva kot jajčni beljak"},
    {"atypical", "neobičajna"},
}};

// The result of an LH test and of a pregnancy test alike.
inline constexpr std::array<JournalValue, 3> kTestResults{{
    {"negative", "negativen"},
    {"positive", "pozitiven"},
    {"unclear", "nejasen"},
}};

// The word of a code in a list; empty for a code the list lacks (a value a newer version of
// the program wrote).
std::string_view JournalWord(std::span<const JournalValue> list, std::string_view code);

}  // namespace quindra
