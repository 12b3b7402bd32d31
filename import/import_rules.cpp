/*
 * Turns a source's observations into calendar marks and a tally of what was left out.
 * ApplyImportRules makes one RuleRun, which first scans the whole list to learn whether the source
 * names its period starts and which days bleed, and then takes the observations one by one. An
 * observation ends as a mark, as a repeat of a mark already taken, or as a count in SkipCounter.
 * At the end the marks are sorted by day and the skipped groups moved out, so a run serves one
 * call.
 */
#include "import/import_rules.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace quindra {
namespace {

using GroupKey = std::pair<ObservationKind, SkipReason>;

// Tallies left-out observations per kind and reason. The map keeps its keys sorted, which gives
// Groups() the order by kind, then reason, that ImportedMarks promises.
class SkipCounter {
 public:
  // A sample without a day sorts before all real dates. Such samples share the reason
  // kInvalidDate, so they compare equal and stay in the source's order.
  static DayCount32 Key(const SkipSample& sample) { return sample.Day.value_or(INT32_MIN); }

  void Add(ObservationKind kind, SkipReason reason, SkipSample sample) {
    SkippedGroup& group = groups_[{kind, reason}];
    group.Kind = kind;
    group.Reason = reason;
    ++group.Count;
    // The earliest samples whatever the source's order (drip writes newest first).
    const auto position =
        std::upper_bound(group.Samples.begin(), group.Samples.end(), sample,
                         [](const SkipSample& a, const SkipSample& b) { return Key(a) < Key(b); });
    group.Samples.insert(position, std::move(sample));
    // Count goes on growing while the samples stay at three: with days 10, 20 and 30 held, a new
    // 15 goes in second and 30 drops out, leaving 10, 15, 20 and a count of 4.
    if (group.Samples.size() > kSkipSampleCount) group.Samples.pop_back();
  }

  std::vector<SkippedGroup> Groups() && {
    std::vector<SkippedGroup> groups;
    for (auto& [key, group] : groups_) groups.push_back(std::move(group));
    return groups;
  }

 private:
  std::map<GroupKey, SkippedGroup> groups_;
};

// The order of the checks picks the reason when several fit: a day in 2150 is reported as after
// 2100, not as future. The last check can only fire once today itself is past the calendar's end,
// and it keeps the day within 16 bits for the cast in AddMark.
std::optional<SkipReason> DateProblem(DayCount32 day, DayCount32 today) {
  static const DayCount32 kFirst = FromCivilDate(1900, 1, 1);
  static const DayCount32 kLast = FromCivilDate(2100, 12, 31);
  if (day < kFirst) return SkipReason::kBefore1900;
  if (day > kLast) return SkipReason::kAfter2100;
  if (day > today) return SkipReason::kFuture;
  if (day > DayCount32{UINT16_MAX}) return SkipReason::kBeyondCalendar;
  return std::nullopt;
}

// One period start anywhere, even on an excluded day or without a valid date, turns the two-day
// rule off for the whole source.
bool HasExplicitStarts(const Observations& observations) {
  return std::any_of(observations.begin(), observations.end(),
                     [](const Observation& o) { return o.Kind == ObservationKind::kPeriodStart; });
}

// Bleeding days that start a period by the two-day rule; the others are further days.
std::set<DayCount32> BleedingStarts(const std::set<DayCount32>& bleeding) {
  std::set<DayCount32> starts;
  for (const DayCount32 day : bleeding) {
    // Bleeding on days 1, 2, 4 and 8 gives starts 1 and 8: day 4 still has day 2 within its two
    // days before, while day 8 has neither 6 nor 7.
    if (!bleeding.contains(day - 1) && !bleeding.contains(day - 2)) starts.insert(day);
  }
  return starts;
}

class RuleRun {
 public:
  RuleRun(const Observations& observations, DayCount32 today)
      : observations_(observations), today_(today) {}

