// A calendar opened with a day journal keeps it through a change of the marks and a save.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "flow/calendar_session.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/file_helpers.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {
namespace {

using testing::FakePrompts;
using testing::ReadBytes;
using testing::WriteBytes;

TEST(JournalSaveTest, ASaveWritesTheJournalTheFileBroughtAfterTheMarks) {
  // Both lines belong to 2009-07-06, which is day 40000, so they load as one entry in Days.
  const std::string journal =
      "\x1aQuindra-dnevnik 1.0\r\n"
      "2009-07-06 bleeding heavy\r\n"
      "2009-07-06 weight 61.5\r\n";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("koledar.tvk"));
  WriteBytes(path, "1\r\nM40000\r\n" + journal);
  CalendarDocument document(40100, DayMonthYearText);
  FakePrompts prompts;
  CalendarSession commands(document, prompts);
  prompts.open_files.push_back(path);
  commands.Open();
  ASSERT_EQ(document.Journal().Days.size(), 1u);

  // The toggle goes straight to the document, not through the session's history; Save must still
  // write it.
  document.ToggleMark(40003, kOvulationMark);
  commands.Save();
  // Only the new mark line is added; from the \x1a byte on, the journal comes back byte for byte.
  EXPECT_EQ(ReadBytes(path), "1\r\nM40000\r\no40003\r\n" + journal);
  EXPECT_EQ(prompts.Complaint(), QString());
}

}  // namespace
}  // namespace quindra
