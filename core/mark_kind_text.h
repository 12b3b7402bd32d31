#pragma once

#include <string>
#include <string_view>

#include "core/cycle_record.h"

namespace quindra {

// Appends a mark kind's character as UTF-8. Kinds above 127 come from calendar files written
// on systems with the Central European single-byte code page, so they are read as windows-1250.
void AppendMarkKindText(std::string& text, MarkKind kind);

// A recorded first day in words, in lower case.
inline constexpr std::string_view kFirstDayWords = "prvi dan menstruacije";

// An other mark in words, in lower case: "ovulacija", "izcedek", "drugo", and for a kind only
// some other program writes (an "M" among the other marks too), "oznaka" with its character.
std::string OtherMarkWords(MarkKind kind);

// What the calendar predicts, in words, in lower case.
enum class Prediction { kMenstruation, kOvulation, kFertileDay, kFertileDays };
std::string_view PredictionWords(Prediction prediction);

// The text with its first letter in upper case, for a title; the words above all begin with
// an ASCII letter.
std::string Capitalized(std::string text);

}  // namespace quindra
