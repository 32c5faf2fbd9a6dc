// One turn applied to several directions against each direction's own Rotated, to
// the bit: the wet marks turn their axis and their normal with one sine and cosine.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "effects/VeduvezEffectMath.h"

TEST(EffectTurn, TurnsEveryDirectionAsRotatedDoes) {
  const std::vector<float> angles = {0.0f, -0.0f, 90.0f, -90.0f, 180.0f, 37.5f, 0.001f, -163.25f, 359.9f, 7200.3f};
  const std::vector<engine::Vec2> directions = {{1, 0}, {0, 1}, {0.6f, -0.8f}, {-2.5f, 0.125f}, {1e-7f, 3e5f}};
  for (const float degrees : angles) {
    const effect_math::Turn turn(degrees);
    for (const engine::Vec2 d : directions) {
      SCOPED_TRACE(::testing::Message() << degrees << " degrees, (" << d.x << ", " << d.y << ")");
      const engine::Vec2 want = d.Rotated(degrees), got = turn.Apply(d);
      EXPECT_EQ(std::bit_cast<uint32_t>(got.x), std::bit_cast<uint32_t>(want.x));
      EXPECT_EQ(std::bit_cast<uint32_t>(got.y), std::bit_cast<uint32_t>(want.y));
    }
  }
}
