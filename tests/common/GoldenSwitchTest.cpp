/*
 * Checks that a golden rewrite is asked for by the exact string "1" alone, not by near misses or
 * null.
 */
#include <gtest/gtest.h>

#include "support/Golden.h"

TEST(GoldenSwitch, OnlyTheValueOneRewritesTheHashes) {
  EXPECT_TRUE(testsupport::GoldenRewriteAsked("1"));
  for (const char* value : {"0", "", "true", "yes", "01", "1 "})
    EXPECT_FALSE(testsupport::GoldenRewriteAsked(value)) << "\"" << value << "\"";
  EXPECT_FALSE(testsupport::GoldenRewriteAsked(nullptr));
}
