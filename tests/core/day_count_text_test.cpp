/*
 * Checks how day counts are worded in Slovenian, where the noun changes with the number and with
 * its case in the sentence. Whole counts, counts after a verb, decimals given as text and medians
 * given as double each have their own function.
 */
#include "core/day_count_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace quindra {
namespace {

// 101 takes "dan" like 1, but 11, 21 and 111 do not. The sign plays no part in the choice. The
// smallest int32_t has no positive counterpart in its type; its digits end in 48, hence "dni".
TEST(DayCountTextTest, TheWordAgreesWithTheLastTwoDigits) {
  const std::pair<std::int32_t, const char*> forms[] = {
      {0, "0 dni"},
      {1, "1 dan"},
      {2, "2 dneva"},
      {3, "3 dnevi"},
      {4, "4 dnevi"},
      {5, "5 dni"},
      {11, "11 dni"},
      {12, "12 dni"},
      {14, "14 dni"},
      {21, "21 dni"},
      {28, "28 dni"},
      {100, "100 dni"},
      {101, "101 dan"},
      {102, "102 dneva"},
      {103, "103 dnevi"},
      {111, "111 dni"},
      {201, "201 dan"},
      {-1, "-1 dan"},
      {-2, "-2 dneva"},
      {-28, "-28 dni"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648 dni"},
  };
  for (const auto& [days, text] : forms) EXPECT_EQ(DayCountText(days), text) << days;
}

// After a verb the count is accusative: 3 and 4 days are "dni", the rest as above.
TEST(DayCountTextTest, ASpanAfterAVerbTakesTheAccusative) {
  const std::pair<std::int32_t, const char*> forms[] = {
      {1, "1 dan"},   {2, "2 dneva"},   {3, "3 dni"},       {4, "4 dni"},     {5, "5 dni"},
      {51, "51 dni"}, {101, "101 dan"}, {102, "102 dneva"}, {103, "103 dni"}, {113, "113 dni"},
  };
  for (const auto& [days, text] : forms) EXPECT_EQ(DayCountAccusativeText(days), text) << days;
}

// The program's own decimals: a comma and "dneva" after any decimal; a whole median bare.
TEST(DayCountTextTest, DecimalsTakeACommaAndTheGenitive) {
  // The number arrives as already formatted text: a leading space is dropped, while the sign and a
  // final zero stay.
  EXPECT_EQ(DecimalDayCountText("28.3"), "28,3 dneva");
  EXPECT_EQ(DecimalDayCountText(" 0.47"), "0,47 dneva");
  EXPECT_EQ(DecimalDayCountText("-1.0"), "-1,0 dneva");
  // A whole median takes the same forms as a count, so 2.0 gives "2 dneva" and 28.0 "28 dni".
  const std::pair<double, const char*> medians[] = {
      {28.0, "28 dni"}, {28.5, "28,5 dneva"}, {1.0, "1 dan"}, {2.0, "2 dneva"}, {3.5, "3,5 dneva"}};
  for (const auto& [median, text] : medians) EXPECT_EQ(MedianDayCountText(median), text) << median;
}

}  // namespace
}  // namespace quindra
