/*
 * Checks that dates are written in Slovenian, in figures and in words, no matter which system
 * locale is active. One table of cases is run under three locales, and the locale that was set
 * before is put back at the end.
 */
#include "core/slovenian_date.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "tests/support/generated_locale.h"

namespace quindra {
namespace {

struct DateCase {
  DayCount32 day;
  const char* date;
  const char* words;
};

// The cases cover all twelve months and all seven weekdays, so each name is compared at least
// once. Day 0 is 30 December 1899; -1 and 65535 + 280 lie outside the range of a 16-bit day
// number, yet must still be dated.
std::vector<DateCase> Cases() {
  return {
      {FromCivilDate(2026, 8, 8), "8.\u00A08.\u00A02026", "sobota, 8.\u00A0avgusta 2026"},
      {FromCivilDate(2026, 12, 15), "15.\u00A012.\u00A02026", "torek, 15.\u00A0decembra 2026"},
      {FromCivilDate(2026, 1, 5), "5.\u00A01.\u00A02026", "ponedeljek, 5.\u00A0januarja 2026"},
      {FromCivilDate(2026, 2, 4), "4.\u00A02.\u00A02026", "sreda, 4.\u00A0februarja 2026"},
      {FromCivilDate(2026, 3, 12), "12.\u00A03.\u00A02026", "četrtek, 12.\u00A0marca 2026"},
      {FromCivilDate(2026, 4, 10), "10.\u00A04.\u00A02026", "petek, 10.\u00A0aprila 2026"},
      {FromCivilDate(2026, 5, 31), "31.\u00A05.\u00A02026", "nedelja, 31.\u00A0maja 2026"},
      {FromCivilDate(2026, 6, 1), "1.\u00A06.\u00A02026", "ponedeljek, 1.\u00A0junija 2026"},
      {FromCivilDate(2026, 7, 1), "1.\u00A07.\u00A02026", "sreda, 1.\u00A0julija 2026"},
      {FromCivilDate(2026, 9, 30), "30.\u00A09.\u00A02026", "sreda, 30.\u00A0septembra 2026"},
      {FromCivilDate(2026, 10, 1), "1.\u00A010.\u00A02026", "četrtek, 1.\u00A0oktobra 2026"},
      {FromCivilDate(2026, 11, 27), "27.\u00A011.\u00A02026", "petek, 27.\u00A0novembra 2026"},
      {0, "30.\u00A012.\u00A01899", "sobota, 30.\u00A0decembra 1899"},
      {-1, "29.\u00A012.\u00A01899", "petek, 29.\u00A0decembra 1899"},
      {65535, "4.\u00A06.\u00A02079", "nedelja, 4.\u00A0junija 2079"},
      // A due date past the last day number still gets its date.
      {65535 + 280, "10.\u00A03.\u00A02080", "nedelja, 10.\u00A0marca 2080"},
  };
}

// The same texts under each of these locales, whatever its own date format.
TEST(SlovenianDateTest, SameTextsWhateverTheSystemLocale) {
  // The pointer from setlocale may be overwritten by the next call, so the name is copied before
  // the loop changes the locale.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"C", "en_US.UTF-8", "sl_SI.UTF-8"}) {
    ASSERT_TRUE(testing::SetLocaleBuildingIfMissing(name)) << name;
    for (const DateCase& c : Cases()) {
      SCOPED_TRACE(std::string(name) + " " + c.date);
      EXPECT_EQ(SlovenianDate(c.day), c.date);
      EXPECT_EQ(SlovenianDateInWords(c.day), c.words);
    }
  }
  // The locale belongs to the whole process and would otherwise carry over into later tests.
  std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
}  // namespace quindra
