/*
 * Plays scripted clicks, key moves, undos, redos and saves against the calendar's history and
 * compares the outcome with what each script should leave behind. The table cases go through a
 * whole session: a file is written and loaded, the steps run, record and modified flag are
 * compared, then the calendar is closed and its bytes are read back. The order matters, because
 * closing may itself write the file. The tests of step texts and of a replaced record use a bare
 * history on a document, without files or prompts. The last test checks that New and Open drop the
 * earlier steps.
 */
#include "flow/calendar_history.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "flow/calendar_session.h"
#include "flow/toggle_mark_command.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/file_helpers.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {
namespace {

using testing::FakePrompts;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr DayNumber kToday = 40100;

// One scripted action. Day and kind are read for clicks and key moves alone; undo, redo and save
// leave them at their defaults.
struct Step {
  enum What { kClick, kKey, kUndo, kRedo, kSave } what;
  DayNumber day = 0;
  MarkKind kind = kMenstruationMark;
};

Step Click(DayNumber day, MarkKind kind = kMenstruationMark) { return {Step::kClick, day, kind}; }
Step Key(DayNumber day, MarkKind kind = kMenstruationMark) { return {Step::kKey, day, kind}; }
const Step kUndo{Step::kUndo};
const Step kRedo{Step::kRedo};
const Step kSave{Step::kSave};

// The days, marks and modified flag are compared before the calendar is closed, the file
// afterwards. A case can therefore expect an unmodified history together with a file that an
// earlier save step has rewritten, as BackToTheSave does.
struct HistoryCase {
  const char* name;
  std::string file;  // the calendar as it is on disk before the steps
  std::vector<Step> steps;
  std::vector<DayNumber> days;
  std::vector<OtherMark> marks;
  bool modified;
  std::string file_after_close;  // "" when closing must leave the file as it was
};

// GoogleTest finds this overload through the argument's namespace, so a case is listed by its name
// and not by its contents.
void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }

// A file without a tab line: any write adds one, so a write that should not happen shows.
constexpr char kFile[] = "M40000\r\n";

class HistoryTest : public ::testing::TestWithParam<HistoryCase> {
 protected:
  void TearDown() override { EXPECT_EQ(prompts_.Complaint(), QString()); }

  // The switch has no default: a new kind of step needs its own case here, or a script using it
  // would silently do nothing for that step.
  void Run(const Step& step) {
    CalendarHistory& history = commands_.History();
    switch (step.what) {
      case Step::kClick:
        return history.ToggleMark(step.day, step.kind, CalendarHistory::Toggle::kClick);
      case Step::kKey:
        return history.ToggleMark(step.day, step.kind, CalendarHistory::Toggle::kKeyMove);
      case Step::kUndo:
        return history.Undo();
      case Step::kRedo:
        return history.Redo();
      // Saving goes through the session and not the history, so the saved state that later undos
      // are measured against comes from a real write of the file.
      case Step::kSave:
        return commands_.Save();
    }
  }

  QString Path() const { return dir_.filePath(QStringLiteral("k.tvk")); }

  QTemporaryDir dir_;
  CalendarDocument document_{kToday, DayMonthYearText};
  FakePrompts prompts_;
  // The session is built from the document and the prompts, so both must stay declared above it:
  // members are initialized in the order of their declaration.
  CalendarSession commands_{document_, prompts_};
};

TEST_P(HistoryTest, RecordModifiedFlagAndFileFollowTheSteps) {
  const HistoryCase& c = GetParam();
  WriteBytes(Path(), c.file);
  commands_.LoadAtStartup(Path());
  for (const Step& step : c.steps) Run(step);

  EXPECT_EQ(document_.Record().FirstDays, c.days);
  EXPECT_EQ(document_.Record().OtherMarks, c.marks);
  // Must be read before Close, which may save the calendar and so settle the very flag under test.
  EXPECT_EQ(commands_.History().Modified(), c.modified);
  // The statistics follow: a recomputation of the record gives what the document holds.
  CycleRecord recomputed = document_.Record();
  CycleStats stats;
  // Works on a copy and fills in its predictions. Had an undo or redo changed the marks without
  // recomputing, the document would still hold the predictions of the earlier marks and the
  // comparison below would fail.
  RecomputeCycleStats(recomputed, stats);
  EXPECT_EQ(document_.Record().Predictions, recomputed.Predictions);

  EXPECT_TRUE(commands_.Close(dir_.filePath(QStringLiteral("Tavrik.ini")), DisplayOptions{}));
  EXPECT_EQ(ReadBytes(Path()), c.file_after_close.empty() ? c.file : c.file_after_close);
}

