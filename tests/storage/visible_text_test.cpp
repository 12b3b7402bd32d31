/*
 * Checks that control, direction-changing and invisible characters and lone surrogates are spelled
 * out as escapes, while other text passes unchanged.
 */
#include "storage/visible_text.h"

#include <gtest/gtest.h>

#include <QString>

namespace quindra {
namespace {

TEST(VisibleTextTest, EscapesWhatATerminalOrAMessageBoxWouldActOn) {
  struct Case {
    QString text;
    QString visible;
  };
  const Case cases[] = {
      {QStringLiteral("/home/žana/koledar ✓.tvk"), QStringLiteral("/home/žana/koledar ✓.tvk")},
      {QStringLiteral("a\x1B[2Jb"), QStringLiteral("a\\x1B[2Jb")},
      {QString(QChar(0)) + QStringLiteral("\a\t\r\n"), QStringLiteral("\\x00\\x07\\x09\\x0D\\x0A")},
      {QStringLiteral("\x7F") + QChar(0x9B), QStringLiteral("\\x7F\\x9B")},
      {QStringLiteral("invoice\u202Eexe.tvk"), QStringLiteral("invoice\\u202Eexe.tvk")},
      {QStringLiteral("a\u200Bb\uFEFFc\u2028d"), QStringLiteral("a\\u200Bb\\uFEFFc\\u2028d")},
      {QString::fromUcs4(U"tag\U000E0041"), QStringLiteral("tag\\U000E0041")},
      {QString::fromUcs4(U"emoji \U0001F600"), QString::fromUcs4(U"emoji \U0001F600")},
      {QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral("x"),
       QStringLiteral("lone \\uD800x")},
      {QStringLiteral("back\\slash"), QStringLiteral("back\\slash")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleText(c.text), c.visible) << c.visible.toStdString();
  }
}

}  // namespace
}  // namespace quindra
