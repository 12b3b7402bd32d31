#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "tests/support/file_helpers.h"
#include "tests/support/ordinary_user.h"

namespace quindra::testing {

// Runs the current case again as the user nobody and takes its verdict (see ordinary_user.h).
inline void RunThisTestAsOrdinaryUser() {
  const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
  const QString name = QStringLiteral("%1.%2").arg(QString::fromUtf8(info.test_suite_name()),
                                                   QString::fromUtf8(info.name()));
  const std::optional<OrdinaryUserRun> run =
      RunSelfAsOrdinaryUser({QStringLiteral("--gtest_filter=") + name});
  if (!run) GTEST_SKIP() << "permissions do not stop root, and setpriv cannot drop them";
  // A case that skipped or was not found as nobody did not pass.
  EXPECT_EQ(run->exit_code, 0) << run->output.toStdString();
  EXPECT_TRUE(run->output.contains(QStringLiteral("[  PASSED  ] 1 test.")))
      << run->output.toStdString();
}

}  // namespace quindra::testing

// At the start of a case that relies on permissions: run as root, the case runs as nobody.
#define QUINDRA_RUN_AS_ORDINARY_USER()               \
  if (::quindra::testing::RunningAsRoot()) {         \
    ::quindra::testing::RunThisTestAsOrdinaryUser(); \
    return;                                          \
  }
