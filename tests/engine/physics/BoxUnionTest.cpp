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

b2AABB Box(float lx, float ly, float ux, float uy) {
  b2AABB b;
  b.lowerBound.Set(lx, ly);
  b.upperBound.Set(ux, uy);
  return b;
}

TEST(BoxUnion, MakesTheBoxCombineMakes) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    std::vector<b2AABB> boxes;
  };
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

}  // namespace
}  // namespace physics_test
