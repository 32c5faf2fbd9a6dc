// The box round many boxes comes out as b2AABB::Combine makes it from the first box, to the bit:
// for signed zeros met either way round, sides with no number in them, infinite sides and boxes
// that hold or miss each other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/internal/BoxUnion.h"

namespace physics_test {
namespace {

using engine::physics_detail::BoxUnion;

// Takes the sides as given, neither ordered nor checked, so a case can hold a box with no number
// in a side or with its lower side above its upper.
b2AABB Box(float lx, float ly, float ux, float uy) {
  b2AABB b;
  b.lowerBound.Set(lx, ly);
  b.upperBound.Set(ux, uy);
  return b;
}

// Expected boxes are folded from the first one, since b2AABB has no empty value to start from.
// Bytes are compared because == would take -0.0 for 0.0 and fail a NaN against itself; a b2AABB is
// four floats with no padding between them.
TEST(BoxUnion, MakesTheBoxCombineMakes) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    std::vector<b2AABB> boxes;
  };
  // Joining halves can regroup the fold, so order matters around a NaN. In "no number later" the
  // lower x folds -1, NaN, -3 to -3, and a cut at 1 joins -1 with -3, again -3. That holds because
  // the last box encloses the first; a smaller last box could give two answers.
  const Case cases[] = {
      {"one box", {Box(1, 2, 3, 4)}},
      {"apart", {Box(0, 0, 1, 1), Box(5, -3, 6, -2)}},
      {"one inside the other", {Box(-2, -2, 2, 2), Box(0, 0, 1, 1), Box(-1, -1, 0, 0)}},
      {"zeros, plus first", {Box(0.0f, 0.0f, 0.0f, 0.0f), Box(-0.0f, -0.0f, -0.0f, -0.0f)}},
      {"zeros, minus first", {Box(-0.0f, -0.0f, -0.0f, -0.0f), Box(0.0f, 0.0f, 0.0f, 0.0f)}},
      {"no number first", {Box(nan, 0, 1, nan), Box(-1, -1, 2, 2)}},
      {"no number later", {Box(-1, -1, 2, 2), Box(nan, nan, nan, 1), Box(-3, -3, 3, 3)}},
      {"infinite sides", {Box(-inf, 0, 1, inf), Box(-1, -inf, inf, 1)}},
      {"many", {Box(0.5f, 0.25f, 0.75f, 1.5f), Box(-4, 1, -3, 2), Box(2, -7, 9, -6), Box(0, 0, 0.1f, 0.1f),
                Box(1e30f, 1e30f, 2e30f, 2e30f), Box(-1e-40f, 1e-40f, 1e-40f, 2e-40f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Unions of the boxes before and from each place, joined, make the same box.
    for (size_t cut = 0; cut <= c.boxes.size(); ++cut) {
      BoxUnion front, back;
      for (size_t i = 0; i < c.boxes.size(); ++i) (i < cut ? front : back).Add(c.boxes[i]);
      BoxUnion joined;
      joined.Add(front);
      EXPECT_EQ(joined.Empty(), cut == 0);
      joined.Add(back);
      b2AABB expected = c.boxes[0];
      for (size_t i = 1; i < c.boxes.size(); ++i) expected.Combine(c.boxes[i]);
      const b2AABB made = joined.Box();
      EXPECT_EQ(std::memcmp(&made, &expected, sizeof made), 0) << "cut at " << cut;
    }
    // Reading the box after each Add also shows that Box() does not disturb later adds.
    BoxUnion all;
    EXPECT_TRUE(all.Empty());
    b2AABB expected = c.boxes[0];
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      all.Add(c.boxes[i]);
      if (i > 0) expected.Combine(c.boxes[i]);
      EXPECT_FALSE(all.Empty());
      const b2AABB made = all.Box();
      EXPECT_EQ(std::memcmp(&made, &expected, sizeof made), 0) << "after box " << i;
    }
  }
}

TEST(BoxUnion, GrowsAsTheVectorsDo) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    b2AABB box;
    float by;
  };
  // By plain float sums, "zeros" keeps a lower x of -0.0 (-0.0 - 0.0) but turns the upper x to 0.0
  // (-0.0 + 0.0), and "huge" overflows to infinite sides.
  const Case cases[] = {
      {"plain", Box(1, 2, 3, 4), 0.25f},
      {"rounded", Box(0.1f, -0.3f, 0.7f, 1e7f), 0.1f + 1e-3f},
      {"zeros", Box(-0.0f, 0.0f, -0.0f, 0.0f), 0.0f},
      {"zero box, minus zero", Box(0.0f, -0.0f, 0.0f, -0.0f), -0.0f},
      {"shrunk", Box(-1, -1, 1, 1), -0.5f},
      {"no number", Box(nan, 0, 1, nan), 2.0f},
      {"infinite sides", Box(-inf, inf, inf, -inf), 1.0f},
      {"huge", Box(-3e38f, -3e38f, 3e38f, 3e38f), 1e38f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxUnion grown;
    grown.Add(c.box);
    grown.Grow(c.by);
    b2AABB expected = c.box;
    // A negative amount moves the sides inward: "shrunk" goes from -1..1 to -0.5..0.5.
    expected.lowerBound -= b2Vec2(c.by, c.by);
    expected.upperBound += b2Vec2(c.by, c.by);
    const b2AABB made = grown.Box();
    EXPECT_EQ(std::memcmp(&made, &expected, sizeof made), 0);
  }
}

}  // namespace
}  // namespace physics_test
