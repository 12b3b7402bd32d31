/*
 * Runs the import command against a real document and its undo history, with fakes in place of the
 * dialogs, and checks what reaches the record. A test queues answers in dialogs_, calls Import,
 * then reads the document, the history and the texts the two fakes kept. Answers have to be queued
 * first, because the whole import, questions included, runs inside that one call. The returned
 * optional holds a day when the import was accepted and is empty when it ended before that.
 */
#include "flow/import_command.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "core/iso_date.h"
#include "tests/import/archive_helpers.h"
#include "tests/support/fake_import_prompts.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/file_helpers.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {
namespace {

using testing::FakeImportPrompts;
using testing::FakePrompts;

constexpr DayNumber k6Jan2025 = 45663;
constexpr DayNumber k6Feb2025 = k6Jan2025 + 31;
constexpr DayNumber kToday = 46372;  // 16 December 2026

// The same list mixes two date notations. Its first day is already in the fixture's record and its
// second is not, so an import adds one day and counts one as known.
const std::string kDates = "2025-01-06\n6. 2. 2025\n";
// The period entry repeats the recorded 6 January, so the discharge entry of 18 January is all
// this source can add.
const std::string kClue =
    R"([{"type":"period","id":"a","date":"2025-01-06","value":{"option":"medium"}},)"
    R"({"type":"discharge","id":"b","date":"2025-01-18","value":[{"option":"egg_white"}]}])";

class ImportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_.LoadContent(CalendarContent{CycleRecord{{k6Jan2025}, {}, {{45000, 'o'}}}, {}});
  }

  // Runs after each test, so a complaint from either fake fails a test whose own checks passed.
  void TearDown() override {
    EXPECT_EQ(prompts_.Complaint(), QString());
    EXPECT_EQ(dialogs_.Complaint(), QString());
  }

  // Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
  // function that returns one.
  QString Write(const QString& name, const std::string& bytes) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(testing::WriteBytes(path, bytes));
    return path;
  }

  std::optional<DayNumber> Import() {
    return ImportIntoDocument(document_, history_, prompts_, dialogs_, LinkedImportEngine());
  }

  // Must match what SetUp loads, as tests compare against it to show that nothing changed.
  const CycleRecord before_{{k6Jan2025}, {}, {{45000, 'o'}}};
  QTemporaryDir dir_;
  CalendarDocument document_{kToday, DayMonthYearText};
  // Declared after document_ because it is built from it, and members are built in order of
  // declaration.
  CalendarHistory history_{document_};
  FakePrompts prompts_;
  FakeImportPrompts dialogs_;
};

TEST_F(ImportCommandTest, AcceptedPreviewReplacesTheRecordInOneStep) {
  dialogs_.files = {Write("dates.txt", kDates)};
  dialogs_.confirmations = {true};
  const auto revision = document_.ReportsRevision();
  EXPECT_EQ(Import(), std::optional<DayNumber>(k6Feb2025));
  // Once it is done, a message says what came in and which day the calendar shows.
  ASSERT_EQ(prompts_.informations.size(), 1);
  EXPECT_EQ(
      prompts_.informations.front(),
      QString::fromUtf8("Uvoz iz »dates.txt« je dodan: prvi dnevi menstruacije 1, druge "
                        "oznake 0.\nKoledar kaže zadnji novi prvi dan, 6.\u00a02.\u00a02025."));

  EXPECT_EQ(document_.Record().FirstDays, (std::vector<DayNumber>{k6Jan2025, k6Feb2025}));
  EXPECT_EQ(document_.Record().OtherMarks, before_.OtherMarks);
  EXPECT_TRUE(history_.Modified());
  EXPECT_GT(document_.ReportsRevision(), revision);
  EXPECT_EQ(document_.Record().PredictionCount(), 1u);
  ASSERT_EQ(dialogs_.previews.size(), 1);
  const QString& preview = dialogs_.previews.front();
  EXPECT_TRUE(
      preview.contains(QString::fromUtf8("Prvi dnevi menstruacije: dodano 1, že v koledarju 1")));
  EXPECT_TRUE(preview.contains(QString::fromUtf8("Obdobje: 6. 1. 2025 – 6. 2. 2025")));
  EXPECT_TRUE(
      preview.endsWith(QString::fromUtf8("Novi prvi dnevi menstruacije:\n6.\u00a02.\u00a02025\n")))
      << preview.toStdString();

  // One step takes the whole import back, and the calendar is as it was saved.
  history_.Undo();
  EXPECT_EQ(document_.Record().FirstDays, before_.FirstDays);
  EXPECT_EQ(document_.Record().OtherMarks, before_.OtherMarks);
  EXPECT_FALSE(history_.Modified());
}

