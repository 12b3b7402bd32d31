/*
 * Checks how one-byte mark kinds become UTF-8 text and how marks and predictions are put into
 * words.
 */
#include "core/mark_kind_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quindra {
namespace {

std::string KindText(MarkKind kind) {
  std::string text;
  AppendMarkKindText(text, kind);
  return text;
}

TEST(MarkKindTextTest, OneByteKindsReadAsWindows1250) {
  // Byte 0x81 has no character in Windows-1250, so it reads as the replacement character.
  const std::pair<MarkKind, const char*> kinds[] = {
      {'o', "o"},    {';', ";"},         {'\xE8', "č"},      {'\x8A', "Š"},
      {'\x80', "€"}, {'\x81', "\uFFFD"}, {'\xA0', "\u00A0"}, {'\xFF', "˙"},
  };
  // The number is printed because the raw byte need not be valid UTF-8.
  for (const auto& [kind, text] : kinds) EXPECT_EQ(KindText(kind), text) << int(kind);
}

TEST(MarkKindTextTest, MarksAndPredictionsInWords) {
  EXPECT_EQ(OtherMarkWords(kOvulationMark), "ovulacija");
  EXPECT_EQ(OtherMarkWords(kDischargeMark), "izcedek");
  EXPECT_EQ(OtherMarkWords(kOtherObservationMark), "drugo");
  EXPECT_EQ(OtherMarkWords('\xE8'), "oznaka č");
  EXPECT_EQ(OtherMarkWords(kMenstruationMark), "oznaka M");  // only a hand-edited file has it
  EXPECT_EQ(Capitalized(OtherMarkWords(kOvulationMark)), "Ovulacija");
  // A first letter outside ASCII is left as it is.
  EXPECT_EQ(Capitalized("čas"), "čas");
  EXPECT_EQ(PredictionWords(Prediction::kMenstruation), "pričakovani prvi dan menstruacije");
}

}  // namespace
}  // namespace quindra