  ImportedMarks Run() && {
    const bool explicit_starts = HasExplicitStarts(observations_);
    std::set<DayCount32> bleeding;
    for (const Observation& o : observations_) {
      // Excluded days stay out of the set, so they neither start a period nor keep one of the next
      // two days from starting it.
      if (o.Kind == ObservationKind::kBleeding && o.Day && !o.Excluded) bleeding.insert(*o.Day);
    }
    // With explicit starts the set is empty, and Take then counts each dated bleeding day that is
    // not excluded as not imported.
    const std::set<DayCount32> starts =
        explicit_starts ? std::set<DayCount32>{} : BleedingStarts(bleeding);
    ImportedMarks result;
    for (const Observation& o : observations_) {
      Take(o, starts);
      // Done whatever Take decided, so an excluded or future day still widens the source's span.
      if (o.Day && IsCycleRecord(o.Kind)) Widen(result, *o.Day);
    }
    result.Marks.assign(marks_.begin(), marks_.end());
    // By day, a first day before the other marks of its day, as the calendar lists them.
    std::stable_sort(result.Marks.begin(), result.Marks.end(),
                     [](const OtherMark& a, const OtherMark& b) {
                       const bool a_first = a.Kind == kMenstruationMark;
                       const bool b_first = b.Kind == kMenstruationMark;
                       // Two other marks of the same day compare equal, and the stable sort leaves
                       // them in the source's order.
                       return a.Day != b.Day ? a.Day < b.Day : a_first && !b_first;
                     });
    result.Skipped = std::move(skipped_).Groups();
    return result;
  }

 private:
  void Take(const Observation& o, const std::set<DayCount32>& starts) {
    // Has to come first: everything below reads the day without asking whether there is one.
    if (!o.Day) {
      skipped_.Add(o.Kind, SkipReason::kInvalidDate, {std::nullopt, o.DateText});
      return;
    }
    if (o.Excluded) return Skip(o, SkipReason::kExcluded);
    switch (o.Kind) {
      case ObservationKind::kPeriodStart:
        return AddMark(o, kMenstruationMark);
      case ObservationKind::kBleeding:
        if (starts.contains(*o.Day)) return AddMark(o, kMenstruationMark);
        return Skip(o, SkipReason::kNotImported);
      case ObservationKind::kDischarge:
        return AddMark(o, kDischargeMark);
      case ObservationKind::kOvulation:
        return AddMark(o, kOvulationMark);
      case ObservationKind::kOwnMark:
        return AddMark(o, o.Mark);
      default:
        return Skip(o, SkipReason::kNotImported);
    }
  }

  void AddMark(const Observation& o, MarkKind mark) {
    if (const auto problem = DateProblem(*o.Day, today_)) return Skip(o, *problem);
    const OtherMark entry{static_cast<DayNumber>(*o.Day), mark};
    // A second record of the same day and kind is dropped without a count, so it appears neither
    // among the marks nor among the skipped.
    if (seen_.insert({entry.Day, entry.Kind}).second) marks_.push_back(entry);
  }

  static void Widen(ImportedMarks& result, DayCount32 day) {
    if (!result.SourceFirstDay || day < *result.SourceFirstDay) result.SourceFirstDay = day;
    if (!result.SourceLastDay || day > *result.SourceLastDay) result.SourceLastDay = day;
  }

  void Skip(const Observation& o, SkipReason reason) { skipped_.Add(o.Kind, reason, {o.Day, {}}); }

  // Held by reference: the list must outlive the run, as it does in ApplyImportRules, where the
  // run is a temporary used at once.
  const Observations& observations_;
  DayCount32 today_;
  std::vector<OtherMark> marks_;
  std::set<std::pair<DayNumber, MarkKind>> seen_;
  SkipCounter skipped_;
};

}  // namespace

bool IsCycleRecord(ObservationKind kind) {
  switch (kind) {
    case ObservationKind::kPeriodStart:
    case ObservationKind::kBleeding:
    case ObservationKind::kSpotting:
    case ObservationKind::kNoBleeding:
    case ObservationKind::kDischarge:
    case ObservationKind::kNoDischarge:
    case ObservationKind::kOwnMark:
    case ObservationKind::kOvulation:
    case ObservationKind::kOvulationTest:
    case ObservationKind::kTemperature:
      return true;
    default:
      return false;
  }
}

ImportedMarks ApplyImportRules(const Observations& observations, DayCount32 today) {
  return RuleRun(observations, today).Run();
}

}  // namespace quindra