// Each way out before Uvozi leaves the document as it was, and only a real failure is shown.
TEST_F(ImportCommandTest, CancelledOrFailedImportsChangeNothing) {
  // errors and informations are the numbers of messages expected from one import.
  struct Case {
    const char* name;
    std::string bytes;
    bool cancel_dialog;
    bool confirm;
    int errors;
    int informations;
  };
  const Case cases[] = {
      {"file dialog cancelled", kDates, true, false, 0, 0},
      {"preview cancelled", kDates, false, false, 0, 0},
      {"not a format we read", "hello\nworld\n", false, false, 1, 0},
      {"broken JSON", kClue.substr(0, 60), false, false, 1, 0},
      {"nothing new", "2025-01-06\n", false, false, 0, 1},
  };
  // The document and history carry over between cases, so a change left by one case would also
  // fail the later ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh fakes drop the messages and leftover answers of the previous case, which is why the
    // complaints are checked inside the loop as well as in TearDown.
    prompts_ = FakePrompts();
    dialogs_ = FakeImportPrompts();
    const QString path = Write(QStringLiteral("source"), c.bytes);
    dialogs_.files = {c.cancel_dialog ? QString() : path};
    // A preview is due only when a file was chosen and no message is expected; of these five cases
    // that leaves "preview cancelled". A confirmation is queued for that case alone.
    const bool previewed = c.errors == 0 && c.informations == 0 && !c.cancel_dialog;
    if (previewed) dialogs_.confirmations = {c.confirm};
    EXPECT_FALSE(Import());
    EXPECT_EQ(document_.Record().FirstDays, before_.FirstDays);
    EXPECT_EQ(document_.Record().OtherMarks, before_.OtherMarks);
    EXPECT_FALSE(history_.Modified());
    EXPECT_EQ(prompts_.errors.size(), c.errors);
    EXPECT_EQ(prompts_.informations.size(), c.informations);
    for (const QString& error : prompts_.errors) EXPECT_TRUE(error.contains(path));
    EXPECT_EQ(dialogs_.previews.size(), previewed ? 1 : 0);
    EXPECT_EQ(prompts_.Complaint(), QString());
    EXPECT_EQ(dialogs_.Complaint(), QString());
  }
}

TEST_F(ImportCommandTest, PrekliciDuringALongReadChangesNothing) {
  // Two dates repeated to just over 1 MiB, making the read long enough to report progress several
  // times. Neither date is in the record, so a completed import would show up in FirstDays.
  std::string long_list;
  while (long_list.size() < 1024 * 1024) long_list += "2024-03-01\n2024-03-29\n";
  dialogs_.files = {Write("long.txt", long_list)};
  dialogs_.cancel_after = 2;
  EXPECT_FALSE(Import());
  // With cancel_after at 2, the third report is the last: reading stops there and does not run on
  // to the end of the list.
  EXPECT_EQ(dialogs_.progress.size(), 3u);
  EXPECT_GE(dialogs_.progress_ended, 1);
  EXPECT_EQ(document_.Record().FirstDays, before_.FirstDays);
  EXPECT_FALSE(history_.Modified());
  EXPECT_TRUE(prompts_.errors.isEmpty());
}

TEST_F(ImportCommandTest, AProtectedZipAsksForItsPasswordUntilItIsRight) {
  const QString zip = dir_.filePath(QStringLiteral("clue.zip"));
  ASSERT_TRUE(testing::WriteZip(zip, {{"measurements.json", kClue}}, "skrivnost"));
  dialogs_.files = {zip, zip};
  // The first import uses up the wrong password and then the right one; the null string is left
  // for the second import as a cancelled box.
  dialogs_.passwords = {QStringLiteral("napak"), QStringLiteral("skrivnost"), QString()};
  dialogs_.confirmations = {true};
  // A day is returned although no first day is new: the added discharge mark is enough for the
  // import to count as done.
  EXPECT_TRUE(Import());
  EXPECT_EQ(prompts_.informations.size(), 1);
  ASSERT_EQ(dialogs_.password_requests.size(), 2u);
  EXPECT_FALSE(dialogs_.password_requests[0].again);
  EXPECT_TRUE(dialogs_.password_requests[1].again);
  // 6 January plus 12 days is 18 January, which comes after the fixture's mark on day 45000 and so
  // stands last.
  EXPECT_EQ(document_.Record().OtherMarks.back(), (OtherMark{k6Jan2025 + 12, kDischargeMark}));

  // Cancelling the password box ends the import quietly.
  const CycleRecord imported = document_.Record();
  EXPECT_FALSE(Import());
  EXPECT_EQ(document_.Record(), imported);
  EXPECT_TRUE(prompts_.errors.isEmpty());
}

// Two trackers that put the same start a day apart make a 1-day cycle; a gap in the history a
// cycle of months. Both are named in the preview, with their dates; cycles already there are not.
TEST_F(ImportCommandTest, ThePreviewNamesTheUnusualCyclesTheImportMakes) {
  // Replaces the fixture's record with first days on 6 January and 16 April, 100 days apart, so
  // that imported days fall between and after them.
  document_.LoadContent(CalendarContent{CycleRecord{{k6Jan2025, k6Jan2025 + 100}, {}, {}}, {}});
  dialogs_.files = {Write("dates.txt", "2025-01-07\n2025-02-03\n2025-12-01\n")};
  dialogs_.confirmations = {false};
  EXPECT_FALSE(Import());
  ASSERT_EQ(dialogs_.previews.size(), 1);
  const QString& preview = dialogs_.previews.front();
  const qsizetype at = preview.indexOf(QStringLiteral("Pozor"));
  ASSERT_GE(at, 0) << preview.toStdString();
  // Skips the warning's heading line and compares the rest exactly. The 27 days from 7 January to
  // 3 February are an ordinary cycle and must be missing from the list.
  EXPECT_EQ(preview.mid(preview.indexOf(QLatin1Char('\n'), at) + 1),
            QString::fromUtf8("6.\u00a01.\u00a02025 – 7.\u00a01.\u00a02025: 1 dan\n"
                              "3.\u00a02.\u00a02025 – 16.\u00a04.\u00a02025: 72 dni\n"
                              "16.\u00a04.\u00a02025 – 1.\u00a012.\u00a02025: 229 dni\n"));

  // The cycles between days already recorded are not the import's doing.
  const CycleRecord merged{{k6Jan2025, k6Jan2025 + 100, k6Jan2025 + 128}, {}, {}};
  // The 100-day cycle lies between two old days and is left out; the one ending on the new day
  // lasts 28 days, which is not unusual. The result is therefore empty.
  EXPECT_EQ(UnusualNewCycles(merged, {static_cast<DayNumber>(k6Jan2025 + 128)}),
            std::vector<NewCycle>{});
}

}  // namespace
}  // namespace quindra
