/*
 * Checks how a free name is formed beside a given path: a number in parentheses before the
 * extension, counted up past the names already taken.
 */
#include "storage/free_file_name.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/file_helpers.h"

namespace quindra {
namespace {

using testing::WriteBytes;

TEST(FreeNameBesideTest, NumberBeforeTheExtensionFirstFreeOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString d = dir.path() + QLatin1Char('/');
  ASSERT_TRUE(WriteBytes(d + "taken (2).tvk", ""));
  // The link points at nothing, so a check that follows links would call this name free.
  ASSERT_TRUE(QFile::link(d + "nowhere", d + "dangling (2).tvk"));
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a.b")));
  // The given name need not exist: koledar.tvk still becomes (2). A dot in a directory name or at
  // the start of a file name begins no extension.
  const std::pair<QString, QString> cases[] = {
      {"koledar.tvk", "koledar (2).tvk"},
      {"taken.tvk", "taken (3).tvk"},
      {"dangling.tvk", "dangling (3).tvk"},
      {"koledar (2).tvk", "koledar (3).tvk"},
      {"koledar (9).tvkz", "koledar (10).tvkz"},
      {"koledar(2).tvk", "koledar(2) (2).tvk"},
      {"a.b.tvk", "a.b (2).tvk"},
      {"a.b/koledar", "a.b/koledar (2)"},
      {".tvk", ".tvk (2)"},
      {"%1 ž.tvk", "%1 ž (2).tvk"},
  };
  for (const auto& [name, free] : cases) {
    EXPECT_EQ(FreeNameBeside(d + name), d + free) << name.toStdString();
  }
}

}  // namespace
}  // namespace quindra
