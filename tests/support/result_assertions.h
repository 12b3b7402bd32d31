#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "core/result.h"

namespace quindra::testing {

// For EXPECT_TRUE / ASSERT_TRUE: a failure shows its reason.
template <typename T>
::testing::AssertionResult Ok(const Result<T>& result) {
  if (result) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed: " << result.reason();
}

// The reason of a failure as the user reads it; a success fails the test.
template <typename T>
QString ReasonOf(const Result<T>& result) {
  if (!result) return QString::fromStdString(result.reason());
  ADD_FAILURE() << "succeeded where a failure was expected";
  return {};
}

}  // namespace quindra::testing
