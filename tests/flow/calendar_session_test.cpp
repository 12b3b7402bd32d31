/*
 * Runs the commands of a calendar session (save, save as, new, open, load at start, close) against
 * real files in a temporary directory and fake prompts. A test first puts files in place and
 * queues the answers, then runs the command, then compares the log of prompts, the caption, the
 * current name, the modified flag and the bytes on disk. Answers must be queued before the
 * command, because the prompts take them while it runs. The tables share one fixture, which starts
 * with a loaded record and two files of old content. The single tests at the end cover files that
 * change, vanish or cannot be read between loading and closing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "flow/calendar_session.h"
#include "storage/calendar_file.h"
#include "storage/settings_file.h"
#include "storage/system_error_text.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/file_helpers.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {
namespace {

using testing::FakePrompts;
using testing::ReadBytes;
using testing::WriteBytes;
using Events = std::vector<std::string>;

// Names the case in test listings instead of dumping its bytes.
template <typename Case>
requires requires(const Case& c) { c.name; }
// The constraint limits this to types with a name member, so the overload for Marks below and
// GoogleTest's own printers stay in use for everything else.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Only the last extension goes, so "a.b.tvk" keeps "a.b", and a dot in a directory name is no
// extension. Backslashes do not separate directories here: "C:\\x\\k" stays whole. A name that is
// nothing but an extension leaves the two spaces around an empty name, while no name at all gives
// the bare program name without a dash.
TEST(CaptionForFileNameTest, NameWithoutDirectoryAndExtension) {
  const std::pair<QString, QString> cases[] = {
      {"", "Quindra"},
      {"/home/a/data.tvk", "Quindra - data "},
      {"a.b.tvk", "Quindra - a.b "},
      {"noext", "Quindra - noext "},
      {"/home/a.b/noext", "Quindra - noext "},
      {"/home/a/C:\\x\\k.tvk", "Quindra - C:\\x\\k "},
      {"/home/a/.tvk", "Quindra -  "},
      {"/home/ž/koledar.tvk", "Quindra - koledar "},
  };
  for (const auto& [file_name, caption] : cases) {
    EXPECT_EQ(CaptionForFileName(file_name), caption) << file_name.toStdString();
  }
}

// Day 7 occurs in no record that the tests save, so a file left alone can be told from one that
// was written.
constexpr char kOldContent[] = "1\r\nM7\r\n";
// The first word is the kind of prompt as the fake logs it; the rest is the text of the question,
// compared letter by letter.
constexpr char kNewQuestion[] = "ask Ali želiš najprej shraniti staro datoteko?";

constexpr DayNumber kToday = 40100;

// Holds marks and no predictions. A document that has loaded it has predictions as well, which is
// why the tests compare the two through MarksOf.
CycleRecord SomeRecord() {
  CycleRecord record;
  record.FirstDays = {40000, 40028};
  record.OtherMarks = {{40003, 'o'}};
  return record;
}

// The marks alone: a loaded record also holds the predictions its recomputation made.
struct Marks {
  std::vector<DayNumber> FirstDays;
  std::vector<OtherMark> OtherMarks;
  bool operator==(const Marks&) const = default;
};

Marks MarksOf(const CycleRecord& record) { return {record.FirstDays, record.OtherMarks}; }

void PrintTo(const Marks& marks, std::ostream* os) {
  *os << marks.FirstDays.size() << " first days, " << marks.OtherMarks.size() << " other marks";
}

// The reports of a record as a recomputation after loading it gives them.
Reports ReportsOf(const CycleRecord& record) {
  // A document of its own leaves the one under test untouched. It gets the same day and the same
  // date text, so that equal marks give equal report lines.
  CalendarDocument document(kToday, DayMonthYearText);
  document.LoadContent(CalendarContent{record, std::nullopt});
  return document.CurrentReports();
}

// Files in the cases are named relative to a temporary directory; "missing/..." cannot be
// written, an absolute name is taken as it is. A dialog given as nullptr must not be shown,
// "" is cancelled.
class CalendarSessionTest : public ::testing::Test {
 protected:
  // The record goes straight into the document, past the session: the session has no current name
  // yet and has read neither of the two files. Tests that need a file the session knows load it
  // with LoadAtStartup.
  CalendarSessionTest() {
    WriteBytes(Path("cur.tvk"), kOldContent);
    WriteBytes(Path("chosen.tvk"), kOldContent);
    document_.LoadContent(CalendarContent{SomeRecord(), std::nullopt});
  }

  // Checked after every test on this fixture, so a complaint of the prompts fails a test even when
  // its own expectations hold.
  void TearDown() override { EXPECT_EQ(prompts_.Complaint(), QString()); }

  // A mark set and taken back: the record is as before and counts as changed.
  void MakeModified() {
    // Day 40010 has no mark in SomeRecord, so the first click adds one and the second removes it.
    // On a day that is already marked, the first click would remove the mark instead.
    commands_.History().ToggleMark(40010, kOtherObservationMark, CalendarHistory::Toggle::kClick);
    commands_.History().ToggleMark(40010, kOtherObservationMark, CalendarHistory::Toggle::kClick);
  }

  QString Path(const std::string& name) const {
    // An empty name must stay empty, as it stands for a calendar without a file or a cancelled
    // dialog; joined to the directory it would become a path. Absolute names such as
    // "/proc/self/mem" also pass through unchanged.
    if (name.empty() || name.front() == '/') return QString::fromStdString(name);
    return dir_.filePath(QString::fromStdString(name));
  }

  // A chosen file that exists is another calendar in these cases: the question about replacing
  // it is answered Yes.
  void QueueSaveChoice(const char* choice) {
    if (choice == nullptr) return;
    // An empty choice is queued as an empty file name, which is how the fake dialog is cancelled.
    prompts_.save_files.push_back(SaveChoice{*choice == '\0' ? QString() : Path(choice)});
    // Looks at the disk at the time of queueing, so the files of a test must be in place first.
    // For "chosen.tvk", which the constructor writes, a Yes is queued; for "missing/chosen.tvk"
    // there is nothing to replace and no answer is queued.
    if (*choice != '\0' && QFileInfo::exists(Path(choice))) prompts_.yes_no.push_back(true);
  }

  // The events without the questions about replacing a file, which QueueSaveChoice answers.
  Events EventsBesideReplacing() const {
    Events events;
    for (const std::string& event : prompts_.events) {
      // The question New and Open ask also begins with "ask" but goes on with "Ali", so it stays
      // in the list.
      if (!event.starts_with("ask Datoteka »")) events.push_back(event);
    }
    return events;
  }

  // Which of the two prepared files now holds the record; the other keeps its old content.
  void ExpectWritten(const std::string& written, const CycleRecord& record) const {
    // An empty name, or one under "missing/", matches neither file, so both must then hold the old
    // content. The expected bytes use the tab the document has at the time of this call.
    for (const std::string name : {"cur.tvk", "chosen.tvk"}) {
      EXPECT_EQ(ReadBytes(Path(name)), name == written ? SerializeCalendar(record, document_.Tab())
                                                       : std::string(kOldContent))
          << name;
    }
  }

  // Every write error names the file it could not write.
  void ExpectErrorsName(const QString& file_name) const {
    // Passes when there were no errors at all. Whether one was shown is settled by the list of
    // events or by a count in the test.
    for (const QString& error : prompts_.errors) {
      EXPECT_TRUE(error.startsWith(QStringLiteral("Datoteke »%1« ").arg(file_name)))
          << error.toStdString();
    }
  }

  QTemporaryDir dir_;
  CalendarDocument document_{kToday, DayMonthYearText};
  FakePrompts prompts_;
  // The session is built from the document and the prompts and must stay declared after them.
  CalendarSession commands_{document_, prompts_};
};

// One run of Save or Save as on a modified calendar. `written` names the prepared file that must
// hold the record afterwards, and is empty when neither may change.
struct SaveCase {
  const char* name;
  bool save_as;
  std::string current;
  const char* dialog;
  std::string written;
  bool modified_after;
  std::string name_after;
  const char* caption;  // after the command; before it, the caption of `current`
  Events events;
};

// The interface adds the case to a fixture that is already a test class, so the same helpers serve
// the tables and the single tests.
class SaveTest : public CalendarSessionTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTest, WritesAndClearsModifiedOnlyWhenWritten) {
  const SaveCase& c = GetParam();
  commands_.SetCurrentFileName(Path(c.current));
  // Gives the caption of the current file before the command, so that the check afterwards shows
  // whether a cancelled or failed save left it alone.
  commands_.UpdateCaption();
  // The history has to be modified beforehand: otherwise a flag found clear afterwards would not
  // show that the save cleared it.
  MakeModified();
  QueueSaveChoice(c.dialog);

  c.save_as ? commands_.SaveAs() : commands_.Save();

  EXPECT_EQ(EventsBesideReplacing(), c.events);
  ExpectWritten(c.written, SomeRecord());
  EXPECT_EQ(commands_.History().Modified(), c.modified_after);
  EXPECT_EQ(commands_.CurrentFileName(), Path(c.name_after));
  EXPECT_EQ(commands_.Caption(), QString::fromUtf8(c.caption));
  // An error must name the file that was tried: the one from the dialog when there was a dialog,
  // else the current one.
  ExpectErrorsName(Path(c.dialog != nullptr ? c.dialog : c.current));
  EXPECT_EQ(MarksOf(document_.Record()), MarksOf(SomeRecord()));
}

// In SaveToUnwritableChoice the calendar has no name, the dialog gives "missing/chosen.tvk", and
// the write fails because that directory does not exist. The log then holds the dialog and the
// error, the name is still empty, the caption is still bare and the calendar still counts as
// modified. SaveAsToUnwritableChoice is the same with a name to fall back on, which must survive.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTest,
    ::testing::Values(SaveCase{"SaveToCurrent",
                               false,
                               "cur.tvk",
                               nullptr,
                               "cur.tvk",
                               false,
                               "cur.tvk",
                               "Quindra - cur ",
                               {}},
                      SaveCase{"SaveWithoutName",
                               false,
                               "",
                               "chosen.tvk",
                               "chosen.tvk",
                               false,
                               "chosen.tvk",
                               "Quindra - chosen ",
                               {"save dialog"}},
                      SaveCase{
                          "SaveCancelled", false, "", "", "", true, "", "Quindra", {"save dialog"}},
                      SaveCase{"SaveToUnwritableCurrent",
                               false,
                               "missing/cur.tvk",
                               nullptr,
                               "",
                               true,
                               "missing/cur.tvk",
                               "Quindra - cur ",
                               {"error"}},
                      // A name is taken only once written.
                      SaveCase{"SaveToUnwritableChoice",
                               false,
                               "",
                               "missing/chosen.tvk",
                               "",
                               true,
                               "",
                               "Quindra",
                               {"save dialog", "error"}},
                      SaveCase{"SaveAsReplacesChosenFile",
                               true,
                               "cur.tvk",
                               "chosen.tvk",
                               "chosen.tvk",
                               false,
                               "chosen.tvk",
                               "Quindra - chosen ",
                               {"save dialog"}},
                      SaveCase{"SaveAsCancelled",
                               true,
                               "cur.tvk",
                               "",
                               "",
                               true,
                               "cur.tvk",
                               "Quindra - cur ",
                               {"save dialog"}},
                      SaveCase{"SaveAsToUnwritableChoice",
                               true,
                               "cur.tvk",
                               "missing/chosen.tvk",
                               "",
                               true,
                               "cur.tvk",
                               "Quindra - cur ",
                               {"save dialog", "error"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// After a failed Save as, Save and closing write the calendar's own file and the settings
// remember it.
TEST_F(CalendarSessionTest, FailedSaveAsLeavesTheNameAsItWas) {
  commands_.SetCurrentFileName(Path("cur.tvk"));
  commands_.UpdateCaption();
  MakeModified();
  QueueSaveChoice("missing/chosen.tvk");
  commands_.SaveAs();
  // Makes sure the Save as really failed; without that, the rest of the test would prove nothing
  // about the name that was kept.
  EXPECT_EQ(prompts_.errors.size(), 1);

  // No dialog is queued for this save: it has to go to "cur.tvk" without asking for a name.
  commands_.Save();
  EXPECT_EQ(commands_.CurrentFileName(), Path("cur.tvk"));
  EXPECT_EQ(commands_.Caption(), QStringLiteral("Quindra - cur "));
  ExpectWritten("cur.tvk", SomeRecord());
  EXPECT_TRUE(commands_.Close(Path("Tavrik.ini"), DisplayOptions{}));
  // The settings must carry the name of the calendar's own file and not the one that could not be
  // written.
  EXPECT_EQ(ReadBytes(Path("Tavrik.ini")),
            SerializeSettings(Path("cur.tvk").toStdString(), DisplayOptions{}));
}

// One run of New. The answer is empty for a calendar without changes, where no question may come.
// `emptied` tells whether New went through or left the calendar as it was.
struct NewCase {
  const char* name;
  bool modified;
  std::string current;
  std::optional<Answer> answer;
  const char* dialog;
  std::string written;
  bool emptied;
  const char* caption;  // after the command; before it, the caption of `current`
  Events events;
};

class NewTest : public CalendarSessionTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(NewTest, EmptiesUnlessTheAskedSaveFails) {
  const NewCase& c = GetParam();
  commands_.SetCurrentFileName(Path(c.current));
  commands_.UpdateCaption();
  if (c.modified) MakeModified();
  if (c.answer) prompts_.yes_no_cancel.push_back(*c.answer);
  QueueSaveChoice(c.dialog);
  // Copied after the marks are toggled and before New runs. After a successful New the document is
  // empty, and this copy is what the saved file is compared with.
  const CycleRecord before = document_.Record();
  const Reports reports_before = document_.CurrentReports();

  commands_.New();

  EXPECT_EQ(EventsBesideReplacing(), c.events);
  EXPECT_EQ(commands_.Caption(), QString::fromUtf8(c.caption));
  if (c.emptied) {
    EXPECT_TRUE(document_.Record().IsEmpty());
    EXPECT_TRUE(document_.CurrentReports().Menstruation.empty());
    EXPECT_TRUE(document_.CurrentReports().Pregnancy.empty());
    EXPECT_EQ(commands_.CurrentFileName(), QString());
    // A fresh calendar has nothing to lose, so the flag must be clear even when the user chose not
    // to save the changes.
    EXPECT_FALSE(commands_.History().Modified());
  } else {
    EXPECT_EQ(document_.Record(), before);
    EXPECT_EQ(document_.CurrentReports().Menstruation, reports_before.Menstruation);
    // Holds for each case that stops, because New stops only in cases that began modified. A
    // failed or cancelled save must not pass for a successful one.
    EXPECT_TRUE(commands_.History().Modified());
  }
  ExpectWritten(c.written, before);
}

// Yes leads to a save that can go three ways. YesWritesCurrent writes "cur.tvk" and then empties
// the calendar. YesWithoutNameCancelledStops gets as far as the dialog, and UnwritableCurrentStops
// as far as the error; both keep the record and the modified flag. No empties without writing, and
// Cancel does neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewTest,
    ::testing::Values(NewCase{"NotModifiedAsksNothing",
                              false,
                              "cur.tvk",
                              std::nullopt,
                              nullptr,
                              "",
                              true,
                              "Quindra",
                              {}},
                      NewCase{"YesWritesCurrent",
                              true,
                              "cur.tvk",
                              Answer::kYes,
                              nullptr,
                              "cur.tvk",
                              true,
                              "Quindra",
                              {kNewQuestion}},
                      NewCase{"YesWithoutNameSavesChosen",
                              true,
                              "",
                              Answer::kYes,
                              "chosen.tvk",
                              "chosen.tvk",
                              true,
                              "Quindra",
                              {kNewQuestion, "save dialog"}},
                      // She asked for a save and cancelled its dialog: she is back where she was.
                      NewCase{"YesWithoutNameCancelledStops",
                              true,
                              "",
                              Answer::kYes,
                              "",
                              "",
                              false,
                              "Quindra",
                              {kNewQuestion, "save dialog"}},
                      NewCase{"NoSavesNothing",
                              true,
                              "cur.tvk",
                              Answer::kNo,
                              nullptr,
                              "",
                              true,
                              "Quindra",
                              {kNewQuestion}},
                      // Cancel, and Escape with it, changes nothing.
                      NewCase{"CancelChangesNothing",
                              true,
                              "cur.tvk",
                              Answer::kCancel,
                              nullptr,
                              "",
                              false,
                              "Quindra - cur ",
                              {kNewQuestion}},
                      NewCase{"UnwritableCurrentStops",
                              true,
                              "missing/cur.tvk",
                              Answer::kYes,
                              nullptr,
                              "",
                              false,
                              "Quindra - cur ",
                              {kNewQuestion, "error"}},
                      NewCase{"UnwritableChoiceStops",
                              true,
                              "",
                              Answer::kYes,
                              "missing/chosen.tvk",
                              "",
                              false,
                              "Quindra",
                              {kNewQuestion, "save dialog", "error"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// One run of Open on a modified calendar. The order of the fields counts, as the cases fill them
// by position and leave out the last two where the defaults fit.
struct OpenCase {
  const char* name;
  std::string choice;  // "" cancels
  // Written under the chosen name before the command runs; without a value nothing is written
  // there, so the file is missing or, for an absolute name, is what the system provides.
  std::optional<std::string> content;
  // Also true for a file that does not exist: its name is taken while the record stays.
  bool read_whole;
  ReportTab tab_after;
  const char* caption;  // after the command; before it, the caption of `current`
  Events events;
  bool save_first = false;  // the answer to the question about the changes
  std::string current = "cur.tvk";
};

class OpenTest : public CalendarSessionTest, public ::testing::WithParamInterface<OpenCase> {};

// Open asks New's question about changes first; a file that cannot be read whole changes
// nothing.
TEST_P(OpenTest, TakesFileOnlyWhenItCouldBeRead) {
  const OpenCase& c = GetParam();
  commands_.SetCurrentFileName(Path(c.current));
  commands_.UpdateCaption();
  // Done in all cases, so the question about changes comes up each time and an answer to it is
  // always queued.
  MakeModified();
  prompts_.yes_no_cancel.push_back(c.save_first ? Answer::kYes : Answer::kNo);
  // A failed save ends the command before the open dialog. No file is queued for that case,
  // although "other.tvk" is still written and would be readable.
  const bool save_fails = c.save_first && c.current.starts_with("missing/");
  if (!save_fails) prompts_.open_files.push_back(c.choice.empty() ? QString() : Path(c.choice));
  if (c.content) WriteBytes(Path(c.choice), *c.content);
  const Reports reports_before = document_.CurrentReports();

  commands_.Open();

  EXPECT_EQ(EventsBesideReplacing(), c.events);
  EXPECT_EQ(commands_.Caption(), QString::fromUtf8(c.caption));
  EXPECT_EQ(commands_.CurrentFileName(), Path(c.read_whole ? c.choice : c.current));
  // The flag is clear after a file was taken or after the changes were saved. Cancelled: neither
  // happened, so it stays set. SavesChangesFirstWhenAsked: the save went through before the dialog
  // was cancelled, so it is clear. FailedSaveOfChangesStops: the save was asked for but failed, so
  // it stays set.
  EXPECT_EQ(commands_.History().Modified(), !c.read_whole && !(c.save_first && !save_fails));
  ExpectWritten(c.save_first && !save_fails ? c.current : "", SomeRecord());
  const bool replaced = c.read_whole && c.content.has_value();
  // Only a file that was there and read whole replaces the record. For a missing file the earlier
  // marks are expected, though under the new name.
  const CycleRecord expected = replaced ? ParseCalendar(*c.content).Content.Record : SomeRecord();
  EXPECT_EQ(MarksOf(document_.Record()), MarksOf(expected));
  EXPECT_EQ(document_.Tab(), c.tab_after);
  // A file taken over is recomputed; anything else leaves the reports as they were.
  const Reports reports = c.read_whole ? ReportsOf(expected) : reports_before;
  EXPECT_EQ(document_.CurrentReports().Menstruation, reports.Menstruation);
  EXPECT_EQ(document_.CurrentReports().Pregnancy, reports.Pregnancy);
  // The error belongs to the step that failed: the current file when saving the changes went
  // wrong, else the file chosen for opening.
  ExpectErrorsName(save_fails ? Path(c.current) : Path(c.choice));
}

// In ConversionErrorChangesNothing the tab line and M100 can be read before "Mx" fails, yet
// neither may be taken over: the tab, marks and name stay. For ReadErrorChangesNothing,
// "/proc/self/mem" is a Linux file that opens but fails when read from its start, so the error
// arises in reading and not in opening. The expected tab differs from the first one only in
// FileWithTab, whose first line is 2.
INSTANTIATE_TEST_SUITE_P(Cases, OpenTest,
                         ::testing::Values(OpenCase{"Cancelled",
                                                    "",
                                                    std::nullopt,
                                                    false,
                                                    ReportTab::kMenstruation,
                                                    "Quindra - cur ",
                                                    {kNewQuestion, "open dialog"}},
                                           OpenCase{"SavesChangesFirstWhenAsked",
                                                    "",
                                                    std::nullopt,
                                                    false,
                                                    ReportTab::kMenstruation,
                                                    "Quindra - cur ",
                                                    {kNewQuestion, "open dialog"},
                                                    true},
                                           OpenCase{"FailedSaveOfChangesStops",
                                                    "other.tvk",
                                                    "M100\r\n",
                                                    false,
                                                    ReportTab::kMenstruation,
                                                    "Quindra - cur ",
                                                    {kNewQuestion, "error"},
                                                    true,
                                                    "missing/cur.tvk"},
                                           OpenCase{"FileWithTab",
                                                    "other.tvk",
                                                    "2\r\nM100\r\no101\r\n",
                                                    true,
                                                    ReportTab::kPregnancy,
                                                    "Quindra - other ",
                                                    {kNewQuestion, "open dialog"}},
                                           OpenCase{"FileWithoutTab",
                                                    "other.tvk",
                                                    "M100\r\n",
                                                    true,
                                                    ReportTab::kMenstruation,
                                                    "Quindra - other ",
                                                    {kNewQuestion, "open dialog"}},
                                           OpenCase{"MissingFileKeepsRecordTakesName",
                                                    "other.tvk",
                                                    std::nullopt,
                                                    true,
                                                    ReportTab::kMenstruation,
                                                    "Quindra - other ",
                                                    {kNewQuestion, "open dialog"}},
                                           OpenCase{"ConversionErrorChangesNothing",
                                                    "other.tvk",
                                                    "2\r\nM100\r\nMx\r\n",
                                                    false,
                                                    ReportTab::kMenstruation,
                                                    "Quindra - cur ",
                                                    {kNewQuestion, "open dialog", "error"}},
                                           OpenCase{"ReadErrorChangesNothing",
                                                    "/proc/self/mem",
                                                    std::nullopt,
                                                    false,
                                                    ReportTab::kMenstruation,
                                                    "Quindra - cur ",
                                                    {kNewQuestion, "open dialog", "error"}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// One run of Close. The dialogs and the choices are two separate queues, each used up in its own
// order, while `events` shows how they interleave.
struct CloseCase {
  const char* name;
  std::string current;
  bool has_marks;
  std::vector<const char*> dialogs;
  std::vector<int> choices;  // after a failed save: 0 another name, 1 close anyway, 2 stay
  bool settings_writable;
  std::string written;
  bool closes;
  // An empty string is not the same as no value: the settings are then written, but without a file
  // name.
  std::optional<std::string> remembered;  // nullopt: the settings are not written
  const char* caption;                    // after closing
  Events events;
  bool nothing_failed = false;  // the way out comes after a cancelled save dialog
};

class CloseTest : public CalendarSessionTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, SavesCalendarThenSettings) {
  const CloseCase& c = GetParam();
  // A plain file standing where a directory would be needed makes the settings unwritable,
  // whatever rights the user running the test has.
  WriteBytes(Path("plain"), "");
  const QString settings_path =
      Path(c.settings_writable ? "config/Tavrik.ini" : "plain/Tavrik.ini");
  const DisplayOptions options{
      .ShowPredictedFirstDays = false, .ShowPredictedOvulation = true, .ShowFertileDays = false};
  commands_.SetCurrentFileName(Path(c.current));
  commands_.UpdateCaption();
  // No mark is toggled in these cases, so the history is unmodified throughout. A calendar with
  // marks must still be saved, because the session has not read it from any file; with the record
  // cleared and no name, nothing is saved or asked.
  if (!c.has_marks) document_.Clear();
  const CycleRecord before = document_.Record();
  for (const char* dialog : c.dialogs) QueueSaveChoice(dialog);
  // All answers are queued before the close, since one call can go several times through the
  // choice and the save dialog.
  prompts_.choices.assign(c.choices.begin(), c.choices.end());

  EXPECT_EQ(commands_.Close(settings_path, options), c.closes);

  EXPECT_EQ(EventsBesideReplacing(), c.events);
  EXPECT_EQ(commands_.Caption(), QString::fromUtf8(c.caption));
  ExpectWritten(c.written, before);
  EXPECT_FALSE(commands_.History().Modified());
  // ReadBytes gives "<missing>" for a file that is not there, so a case without a remembered name
  // requires that no settings were written.
  const std::string settings =
      c.remembered ? SerializeSettings(Path(*c.remembered).toStdString(), options) : "<missing>";
  EXPECT_EQ(ReadBytes(settings_path), settings);
  // The way out names what could not be written; another name is the default, and Escape
  // stays.
  for (const QString& text : prompts_.choice_texts) {
    // After a failed write the text begins with the file and the reason. After a cancelled dialog
    // nothing has failed, so it must not begin that way; the closing sentence is the same in both.
    EXPECT_EQ(text.startsWith(QStringLiteral("Datoteke »")), !c.nothing_failed)
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Koledar ni shranjen. Kaj želiš storiti?")));
  }
  for (const QStringList& offered : prompts_.choice_offers) {
    // The numbers in the cases are positions in this list: 0 saves under another name, 1 closes
    // without saving, 2 stays. A change of order here changes what the cases mean.
    EXPECT_EQ(offered,
              (QStringList{"Shrani kot …", "Zapri brez shranjevanja", "Ostani v programu"}));
  }
  for (const int default_choice : prompts_.choice_defaults) EXPECT_EQ(default_choice, 0);
}

// ElsewhereFailingAsksAgain goes round twice: "missing/cur.tvk" fails, choice 0 opens the dialog,
// "missing/chosen.tvk" fails too, and choice 2 stays. The log is choose, save dialog, choose, with
// no separate error, because the reason is part of the question. In UnwritableSettingsStillCloses
// the calendar itself is written, so losing the settings is worth an error but does not keep the
// window open.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseTest,
    ::testing::Values(
        CloseCase{"WritesCurrentUnasked",
                  "cur.tvk",
                  true,
                  {},
                  {},
                  true,
                  "cur.tvk",
                  true,
                  "cur.tvk",
                  "Quindra - cur ",
                  {}},
        CloseCase{"EmptyRecordWithoutName", "", false, {}, {}, true, "", true, "", "Quindra", {}},
        // A cancelled save dialog is asked about, never taken as leave to lose the marks.
        CloseCase{"MarksWithoutNameCancelledClosesWhenAsked",
                  "",
                  true,
                  {""},
                  {1},
                  true,
                  "",
                  true,
                  "",
                  "Quindra",
                  {"save dialog", "choose"},
                  true},
        CloseCase{"MarksWithoutNameCancelledStays",
                  "",
                  true,
                  {""},
                  {2},
                  true,
                  "",
                  false,
                  std::nullopt,
                  "Quindra",
                  {"save dialog", "choose"},
                  true},
        CloseCase{"MarksWithoutNameCancelledThenSaved",
                  "",
                  true,
                  {"", "chosen.tvk"},
                  {0},
                  true,
                  "chosen.tvk",
                  true,
                  "chosen.tvk",
                  "Quindra - chosen ",
                  {"save dialog", "choose", "save dialog"},
                  true},
        CloseCase{"MarksWithoutNameSaved",
                  "",
                  true,
                  {"chosen.tvk"},
                  {},
                  true,
                  "chosen.tvk",
                  true,
                  "chosen.tvk",
                  "Quindra - chosen ",
                  {"save dialog"}},
        CloseCase{"UnwritableCurrentStays",
                  "missing/cur.tvk",
                  true,
                  {},
                  {2},
                  true,
                  "",
                  false,
                  std::nullopt,
                  "Quindra - cur ",
                  {"choose"}},
        CloseCase{"UnwritableCurrentClosesWithoutSaving",
                  "missing/cur.tvk",
                  true,
                  {},
                  {1},
                  true,
                  "",
                  true,
                  "missing/cur.tvk",
                  "Quindra - cur ",
                  {"choose"}},
        CloseCase{"UnwritableCurrentSavedElsewhere",
                  "missing/cur.tvk",
                  true,
                  {"chosen.tvk"},
                  {0},
                  true,
                  "chosen.tvk",
                  true,
                  "chosen.tvk",
                  "Quindra - chosen ",
                  {"choose", "save dialog"}},
        CloseCase{"ElsewhereCancelledAsksAgain",
                  "missing/cur.tvk",
                  true,
                  {""},
                  {0, 2},
                  true,
                  "",
                  false,
                  std::nullopt,
                  "Quindra - cur ",
                  {"choose", "save dialog", "choose"}},
        CloseCase{"ElsewhereFailingAsksAgain",
                  "missing/cur.tvk",
                  true,
                  {"missing/chosen.tvk"},
                  {0, 2},
                  true,
                  "",
                  false,
                  std::nullopt,
                  "Quindra - cur ",
                  {"choose", "save dialog", "choose"}},
        CloseCase{"UnwritableChoiceStays",
                  "",
                  true,
                  {"missing/chosen.tvk"},
                  {2},
                  true,
                  "",
                  false,
                  std::nullopt,
                  "Quindra",
                  {"save dialog", "choose"}},
        CloseCase{"UnwritableSettingsStillCloses",
                  "cur.tvk",
                  true,
                  {},
                  {},
                  false,
                  "cur.tvk",
                  true,
                  std::nullopt,
                  "Quindra - cur ",
                  {"error"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// One load at program start. `name_after` is empty when the name must be dropped, and `recomputed`
// tells whether report lines are expected at all.
struct StartCase {
  const char* name;
  std::string file;
  std::optional<std::string> content;
  CycleRecord record_after;
  std::string name_after;
  ReportTab tab_after;
  bool recomputed;
  const char* caption;
  Events events;
};

class StartTest : public CalendarSessionTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, TakesNameUnlessTheFileIsBroken) {
  const StartCase& c = GetParam();
  // The fixture's document already holds a record, so the start is tried on a fresh one. The
  // prompts are shared, which keeps the check in TearDown in force.
  CalendarDocument document(kToday, DayMonthYearText);
  CalendarSession commands(document, prompts_);
  if (c.content) WriteBytes(Path(c.file), *c.content);
  // As after the settings: the remembered name is current while it loads. Its caption shows
  // whether a failed load sets the caption again.
  commands.SetCurrentFileName(Path(c.file));
  commands.UpdateCaption();

  commands.LoadAtStartup(commands.CurrentFileName());

  EXPECT_EQ(EventsBesideReplacing(), c.events);
  EXPECT_EQ(commands.Caption(), QString::fromUtf8(c.caption));
  EXPECT_EQ(MarksOf(document.Record()), MarksOf(c.record_after));
  EXPECT_EQ(commands.CurrentFileName(), Path(c.name_after));
  EXPECT_EQ(document.Tab(), c.tab_after);
  // A missing file still counts as a calendar, an empty one, and gets the reports of an empty
  // record. After a broken file, or with no name, there must be no lines.
  EXPECT_EQ(document.CurrentReports().Menstruation,
            c.recomputed ? ReportsOf(c.record_after).Menstruation : ReportLines{});
  EXPECT_FALSE(commands.History().Modified());
}

// MissingFile and UnreadableFile mark the difference: a file that is not there keeps its name
// without an error, while one that is there but cannot be read gives an error and loses its name.
// In BrokenFile the tab 2 and the mark 40000 come before the bad line, and still the record stays
// empty and the tab is the first one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartTest,
    ::testing::Values(
        StartCase{"CompleteFile",
                  "k.tvk",
                  "2\r\nM40000\r\nM40028\r\no40003\r\n",
                  SomeRecord(),
                  "k.tvk",
                  ReportTab::kPregnancy,
                  true,
                  "Quindra - k ",
                  {}},
        StartCase{"MissingFile",
                  "new.tvk",
                  std::nullopt,
                  {},
                  "new.tvk",
                  ReportTab::kMenstruation,
                  true,
                  "Quindra - new ",
                  {}},
        StartCase{"BrokenFile",
                  "k.tvk",
                  "2\r\nM40000\r\nM 4 0\r\n",
                  {},
                  "",
                  ReportTab::kMenstruation,
                  false,
                  "Quindra",
                  {"error"}},
        StartCase{"UnreadableFile",
                  "/proc/self/mem",
                  std::nullopt,
                  {},
                  "",
                  ReportTab::kMenstruation,
                  false,
                  "Quindra",
                  {"error"}},
        StartCase{
            "NoName", "", std::nullopt, {}, "", ReportTab::kMenstruation, false, "Quindra", {}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Opening and closing alone never rewrites a file: not a hand-edited one, not one that only
// looks like a calendar, not one another window has saved meanwhile.
TEST_F(CalendarSessionTest, UnchangedCalendarIsNotRewrittenAtClose) {
  // The flag tells whether loading must inform the user that part of the content was ignored. In
  // the fifth text the hex escape ends at the space; a hexadecimal digit right behind it would be
  // read as part of the escape.
  const std::pair<std::string, bool> contents[] = {
      {"1\r\nM40000\r\n", false},
      {"", false},
      {"1 made by hand\r\nM40000\r\n", true},
      {"1. milk\r\n2. bread\r\n", true},
      {"2\r\nM40000\r\n\x1a and more", true},
      {"1\rM40000\r\n", true},
  };
  for (const auto& [content, ignored] : contents) {
    WriteBytes(Path("cur.tvk"), content);
    // The rounds share one set of prompts, so the log of the round before has to go, or the counts
    // below would add up.
    prompts_.events.clear();
    commands_.LoadAtStartup(Path("cur.tvk"));
    // Setting the tab that is already shown must not count as a change that closing has to write.
    document_.SetTab(document_.Tab());

    EXPECT_TRUE(commands_.Close(Path("Tavrik.ini"), DisplayOptions{}));

    EXPECT_EQ(ReadBytes(Path("cur.tvk")), content);
    EXPECT_EQ(commands_.Caption(), QStringLiteral("Quindra - cur "));
    // Content that was understood loads silently. For the rest there is one message and no
    // question, either at loading or at closing.
    EXPECT_EQ(prompts_.events.size(), ignored ? 1u : 0u) << content;
    if (ignored) {
      EXPECT_EQ(prompts_.events.front(),
                "information " + IgnoredContentMessage(Path("cur.tvk")).toStdString());
    }
  }
}

TEST_F(CalendarSessionTest, ChangeOrOtherTabIsWrittenAtClose) {
  WriteBytes(Path("cur.tvk"), "1\r\nM40000\r\n");
  commands_.LoadAtStartup(Path("cur.tvk"));
  // Another tab is no step of the history, yet closing must write it: the first line goes from 1
  // to 2 and the mark stays as it was.
  document_.SetTab(ReportTab::kPregnancy);
  EXPECT_TRUE(commands_.Close(Path("Tavrik.ini"), DisplayOptions{}));
  EXPECT_EQ(ReadBytes(Path("cur.tvk")), "2\r\nM40000\r\n");

  // Loading again makes the file just written the known state. The tab now comes from the file, so
  // the 2 has to survive the second write, which adds only the new mark.
  commands_.LoadAtStartup(Path("cur.tvk"));
  commands_.History().ToggleMark(40001, kDischargeMark, CalendarHistory::Toggle::kClick);
  EXPECT_TRUE(commands_.Close(Path("Tavrik.ini"), DisplayOptions{}));
  EXPECT_EQ(ReadBytes(Path("cur.tvk")), "2\r\nM40000\r\ni40001\r\n");
}

// One answer to the question that comes up when the file on disk is no longer the one that was
// read. `choice` is a position in the list of offers checked in the test.
struct ChangedOnDiskCase {
  const char* name;
  int choice;
  const char* dialog;
  // Either "ours" or "theirs", a word for one of the two versions and not the bytes themselves.
  std::string current_after;  // what cur.tvk holds after the close
  bool chosen_written;
  bool closes = true;
};

class ChangedOnDiskTest : public CalendarSessionTest,
                          public ::testing::WithParamInterface<ChangedOnDiskCase> {};

// Another window saved the same file after this one read it.
TEST_P(ChangedOnDiskTest, UserDecidesBeforeItIsOverwritten) {
  const ChangedOnDiskCase& c = GetParam();
  WriteBytes(Path("cur.tvk"), "1\r\nM40000\r\n");
  // The order makes the conflict: load, mark, and only then the write by the other side. Written
  // before the load, the other version would simply be the calendar that was read.
  commands_.LoadAtStartup(Path("cur.tvk"));
  commands_.History().ToggleMark(40028, kMenstruationMark, CalendarHistory::Toggle::kClick);
  // The other window marks 40029 and this one 40028, so the file shows whose version it holds.
  const std::string theirs = "1\r\nM40000\r\nM40029\r\n";
  WriteBytes(Path("cur.tvk"), theirs);
  prompts_.choices.push_back(c.choice);
  QueueSaveChoice(c.dialog);
  prompts_.events.clear();

  EXPECT_EQ(commands_.Close(Path("Tavrik.ini"), DisplayOptions{}), c.closes);

  // An assertion, as the lines below take the first element and must not run on an empty list.
  ASSERT_EQ(prompts_.choice_texts.size(), 1);
  EXPECT_TRUE(prompts_.choice_texts[0].contains(Path("cur.tvk")));
  // Return saves both versions; Escape, the last choice, changes nothing and stays.
  EXPECT_EQ(prompts_.choice_offers[0],
            (QStringList{"Vseeno shrani", "Shrani kot …", "Ne shrani", "Prekliči"}));
  EXPECT_EQ(prompts_.choice_defaults[0], 1);
  const std::string ours = "1\r\nM40000\r\nM40028\r\n";
  EXPECT_EQ(ReadBytes(Path("cur.tvk")), c.current_after == "ours" ? ours : theirs);
  EXPECT_EQ(ReadBytes(Path("chosen.tvk")), c.chosen_written ? ours : kOldContent);
}

// Only CancelStays keeps the window open. DoNotSave leaves the same file behind but closes, so the
// new mark is given up there on purpose.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedOnDiskTest,
    ::testing::Values(ChangedOnDiskCase{"WriteAnyway", 0, nullptr, "ours", false},
                      ChangedOnDiskCase{"SaveElsewhere", 1, "chosen.tvk", "theirs", true},
                      ChangedOnDiskCase{"DoNotSave", 2, nullptr, "theirs", false},
                      ChangedOnDiskCase{"CancelStays", 3, nullptr, "theirs", false, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// At New, Cancel in the question about the changed file, or a cancelled save dialog after
// "Shrani kot …", keeps the calendar.
TEST_F(CalendarSessionTest, NewStopsWhenTheChangedFileQuestionIsCancelled) {
  // Choice 3 is Cancel in the question itself; choice 1 goes on to the save dialog, which is then
  // cancelled. Both must end the same way.
  for (const auto& [choice, dialog] : {std::pair{3, false}, std::pair{1, true}}) {
    WriteBytes(Path("cur.tvk"), "1\r\nM40000\r\n");
    // Loading starts each round from the same state: it replaces the mark and the modified flag
    // that the stopped New of the round before has kept.
    commands_.LoadAtStartup(Path("cur.tvk"));
    commands_.History().ToggleMark(40028, kMenstruationMark, CalendarHistory::Toggle::kClick);
    WriteBytes(Path("cur.tvk"), "2\r\n");
    // Yes to saving the changes is what leads to the question about the changed file; with No, New
    // would not touch the file.
    prompts_.yes_no_cancel.push_back(Answer::kYes);
    prompts_.choices.push_back(choice);
    if (dialog) QueueSaveChoice("");

    commands_.New();

    EXPECT_EQ(commands_.CurrentFileName(), Path("cur.tvk"));
    EXPECT_EQ(document_.Record().FirstDays, (std::vector<DayNumber>{40000, 40028}));
    EXPECT_TRUE(commands_.History().Modified());
    // The other side's version has to survive as well: a stopped New writes nothing over it.
    EXPECT_EQ(ReadBytes(Path("cur.tvk")), "2\r\n");
  }
}

TEST_F(CalendarSessionTest, OpenCancelledAtTheQuestionChangesNothing) {
  commands_.SetCurrentFileName(Path("cur.tvk"));
  MakeModified();
  prompts_.yes_no_cancel.push_back(Answer::kCancel);

  commands_.Open();

  // The whole log is compared, so neither a save nor an open dialog may follow the cancelled
  // question.
  EXPECT_EQ(prompts_.events, (Events{kNewQuestion}));
  EXPECT_EQ(commands_.CurrentFileName(), Path("cur.tvk"));
  EXPECT_EQ(MarksOf(document_.Record()), MarksOf(SomeRecord()));
  EXPECT_TRUE(commands_.History().Modified());
}

TEST_F(CalendarSessionTest, SaveAsksWhenTheFileChangedAndNotAfterItsOwnWrite) {
  WriteBytes(Path("cur.tvk"), "1\r\nM40000\r\n");
  commands_.LoadAtStartup(Path("cur.tvk"));
  commands_.History().ToggleMark(40028, kMenstruationMark, CalendarHistory::Toggle::kClick);
  commands_.Save();
  commands_.History().ToggleMark(40056, kMenstruationMark, CalendarHistory::Toggle::kClick);
  // The second save finds a file that differs from the one loaded, but it is what the session
  // wrote itself. The content to compare with must therefore move on with each save, or this one
  // would ask.
  commands_.Save();
  EXPECT_TRUE(prompts_.choice_texts.isEmpty());

  WriteBytes(Path("cur.tvk"), "2\r\n");
  commands_.History().ToggleMark(40084, kMenstruationMark, CalendarHistory::Toggle::kClick);
  // Choice 2 declines to save: the other side's bytes stay and the calendar still counts as
  // modified, so the new mark is not taken for saved.
  prompts_.choices.push_back(2);
  commands_.Save();
  EXPECT_EQ(prompts_.choice_texts.size(), 1);
  EXPECT_EQ(ReadBytes(Path("cur.tvk")), "2\r\n");
  EXPECT_TRUE(commands_.History().Modified());
}

// Whatever way the name came (picked, typed whole, completed with ".tvk"), an existing file
// may be another calendar.
TEST_F(CalendarSessionTest, ExistingOtherFileIsAskedAbout) {
  commands_.SetCurrentFileName(Path("cur.tvk"));
  // The answers are queued by hand, because QueueSaveChoice would say Yes at once. The first
  // refusal must lead back to the dialog and not end the command, so the same file is chosen and
  // asked about a second time.
  prompts_.save_files.push_back(SaveChoice{Path("chosen.tvk")});
  prompts_.yes_no.push_back(false);
  prompts_.save_files.push_back(SaveChoice{Path("chosen.tvk")});
  prompts_.yes_no.push_back(true);

  commands_.SaveAs();

  const std::string question =
      "ask Datoteka »" + Path("chosen.tvk").toStdString() + "« že obstaja. Ali jo želiš zamenjati?";
  // Uses the full log, since the question about replacing is the point here and
  // EventsBesideReplacing would drop it.
  EXPECT_EQ(prompts_.events, (Events{"save dialog", question, "save dialog", question}));
  EXPECT_EQ(commands_.Caption(), QStringLiteral("Quindra - chosen "));
  ExpectWritten("chosen.tvk", SomeRecord());
}

TEST_F(CalendarSessionTest, NewFileOrTheCalendarsOwnIsNotAskedAbout) {
  // No answer about replacing is queued for any of the three saves. The first file does not exist
  // yet; from the second on it is the calendar's own.
  prompts_.save_files.push_back(SaveChoice{Path("fresh.tvk")});
  commands_.SaveAs();
  EXPECT_EQ(commands_.Caption(), QStringLiteral("Quindra - fresh "));
  prompts_.save_files.push_back(SaveChoice{Path("fresh.tvk")});
  commands_.SaveAs();
  // The same file in another spelling: comparing the two names as text would take it for a
  // different file and ask.
  prompts_.save_files.push_back(SaveChoice{dir_.path() + QStringLiteral("/./fresh.tvk")});
  commands_.SaveAs();

  EXPECT_EQ(prompts_.events, (Events{"save dialog", "save dialog", "save dialog"}));
  // Each dialog opens at the calendar's file as it then was.
  EXPECT_EQ(prompts_.save_dialog_files, (QStringList{"", Path("fresh.tvk"), Path("fresh.tvk")}));
  EXPECT_EQ(ReadBytes(Path("fresh.tvk")), SerializeCalendar(SomeRecord(), document_.Tab()));
}

TEST_F(CalendarSessionTest, MissingFileAtStartIsCreatedAtClose) {
  // A missing file leaves the record in place, so the one from the fixture has to go first;
  // otherwise its marks would be saved as well.
  document_.Clear();
  commands_.LoadAtStartup(Path("new.tvk"));
  // This mark is what makes closing create the file. Without a change a missing file stays
  // missing, as the next test shows.
  commands_.History().ToggleMark(40000, kMenstruationMark, CalendarHistory::Toggle::kClick);

  EXPECT_TRUE(commands_.Close(Path("Tavrik.ini"), DisplayOptions{}));

  EXPECT_EQ(ReadBytes(Path("new.tvk")), "1\r\nM40000\r\n");
  EXPECT_EQ(ReadBytes(Path("Tavrik.ini")),
            SerializeSettings(Path("new.tvk").toStdString(), DisplayOptions{}));
}

// A stick not yet mounted, a share, a sync tool in the middle of a replace: the file may come
// back while the window is open, and an untouched window must not write over it.
TEST_F(CalendarSessionTest, UntouchedCalendarMissingAtStartWritesNothingAtClose) {
  for (const bool comes_back : {false, true}) {
    // Each round has to begin without the file, whatever the round before has left.
    QFile::remove(Path("new.tvk"));
    document_.Clear();
    commands_.LoadAtStartup(Path("new.tvk"));
    // The file appears only after the load, with marks the session has not seen. Saving the empty
    // calendar at closing would destroy them.
    if (comes_back) WriteBytes(Path("new.tvk"), kOldContent);

    EXPECT_TRUE(commands_.Close(Path("Tavrik.ini"), DisplayOptions{}));

    EXPECT_EQ(ReadBytes(Path("new.tvk")), comes_back ? kOldContent : "<missing>");
    // The name is remembered in both rounds, even though no calendar was written, so the next
    // start will look for the file again.
    EXPECT_EQ(ReadBytes(Path("Tavrik.ini")),
              SerializeSettings(Path("new.tvk").toStdString(), DisplayOptions{}));
  }
  // Covers both rounds: neither the missing file nor its return may bring up a message or a
  // question.
  EXPECT_EQ(prompts_.events, Events{});
}

// Something under the name that cannot be read as a calendar is named with the reason, and
// neither it nor its name is taken.
TEST_F(CalendarSessionTest, UnreadableCalendarAtStartIsNamedWithTheReason) {
  // A directory under the calendar's name exists but cannot be read as a file, which on Linux
  // gives EISDIR. The assertion stops the test if it could not be made, as the load would then
  // meet a missing file.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.tvk")));
  commands_.LoadAtStartup(Path("folder.tvk"));

  ASSERT_EQ(prompts_.errors.size(), 1);
  // The reason is put together with the same function for system errors, so the test does not
  // depend on the system's wording.
  EXPECT_EQ(prompts_.errors.first(),
            QStringLiteral("Datoteke »%1« ni mogoče prebrati: ").arg(Path("folder.tvk")) +
                SystemErrorText(EISDIR) + QLatin1Char('.'));
  EXPECT_EQ(commands_.CurrentFileName(), QString());
}

TEST_F(CalendarSessionTest, BrokenFileAtStartIsNotWrittenOverAtClose) {
  // The mark 40028 stands behind the bad line. A save over this file would lose it, since the load
  // took nothing from it.
  const std::string broken = "2\r\nM40000\r\nMx\r\nM40028\r\n";
  WriteBytes(Path("k.tvk"), broken);
  document_.Clear();
  commands_.LoadAtStartup(Path("k.tvk"));
  commands_.History().ToggleMark(40100, kMenstruationMark, CalendarHistory::Toggle::kClick);
  // The failed load left the calendar without a name, so closing with a mark has to ask for one.
  // This empty choice cancels the dialog, and the choice queued next is taken in the question that
  // follows.
  prompts_.save_files.push_back(SaveChoice{});
  prompts_.choices.push_back(1);  // close without saving

  EXPECT_TRUE(commands_.Close(Path("Tavrik.ini"), DisplayOptions{}));

  EXPECT_EQ(ReadBytes(Path("k.tvk")), broken);
  // The settings are written without a name, so the broken file is not loaded again at the next
  // start.
  EXPECT_EQ(ReadBytes(Path("Tavrik.ini")), SerializeSettings("", DisplayOptions{}));
}

}  // namespace
}  // namespace quindra