// In SavedStateLeftForGood the save holds 40000 and 40028. The undo leaves 40000, the click on
// 40056 starts another branch, and undoing that gives 40000 again, which is not what was saved:
// the flag stays set and closing writes the file. In KeyMovesOverTheSameDays the keys set 40001
// and 40002, then take away 40001 and 40000, leaving 40002; one undo restores 40000 alone. In
// ClickEndsTheKeyMoves the click splits the keys into separate steps, so two undos still leave the
// mark on 40001.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryTest,
    ::testing::Values(
        HistoryCase{"ClickUndone", kFile, {Click(40028), kUndo}, {40000}, {}, false, ""},
        HistoryCase{"ClickUndoneAndRedone",
                    kFile,
                    {Click(40028), kUndo, kRedo},
                    {40000, 40028},
                    {},
                    true,
                    "1\r\nM40000\r\nM40028\r\n"},
        // Every click is a change, also one that takes back the one before.
        HistoryCase{"SameDayTwice",
                    kFile,
                    {Click(40028), Click(40028)},
                    {40000},
                    {},
                    true,
                    "1\r\nM40000\r\n"},
        HistoryCase{"SameDayTwiceUndone",
                    kFile,
                    {Click(40028), Click(40028), kUndo, kUndo},
                    {40000},
                    {},
                    false,
                    ""},
        HistoryCase{"UndoneBehindTheSave",
                    kFile,
                    {Click(40028), kSave, kUndo},
                    {40000},
                    {},
                    true,
                    "1\r\nM40000\r\n"},
        HistoryCase{"BackToTheSave",
                    kFile,
                    {Click(40028), kSave, kUndo, kRedo},
                    {40000, 40028},
                    {},
                    false,
                    "1\r\nM40000\r\nM40028\r\n"},
        // After a new step the saved state cannot be reached again.
        HistoryCase{"SavedStateLeftForGood",
                    kFile,
                    {Click(40028), kSave, kUndo, Click(40056), kUndo},
                    {40000},
                    {},
                    true,
                    "1\r\nM40000\r\n"},
        HistoryCase{"KeyMovesUndoneAtOnce",
                    kFile,
                    {Key(40001, 'o'), Key(40002, 'o'), Key(40003, 'o'), kUndo},
                    {40000},
                    {},
                    false,
                    ""},
        HistoryCase{"KeyMovesRedoneAtOnce",
                    kFile,
                    {Key(40001, 'o'), Key(40002, 'o'), kUndo, kRedo},
                    {40000},
                    {{40001, 'o'}, {40002, 'o'}},
                    true,
                    "1\r\nM40000\r\no40001\r\no40002\r\n"},
        // Back and forth over the same days: the run is taken back to where it began.
        HistoryCase{"KeyMovesOverTheSameDays",
                    kFile,
                    {Key(40001), Key(40002), Key(40001), Key(40000), kUndo},
                    {40000},
                    {},
                    false,
                    ""},
        HistoryCase{"ClickEndsTheKeyMoves",
                    kFile,
                    {Key(40001, 'o'), Click(40010, 'o'), Key(40002, 'o'), kUndo, kUndo},
                    {40000},
                    {{40001, 'o'}},
                    true,
                    "1\r\nM40000\r\no40001\r\n"},
        HistoryCase{"AnotherMarkEndsTheKeyMoves",
                    kFile,
                    {Key(40001, 'o'), Key(40002, 'x'), kUndo},
                    {40000},
                    {{40001, 'o'}},
                    true,
                    "1\r\nM40000\r\no40001\r\n"},
        HistoryCase{"UndoEndsTheKeyMoves",
                    kFile,
                    {Key(40001, 'o'), Key(40002, 'o'), kUndo, Key(40003, 'o'), kUndo},
                    {40000},
                    {},
                    false,
                    ""},
        // A mark taken from the middle of the list comes back to its place, not to the end.
        HistoryCase{"OtherMarkBackInItsPlace",
                    "1\r\no40005\r\nx40005\r\n",
                    {Click(40005, 'o'), kUndo},
                    {},
                    {{40005, 'o'}, {40005, 'x'}},
                    false,
                    ""},
        // A hand-made file with a day twice and out of order keeps its form.
        HistoryCase{"HandMadeDaysBackAsTheyWere",
                    "1\r\nM40028\r\nM40000\r\nM40000\r\n",
                    {Click(40000), Click(40014), kUndo, kUndo},
                    {40028, 40000, 40000},
                    {},
                    false,
                    ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A step on one day names that day once; a longer one gives first and last day around a dash, each
// with its year, here across a year's end. No-break spaces hold the parts of a date together,
// while ordinary spaces surround the dash.
TEST(ToggleStepTextTest, NamesTheMarkAndTheDays) {
  const auto day = [](int y, unsigned m, unsigned d) {
    return static_cast<DayNumber>(FromCivilDate(y, m, d));
  };
  EXPECT_EQ(ToggleStepText('M', day(2026, 12, 16), day(2026, 12, 16)),
            QStringLiteral("M 16.\u00a012.\u00a02026"));
  EXPECT_EQ(ToggleStepText('o', day(2026, 12, 30), day(2027, 1, 2)),
            QStringLiteral("o 30.\u00a012.\u00a02026 \u2013 2.\u00a01.\u00a02027"));
}

class HistoryTextTest : public ::testing::Test {
 protected:
  CalendarDocument document_{kToday, DayMonthYearText};
  CalendarHistory history_{document_};
};

TEST_F(HistoryTextTest, UndoAndRedoNameTheirStep) {
  const DayNumber day = static_cast<DayNumber>(FromCivilDate(2026, 12, 16));
  EXPECT_FALSE(history_.CanUndo());
  history_.ToggleMark(day, 'M', CalendarHistory::Toggle::kClick);
  EXPECT_EQ(history_.UndoText(), ToggleStepText('M', day, day));
  // The keys go to the later day first and then to the earlier one. The text must still run from
  // the lowest to the highest day, 15 to 17 December, although the day between got no such mark.
  history_.ToggleMark(day + 1, 'i', CalendarHistory::Toggle::kKeyMove);
  history_.ToggleMark(day - 1, 'i', CalendarHistory::Toggle::kKeyMove);
  EXPECT_EQ(history_.UndoText(), ToggleStepText('i', day - 1, day + 1));
  // One undo takes back both key moves, so the redo text names the whole run and the undo text
  // falls back to the click before it.
  history_.Undo();
  EXPECT_EQ(history_.RedoText(), ToggleStepText('i', day - 1, day + 1));
  EXPECT_EQ(history_.UndoText(), ToggleStepText('M', day, day));
}

// An import replaces the record in one step and one undo brings the earlier record back.
TEST_F(HistoryTextTest, ReplacedRecordIsOneStep) {
  // The saved state is given a mark of its own, so the undo at the end has to return to a record
  // that is not empty and must find the history unmodified there.
  history_.ToggleMark(40000, 'M', CalendarHistory::Toggle::kClick);
  history_.MarkSaved();
  const CycleRecord before = document_.Record();
  CycleRecord imported;
  imported.FirstDays = {40000, 40028, 40056};
  imported.OtherMarks = {{40014, 'o'}};

  // The record is handed over without predictions; they are computed for the local copy only
  // afterwards. The equality below therefore shows that the document computed its own, and the
  // check for a non-empty list rules out that two empty lists were compared.
  history_.ReplaceRecord(imported, QStringLiteral("uvoz"));
  EXPECT_EQ(document_.Record().FirstDays, imported.FirstDays);
  CycleStats stats;
  RecomputeCycleStats(imported, stats);
  EXPECT_EQ(document_.Record().Predictions, imported.Predictions);
  EXPECT_FALSE(imported.Predictions.empty());
  EXPECT_TRUE(history_.Modified());
  EXPECT_EQ(history_.UndoText(), QStringLiteral("uvoz"));

  history_.Undo();
  EXPECT_EQ(document_.Record(), before);
  EXPECT_FALSE(history_.Modified());
}

// New and Open begin a history of their own: nothing of the calendar before can be undone.
TEST(HistoryResetTest, NewAndOpenStartAfresh) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("k.tvk"));
  WriteBytes(path, "1\r\nM40000\r\n");
  CalendarDocument document(kToday, DayMonthYearText);
  FakePrompts prompts;
  CalendarSession commands(document, prompts);
  commands.History().ToggleMark(40001, 'o', CalendarHistory::Toggle::kClick);
  // The mark makes the calendar modified, so New will ask about saving. The answer has to be
  // queued before the call, since the question comes up inside it.
  prompts.yes_no_cancel.push_back(Answer::kNo);
  commands.New();
  EXPECT_FALSE(commands.History().CanUndo());

  // New has just emptied the history, so a fresh mark is needed: without it Open would have
  // nothing to ask about and no step to drop.
  commands.History().ToggleMark(40001, 'o', CalendarHistory::Toggle::kClick);
  prompts.yes_no_cancel.push_back(Answer::kNo);
  prompts.open_files.push_back(path);
  commands.Open();
  EXPECT_FALSE(commands.History().CanUndo());
  EXPECT_FALSE(commands.History().CanRedo());
  EXPECT_FALSE(commands.History().Modified());
  EXPECT_EQ(prompts.Complaint(), QString());
}

}  // namespace
}  // namespace quindra
