// Saving while another program writes the same calendar: what is offered, what is asked, and
// that the writer lock is held for the check and the write but never across a question.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow/calendar_session.h"
#include "storage/calendar_file.h"
#include "storage/writer_lock.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/file_helpers.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {
namespace {

using namespace std::chrono_literals;
using testing::FakePrompts;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr char kRead[] = "1\r\nM40000\r\n";
constexpr char kTheirs[] = "1\r\nM40000\r\nM40029\r\n";
constexpr char kOurs[] = "1\r\nM40000\r\nM40028\r\n";
constexpr int kWriteAnyway = 0;
constexpr int kSaveElsewhere = 1;
constexpr int kDoNotSave = 2;

// Runs `during_question` whenever a question with buttons is on screen.
class WatchingPrompts : public FakePrompts {
 public:
  int Choose(const QString& text, const QStringList& offered, int default_choice) override {
    if (during_question) during_question();
    return FakePrompts::Choose(text, offered, default_choice);
  }
  std::function<void()> during_question;
};

class ConcurrentSaveTest : public ::testing::Test {
 protected:
  ConcurrentSaveTest() {
    WriteBytes(Path("cur.tvk"), kRead);
    commands_.LoadAtStartup(Path("cur.tvk"));
    commands_.History().ToggleMark(40028, kMenstruationMark, CalendarHistory::Toggle::kClick);
  }
  void TearDown() override { EXPECT_EQ(prompts_.Complaint(), QString()); }

  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  // Another program saves the calendar: a new file renamed over the old.
  void TheyWrite(const char* bytes) {
    WriteBytes(Path("theirs.tmp"), bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(Path("theirs.tmp")).constData(),
                          QFile::encodeName(Path("cur.tvk")).constData()),
              0);
  }

  QTemporaryDir dir_;
  CalendarDocument document_{40100, DayMonthYearText};
  WatchingPrompts prompts_;
  CalendarSession commands_{document_, prompts_};
};

// "Shrani kot …" in the question, or Save as from the menu, never offers the other program's
// version: a second Return keeps both.
TEST_F(ConcurrentSaveTest, SaveAsAfterAChangeOffersAFreeNameBeside) {
  TheyWrite(kTheirs);
  WriteBytes(Path("cur (2).tvk"), "2\r\n");
  prompts_.choices.push_back(kSaveElsewhere);
  prompts_.save_files.push_back(SaveChoice{Path("cur (3).tvk")});
  commands_.Save();

  EXPECT_EQ(prompts_.save_dialog_files, QStringList{Path("cur (3).tvk")});
  EXPECT_EQ(ReadBytes(Path("cur (3).tvk")), kOurs);
  EXPECT_EQ(ReadBytes(Path("cur.tvk")), kTheirs);
  EXPECT_EQ(commands_.CurrentFileName(), Path("cur (3).tvk"));

  // Unchanged since this window wrote it, the calendar's own name is offered again.
  prompts_.save_files.push_back(SaveChoice{QString()});
  commands_.SaveAs();
  EXPECT_EQ(prompts_.save_dialog_files.last(), Path("cur (3).tvk"));
}

// However the name reaches the changed file (the same name, another path to it, a link), the
// question comes before it is written over.
TEST_F(ConcurrentSaveTest, SaveAsOntoTheChangedFileAsksFirst) {
  ASSERT_TRUE(QFile::link(Path("cur.tvk"), Path("link.tvk")));
  for (const char* typed : {"cur.tvk", "./cur.tvk", "link.tvk"}) {
    TheyWrite(kTheirs);
    prompts_.save_files.push_back(SaveChoice{Path(typed)});
    prompts_.choices.push_back(kDoNotSave);
    commands_.SaveAs();
    EXPECT_EQ(ReadBytes(Path("cur.tvk")), kTheirs) << typed;
    EXPECT_TRUE(commands_.History().Modified()) << typed;
  }
  EXPECT_EQ(prompts_.choice_texts.size(), 3);

  prompts_.save_files.push_back(SaveChoice{Path("link.tvk")});
  prompts_.choices.push_back(kWriteAnyway);
  commands_.SaveAs();
  EXPECT_EQ(ReadBytes(Path("cur.tvk")), kOurs);
  EXPECT_TRUE(QFileInfo(Path("link.tvk")).isSymLink());
}

// Lock, check, let go, ask, lock again, check again, write: a change made while she reads the
// question is asked about once more, and the lock is free all the while.
TEST_F(ConcurrentSaveTest, LockIsLetGoForTheQuestionAndTheFileCheckedAgain) {
  TheyWrite(kTheirs);
  const std::vector<const char*> their_versions = {"2\r\n", "1\r\nM40056\r\n"};
  std::size_t asked = 0;
  prompts_.during_question = [&] {
    EXPECT_TRUE(WriterLock::Take(Path("cur.tvk"), 0ms).has_value());
    if (asked < their_versions.size()) TheyWrite(their_versions[asked]);
    ++asked;
  };
  prompts_.choices = {kWriteAnyway, kWriteAnyway, kWriteAnyway};
  commands_.Save();

  EXPECT_EQ(asked, 3u);
  EXPECT_EQ(ReadBytes(Path("cur.tvk")), kOurs);
  EXPECT_FALSE(commands_.History().Modified());
}

// A writer that waits in vain writes nothing and says so; the marks stay to be saved.
TEST_F(ConcurrentSaveTest, SaveThatCannotHaveTheLockWritesNothing) {
  commands_.SetWriterLockWait(20ms);
  const std::optional<WriterLock> other = WriterLock::Take(Path("cur.tvk"), 0ms);
  ASSERT_TRUE(other.has_value());

  commands_.Save();
  ASSERT_EQ(prompts_.errors.size(), 1);
  EXPECT_TRUE(prompts_.errors[0].contains(QStringLiteral("drug program jo zapisuje")));
  EXPECT_EQ(ReadBytes(Path("cur.tvk")), kRead);
  EXPECT_TRUE(commands_.History().Modified());

  const UnaskedCloseReport report = commands_.CloseWithoutQuestions(Path("q.ini"), {});
  EXPECT_EQ(report.Calendar, CalendarAtClose::kNotWritten);
  EXPECT_EQ(report.Problems.size(), 1);
  EXPECT_EQ(ReadBytes(Path("cur.tvk")), kRead);
}

}  // namespace
}  // namespace quindra
