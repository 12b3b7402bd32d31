/*
 * Checks that a byte buffer is empty after being moved from, starts out zeroed, wipes what a
 * shrink cuts off and compares by content and length.
 */
#include "storage/secret_bytes.h"

#include <gtest/gtest.h>

#include <utility>

namespace quindra {
namespace {

TEST(SecretBytesTest, HoldsMovesAndShrinks) {
  SecretBytes secret = SecretBytes::CopyOf("geslo\r\n");
  SecretBytes moved = std::move(secret);
  EXPECT_TRUE(secret.empty());
  EXPECT_EQ(moved.View(), "geslo\r\n");
  moved.Shrink(5);
  EXPECT_EQ(moved.View(), "geslo");
  // The bytes cut off are wiped, not merely hidden.
  EXPECT_EQ(moved.data()[5], 0);
  // The explicit length keeps the three NULs; a view made from the literal alone would stop at the
  // first and be empty.
  EXPECT_EQ(SecretBytes(3).View(), std::string_view("\0\0\0", 3));
}

TEST(SecretBytesTest, ComparesWholeContent) {
  EXPECT_TRUE(SecretBytes::CopyOf("abc").SameAs(SecretBytes::CopyOf("abc")));
  EXPECT_FALSE(SecretBytes::CopyOf("abc").SameAs(SecretBytes::CopyOf("abd")));
  EXPECT_FALSE(SecretBytes::CopyOf("abc").SameAs(SecretBytes::CopyOf("ab")));
  EXPECT_TRUE(SecretBytes().SameAs(SecretBytes::CopyOf("")));
}

}  // namespace
}  // namespace quindra
