// The changes one calendar made to another, field by field of each day, and their merge onto
// a calendar that went on changing.
#include "core/day_field_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quindra {
namespace {

using Type = DayField::Type;

FieldChange Added(DayNumber day, Type type, MarkKind kind) {
  return {{day, type, kind}, std::nullopt, std::string()};
}
FieldChange Removed(DayNumber day, Type type, MarkKind kind) {
  return {{day, type, kind}, std::string(), std::nullopt};
}

TEST(DayFieldChangesTest, ChangesAreTheSetFieldsInTheirOrderThenTheClearedOnes) {
  const CycleRecord base{{100, 130}, {}, {{103, 'o'}, {103, 'o'}, {104, 'i'}}};
  const CycleRecord changed{{130, 160}, {}, {{110, 'x'}, {103, 'o'}, {108, 'i'}, {108, 'i'}}};
  EXPECT_EQ(ChangesBetween(base, changed),
            (std::vector<FieldChange>{
                Added(160, Type::kFirstDay, 'M'), Added(110, Type::kOtherMark, 'x'),
                Added(108, Type::kOtherMark, 'i'), Removed(100, Type::kFirstDay, 'M'),
                Removed(104, Type::kOtherMark, 'i')}));
  EXPECT_TRUE(ChangesBetween(changed, changed).empty());
  // An "M" among the other marks is a field of its own, apart from the first day.
  EXPECT_EQ(ChangesBetween(CycleRecord{{5}, {}, {}}, CycleRecord{{5}, {}, {{5, 'M'}}}),
            (std::vector<FieldChange>{Added(5, Type::kOtherMark, 'M')}));
}

// The changes add M 160, x 110, i 104 and M 145, which the calendar gained meanwhile, and take
// away M 100, o 103 and M 120, which the calendar lost meanwhile.
TEST(DayFieldChangesTest, MergeKeepsWhatTheCalendarGainedAndAppliesTheRest) {
  const CycleRecord now{{100, 130, 145}, {}, {{103, 'o'}, {150, 'o'}, {103, 'o'}}};
  const std::vector<FieldChange> changes = {
      Added(160, Type::kFirstDay, 'M'),   Added(110, Type::kOtherMark, 'x'),
      Added(104, Type::kOtherMark, 'i'),  Added(145, Type::kFirstDay, 'M'),
      Removed(100, Type::kFirstDay, 'M'), Removed(103, Type::kOtherMark, 'o'),
      Removed(120, Type::kFirstDay, 'M')};

  const MergedChanges merged = ApplyChanges(now, changes);

  EXPECT_EQ(merged.Record.FirstDays, (std::vector<DayNumber>{130, 145, 160}));
  EXPECT_EQ(merged.Record.OtherMarks,
            (std::vector<OtherMark>{{150, 'o'}, {110, 'x'}, {104, 'i'}}));  // o 103 twice: gone
  EXPECT_EQ(merged.Applied,
            (std::vector<FieldChange>{changes[0], changes[1], changes[2], changes[4], changes[5]}));
  EXPECT_TRUE(merged.Conflicts.empty());
  // Applied again, they change nothing more.
  EXPECT_TRUE(ApplyChanges(merged.Record, changes).Applied.empty());
}

// A base without marks (a copy that kept none) gives changes that only add.
TEST(DayFieldChangesTest, ChangesFromNothingOnlyAdd) {
  const CycleRecord copy{{100}, {}, {{103, 'o'}}};
  const CycleRecord now{{90}, {}, {{95, 'i'}}};
  const MergedChanges merged = ApplyChanges(now, ChangesBetween(CycleRecord{}, copy));
  EXPECT_EQ(merged.Record.FirstDays, (std::vector<DayNumber>{90, 100}));
  EXPECT_EQ(merged.Record.OtherMarks, (std::vector<OtherMark>{{95, 'i'}, {103, 'o'}}));
}

// A field that the calendar changed otherwise keeps its value: only a field with a text can.
TEST(DayFieldChangesTest, FieldChangedOtherwiseIsAConflictAndStays) {
  const CycleRecord now{{100}, {}, {}};
  const FieldChange text_change{{100, Type::kFirstDay, 'M'}, std::string("a"), std::string("b")};
  const MergedChanges merged = ApplyChanges(now, {text_change});
  EXPECT_EQ(merged.Record, now);
  EXPECT_TRUE(merged.Applied.empty());
  EXPECT_EQ(merged.Conflicts, std::vector<FieldChange>{text_change});
}

}  // namespace
}  // namespace quindra
