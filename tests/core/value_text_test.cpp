/*
 * Checks how numbers become text with one decimal for averages and two for deviations, including
 * ties, carries, negative values and a locale whose decimal sign is a comma.
 */
#include "core/value_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "tests/support/generated_locale.h"

namespace quindra {
namespace {

struct ValueTextCase {
  double value;
  const char* average;
  const char* deviation;
};

const ValueTextCase kValueTextCases[] = {
    {28.0, "28.0", "28.00"},
    {28.25, "28.3", "28.25"},  // an exact tie goes away from zero
    {28.15, "28.1", "28.15"},  // stored as 28.1499999999999986: below the tie at one decimal
    {85.0 / 3, "28.3", "28.33"},
    {27.96, "28.0", "27.96"},
    {0.0, "0.0", "0.00"},
    {std::sqrt(2.0 / 9), "0.5", "0.47"},
    {1.125, "1.1", "1.13"},
    {0.015, "0.0", "0.02"},  // 0.01499999999999999944 is 0.01500000000000000 at 17 decimals
    {2.0, "2.0", "2.00"},
    {std::sqrt(338.0 / 3), "10.6", "10.61"},
    {-28.25, "-28.3", "-28.25"},
    {-0.4, "-0.4", "-0.40"},
    {9.96, "10.0", "9.96"},  // the carry adds a digit in front
    {99.995, "100.0", "100.00"},
    {65535.0, "65535.0", "65535.00"},
    {1e20, "100000000000000000000.0", "100000000000000000000.00"},
};

TEST(ValueTextTest, WritesOneAndTwoDecimalsWithA18DigitIntermediate) {
  for (const ValueTextCase& c : kValueTextCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(AverageText(c.value), c.average);
    EXPECT_EQ(DeviationText(c.value), c.deviation);
  }
}

TEST(ValueTextTest, KeepsThePointInACommaLocale) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_TRUE(testing::SetLocaleBuildingIfMissing("sl_SI.UTF-8"));
  // Without a comma here the test would pass without proving anything.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  const std::string average = AverageText(28.25);
  const std::string deviation = DeviationText(0.4714);
  // Both texts are made under the comma locale, which is undone before they are compared.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(average, "28.3");
  EXPECT_EQ(deviation, "0.47");
}

}  // namespace
}  // namespace quindra
