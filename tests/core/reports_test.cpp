/*
 * Checks the menstruation and pregnancy reports line by line against expected texts. The fixture's
 * Build fills a record from day offsets, recomputes the statistics and calls BuildReports with a
 * fixed today, while small helpers assemble the expected lines. Dates appear as D and the day
 * number, so a wrong day shows up as a plain number. The tests move today across each threshold,
 * then vary the intervals, and end with too little data and with days beyond the calendar's last
 * number.
 */
#include "core/reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quindra {
namespace {

constexpr int kFirst = 40000;

const char* const kTooLittleData = "Premalo podatkov za analizo!";
const char* const kStale =
    "Vnesi novejše podatke! (V primeru nosečnosti klikni jeziček \"Nosečnost\".)";
const char* const kAfterBirth =
    "Po porodu počakaj, da se ti ciklus uredi, potem pa lahko spet začneš uporabljati ta "
    "program. Podatke po porodu vnašaj v NOVO datoteko.";
const char* const kOverdue = "Prenositev? Ali pa je najhujše že za tabo?";
const char* const kIrregular =
    "Ker imaš precej nereden mesečni ciklus, se nikar preveč ne zanašaj na zgoraj zapisane "
    "datume!";
const char* const kFirstDayOnly =
    "Označiti moraš samo PRVI dan menstruacije. Izbriši vse M-je, razen PRVEGA dneva "
    "menstruacije.";

// append, not "D" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) inside that operator+.
std::string Date(int day) { return std::string("D").append(std::to_string(day)); }

// The fertile days run from 5 days before the ovulation day to 2 days after it.
std::string OvulationLine(int ovulation) {
  return "Najverjetnejši datum ovulacije: " + Date(ovulation) + ". (Plodni dnevi predvidoma od " +
         Date(ovulation - 5) + " do " + Date(ovulation + 2) + ".)";
}

std::string AverageLine(const char* average) {
  return std::string("Menstruacijo imaš povprečno na ") + average + " dni.";
}

std::string NextLine(int predicted) {
  return "Naslednjič jo boš imela predvidoma " + Date(predicted) + ".";
}

// The four lines every pregnancy report starts with.
ReportLines PregnancyHead(int last, int ovulation) {
  // With ovulation 17 days after the last first day, the due date is 17 + 263 = 280 days after it.
  return {"Zadnja menstruacija: " + Date(last), OvulationLine(ovulation), "",
          "Rok poroda: " + Date(ovulation + 263)};
}

ReportLines Joined(ReportLines head, const ReportLines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The first line is a single space, not an empty string, and the comparison is exact. Callers pass
// the month and weeks ready-made, so the expected rounding stays visible in their tables.
ReportLines PregnancyAge(int month, int days, int weeks) {
  return {" ", "Zdaj si že v " + std::to_string(month) + ". mesecu nosečnosti.",
          "Starost otroka (predvidoma): " + std::to_string(days) +
              " dni = " + std::to_string(weeks) + " tednov"};
}

// A record with the given days (offsets from kFirst), recomputed, and a fixed date text.
class ReportsTest : public ::testing::Test {
 protected:
  // Clearing first lets a test call this repeatedly in a loop. The offsets are appended in the
  // order given, even when they run backwards, and the statistics must be recomputed from them
  // before the reports are built. The date function takes the wider DayCount32, so a day past
  // 65535 can reach it unchanged.
  Reports Build(const std::vector<int>& offsets, int today, int first = kFirst) {
    record_.Clear();
    for (int offset : offsets)
      record_.AppendMenstruationDay(static_cast<DayNumber>(first + offset));
    RecomputeCycleStats(record_, stats_);
    return BuildReports(record_, stats_, static_cast<DayNumber>(today),
                        [](DayCount32 day) { return Date(day); });
  }

  CycleRecord record_;
  CycleStats stats_;
};

// Intervals 28, 29, 28: average 28.333..., P = L + 28, O = L + 17.
const std::vector<int> kRegular = {0, 28, 57, 85};
constexpr int kLast = kFirst + 85;

TEST_F(ReportsTest, WorkedExample) {
  // The intervals differ from 28.333 by -0.333, 0.667 and -0.333; the squares average 0.222, whose
  // root is 0.47.
  const ReportLines normal_head = {AverageLine("28.3"),
                                   "Odstopanja v dolžini periode so normalna: povprečno 0.47 dni."};
  const ReportLines ovulation_tail = {"", OvulationLine(kLast + 17)};
  const ReportLines stale = Joined(Joined(normal_head, {kStale}), ovulation_tail);
  const ReportLines pregnancy = PregnancyHead(kLast, kLast + 17);
  // On L + 124 the child's age is 124 - 17 = 107 days: 107 / 30 = 3.57 gives month 4 and 107 / 7 =
  // 15.3 gives 15 weeks. By L + 300 the age lines are gone and the advice for after the birth
  // remains.
  const struct {
    int today;
    ReportLines menstruation;
    ReportLines pregnancy;
  } cases[] = {
      {kLast + 10, Joined(Joined(normal_head, {NextLine(kLast + 28)}), ovulation_tail), pregnancy},
      {kLast + 124, stale, Joined(pregnancy, PregnancyAge(4, 107, 15))},
      {kLast + 285, stale,
       Joined(Joined(pregnancy, PregnancyAge(9, 268, 38)), {kOverdue, kAfterBirth})},
      {kLast + 300, stale, Joined(pregnancy, {kAfterBirth})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today - kLast);
    const Reports reports = Build(kRegular, c.today);
    EXPECT_EQ(reports.Menstruation, c.menstruation);
    EXPECT_EQ(reports.Pregnancy, c.pregnancy);
  }
}

TEST_F(ReportsTest, TodayAgainstThePredictedDayPicksTheThirdLine) {
  const int predicted = kLast + 28;
  const std::string late_with_advice = "Zamujaš! Menstruacijo naj bi imela že " + Date(predicted) +
                                       ". (V primeru nosečnosti klikni jeziček \"Nosečnost\".)";
  // Days 1 to 6 late get the short message, days 7 to 49 the one with the pregnancy advice, and
  // from day 50 on the data counts as out of date.
  const struct {
    int days_after_prediction;
    std::string line;
  } cases[] = {
      {-1, NextLine(predicted)},
      {0, "Naslednja je predvidena za DANES!"},
      {6, "Zamujaš! Imela naj bi jo že " + Date(predicted) + "."},
      {7, late_with_advice},
      {49, late_with_advice},
      {50, kStale},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days_after_prediction);
    const Reports reports = Build(kRegular, predicted + c.days_after_prediction);
    // The line under test is the third of five, after the average and the deviation, so the size
    // is checked before indexing.
    ASSERT_EQ(reports.Menstruation.size(), 5u);
    EXPECT_EQ(reports.Menstruation[2], c.line);
  }
}

TEST_F(ReportsTest, PregnancyLinesFollowTheWindowAndTheOverdueDay) {
  const int ovulation = kLast + 17;
  // The age lines start on L + 51, at 51 - 17 = 34 days, and last appear on L + 299. Weeks go to
  // the nearest whole number: 75 / 7 = 10.7 gives 11. The overdue lines begin 266 days after
  // ovulation, three days past the due date at 263.
  const struct {
    int today;
    ReportLines tail;
  } cases[] = {
      {kLast + 50, {}},
      {kLast + 51, PregnancyAge(1, 34, 5)},
      // Months tie at 45, 75, 105 and 135 days and go to the even number.
      {ovulation + 45, PregnancyAge(2, 45, 6)},
      {ovulation + 75, PregnancyAge(2, 75, 11)},
      {ovulation + 105, PregnancyAge(4, 105, 15)},
      {ovulation + 135, PregnancyAge(4, 135, 19)},
      {ovulation + 265, PregnancyAge(9, 265, 38)},
      {ovulation + 266, Joined(PregnancyAge(9, 266, 38), {kOverdue, kAfterBirth})},
      {kLast + 299, Joined(PregnancyAge(9, 282, 40), {kOverdue, kAfterBirth})},
      {kLast + 300, {kAfterBirth}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today - kLast);
    EXPECT_EQ(Build(kRegular, c.today).Pregnancy, Joined(PregnancyHead(kLast, ovulation), c.tail));
  }
}

TEST_F(ReportsTest, AverageAndDeviationDecideTheAnalysisLines) {
  const std::string implausible = "Najbrž bo nekaj narobe s podatki?";
  // Intervals 26, 30, 26, 30 deviate by exactly 2.00 and still get the deviation line; 25 and 31
  // deviate by 3.00, lose that line and gain the warning at the end. Averages of 20.0 and 40.0 are
  // accepted, 19.5 and 40.5 are not. The ovulation day lies 11 days before the prediction, for
  // example 56 - 11 = 45.
  const struct {
    const char* name;
    std::vector<int> days;
    ReportLines menstruation;
  } cases[] = {
      {"one interval, no deviation",
       {0, 28},
       {AverageLine("28.0"), NextLine(kFirst + 56), "", OvulationLine(kFirst + 45)}},
      {"two intervals, deviation 3.00",
       {0, 25, 56},
       {AverageLine("28.0"), NextLine(kFirst + 84), "", OvulationLine(kFirst + 73), kIrregular}},
      {"deviation exactly 2.00 is large but not irregular",
       {0, 26, 56, 82, 112},
       {AverageLine("28.0"), "Odstopanja v dolžini periode so velika: povprečno 2.00 dni.",
        NextLine(kFirst + 140), "", OvulationLine(kFirst + 129)}},
      {"average 20.0 passes",
       {0, 15, 40},
       {AverageLine("20.0"), NextLine(kFirst + 60), "", OvulationLine(kFirst + 49), kIrregular}},
      {"average 40.0 passes",
       {0, 35, 80},
       {AverageLine("40.0"), NextLine(kFirst + 120), "", OvulationLine(kFirst + 109), kIrregular}},
      {"average 19.5", {0, 15, 39}, {AverageLine("19.5"), implausible}},
      {"average 40.5", {0, 36, 81}, {AverageLine("40.5"), implausible}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Today is the first recorded day, so each prediction is still ahead and the plain next-date
    // line applies.
    EXPECT_EQ(Build(c.days, kFirst).Menstruation, c.menstruation);
  }
}

TEST_F(ReportsTest, DataErrorNamesTheReferenceInterval) {
  // A single bad interval is enough: 28 and 46 average 37, which would pass, yet 46 is questioned.
  // The advice to mark the first day appears at 7 days but no longer at 8, and also for the
  // negative interval that days in reverse order give.
  const struct {
    std::vector<int> days;
    const char* interval;
    bool first_day_advice;
  } cases[] = {
      {{0, 7}, "7", true},
      {{0, 8}, "8", false},
      {{0, 28, 74}, "46", false},
      {{28, 0}, "-28", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    ReportLines expected = {
        "Napaka v podatkih?",
        std::string("Ali ena od tvojih period res znaša ") + c.interval + " dni?",
        "Če je to res, ti svetujem posvet z zdravnikom, verjetno pa bo bolje, če najprej "
        "kontroliraš podatke."};
    if (c.first_day_advice) expected.push_back(kFirstDayOnly);
    const Reports reports = Build(c.days, kFirst);
    EXPECT_EQ(reports.Menstruation, expected);
    // Whatever the average, the pregnancy report assumes a usual cycle.
    const int last = kFirst + c.days.back();
    // The 17 is the usual 28 days less 11; the last day is the one appended last, not the largest.
    EXPECT_EQ(reports.Pregnancy, PregnancyHead(last, last + 17));
  }
}

TEST_F(ReportsTest, TooLittleData) {
  const Reports none = Build({}, kFirst);
  EXPECT_EQ(none.Menstruation, ReportLines{kTooLittleData});
  EXPECT_EQ(none.Pregnancy, ReportLines{kTooLittleData});

  // One first day gives no interval, so the analysis is refused, but the pregnancy report still
  // works from the usual cycle: 60 - 17 = 43 days, month 1, week 6.
  const Reports one = Build({0}, kFirst + 60);
  EXPECT_EQ(one.Menstruation, ReportLines{kTooLittleData});
  EXPECT_EQ(one.Pregnancy, Joined(PregnancyHead(kFirst, kFirst + 17), PregnancyAge(1, 43, 6)));
}

TEST_F(ReportsTest, DaysPastTheLastDayNumberReachTheDateTextUnwrapped) {
  constexpr int kLateLast = 65530;
  // The prediction wraps to day 22; the ovulation day is formed from the average, not from it.
  const Reports reports = Build({-56, -28, 0}, 100, kLateLast);
  // 65530 + 28 wraps past 65536 to 22, and today, 100, is 78 days after that, hence the
  // out-of-date line. The ovulation day 65547 stays unwrapped.
  EXPECT_EQ(reports.Menstruation,
            (ReportLines{AverageLine("28.0"), kStale, "", OvulationLine(kLateLast + 17)}));
  EXPECT_EQ(reports.Pregnancy, PregnancyHead(kLateLast, kLateLast + 17));
}

}  // namespace
}  // namespace quindra
