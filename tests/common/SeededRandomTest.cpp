#include <gtest/gtest.h>

#include <limits>

#include "common/SeededRandom.h"

namespace {

TEST(SeededRandom, MatchesTheKnownSequence) {
  // The classic subtractive generator's first draws for seed 0.
  SeededRandom r(0);
  EXPECT_EQ(r.Next(), 1559595546);
  EXPECT_EQ(r.Next(), 1755192844);
  EXPECT_EQ(r.Next(), 1649316166);
}

TEST(SeededRandom, SameSeedSameSequenceAndRanges) {
  SeededRandom a(73419), b(73419), c(-73419), d(73420);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int32_t va = a.Next(-5, 7);
    EXPECT_EQ(va, b.Next(-5, 7));
    EXPECT_EQ(va, c.Next(-5, 7));  // the seed's sign does not matter
    EXPECT_GE(va, -5);
    EXPECT_LT(va, 7);
    differs |= va != d.Next(-5, 7);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Next(3, 3), 3);
  SeededRandom e(std::numeric_limits<int32_t>::min());  // no overflow on the most negative seed
  for (int i = 0; i < 100; ++i) {
    const double v = e.NextDouble();
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
}

}  // namespace
