/*
 * Checks the numeric rules that hold a person upright, by calling static functions with plain
 * values, without a world or fixture. The spring law comes first, pinned to hand-worked numbers,
 * because the position and upright tests then use that same law to compute their expected values.
 * A fault in the law should therefore be looked for in its own tests first. The angle wrap is
 * compared with the engine's, and the posture choice is checked on both sides of its thresholds.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "person/VeduvezPersonSprings.h"

using engine::Vec2;
using P = VeduvezPersonPosture;
using S = VeduvezPersonSprings;

TEST(PersonSprings, SpringLawMatchesTheImplicitStep) {
  // w 10, dt 0.02: (100·1 + (20 + 2)·0.5) / (1 + 0.4 + 0.04)
  EXPECT_NEAR(S::SpringAcceleration(1, 0.5f, 10, 0.02f), 111.0f / 1.44f, 1e-4f);
  EXPECT_FLOAT_EQ(S::SpringAcceleration(0, 0, 13, 0.02f), 0);
  // dt 0 is the explicit critically damped spring.
  EXPECT_FLOAT_EQ(S::SpringAcceleration(2, -1, 3, 0), 9 * 2 - 6);
}

TEST(PersonSprings, ImplicitSpringSettlesWithoutOvershoot) {
  // Integrating x'' = a with the law's own step converges monotonically.
  float x = 0, v = 0, last = 0;
  const float dt = 0.02f;
  for (int i = 0; i < 200; ++i) {
    // The target is 1 at rest, so the error is 1 - x and the rate error is -v. Velocity is updated
    // before position, and the position step uses the new velocity.
    v += S::SpringAcceleration(1 - x, -v, 13, dt) * dt;
    x += v * dt;
    EXPECT_LE(x, 1.0f + 1e-4f);
    EXPECT_GE(x, last - 1e-6f);
    last = x;
  }
  EXPECT_NEAR(x, 1, 1e-3f);
}

TEST(PersonSprings, PositionSpringUsesPostureFrequencyAndCaps) {
  const float dt = 0.02f;
  Vec2 a = S::PositionAcceleration({0.1f, -0.05f}, {0, 0.2f}, true, dt);
  EXPECT_FLOAT_EQ(a.x, S::SpringAcceleration(0.1f, 0, 13, dt));
  EXPECT_FLOAT_EQ(a.y, S::SpringAcceleration(-0.05f, 0.2f, 13, dt));
  a = S::PositionAcceleration({0.1f, 0}, {}, false, dt);
  EXPECT_FLOAT_EQ(a.x, S::SpringAcceleration(0.1f, 0, 9.5f, dt));
  // The cap applies to the vector's length, not to each axis. At frequency 13 an error of length
  // 50 asks for about 5322, which is cut to 90 while the 30:40 direction survives; clamping per
  // axis would give a ratio of 1.
  a = S::PositionAcceleration({30, 40}, {}, true, dt);
  EXPECT_NEAR(a.Length(), 90, 1e-3f);
  EXPECT_NEAR(a.x / a.y, 0.75f, 1e-5f);
}

TEST(PersonSprings, UprightSpringTurnsTheShortWayAndClamps) {
  const float dt = 0.02f;
  // 350 degrees ahead is 10 degrees back.
  EXPECT_FLOAT_EQ(S::UprightAcceleration(0, 0, true, dt, 350),
                  S::SpringAcceleration(-10 * engine::kDeg2Rad, 0, 13, dt));
  // Spin is damped toward zero in radians.
  EXPECT_FLOAT_EQ(S::UprightAcceleration(0, 30, false, dt, 0),
                  S::SpringAcceleration(0, -30 * engine::kDeg2Rad, 6.5f, dt));
  // 170 degrees is 2.97 radians, which asks for about 316 at frequency 13 and is held to 90. The
  // weaker spring below asks for about -98 and is held to -30.
  EXPECT_FLOAT_EQ(S::UprightAcceleration(0, 0, true, dt, 170), 90);
  EXPECT_FLOAT_EQ(S::UprightAcceleration(0, 0, false, dt, -170), -30);
  // The range excludes -180 and includes 180, so both half turns give the same answer. 570 loses
  // one turn to become 210, then another to become -150.
  EXPECT_FLOAT_EQ(S::WrapAngle(180), 180);
  EXPECT_FLOAT_EQ(S::WrapAngle(-180), 180);
  EXPECT_FLOAT_EQ(S::WrapAngle(540 + 30), -150);
}

TEST(PersonSprings, TheWrapIsTheEnginesDeltaAngleToTheBit) {
  // The drive's and the arms' wrap skips the division where it knows the floor; every answer must be
  // the engine's own, signs of zero included.
  auto same = [](float x) {
    const float want = engine::mathf::DeltaAngle(0.0f, x), got = S::WrapAngle(x);
    // NaN has many bit patterns, so any NaN matches any other. Everything else is compared by
    // bits, since == would accept -0 for +0.
    if (std::isnan(want)) return std::isnan(got);
    return std::bit_cast<uint32_t>(want) == std::bit_cast<uint32_t>(got);
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float edges[] = {0.0f, 180.0f, 360.0f, 1e-30f, 1e-40f, 1.5e-5f, 3e-5f, 90.0f, 179.99998f, 359.99997f,
                         540.0f + 30.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                         inf, std::numeric_limits<float>::quiet_NaN()};
  // Each edge is tried with both signs and with its nearest neighbours, where rounding could
  // choose a different turn.
  for (const float e : edges)
    for (const float x : {e, -e, std::nextafter(e, inf), std::nextafter(e, -inf), -std::nextafter(e, inf),
                          -std::nextafter(e, -inf)}) {
      EXPECT_TRUE(same(x)) << x;
    }
  // Every float, a prime's stride apart through the bit patterns.
  int wrong = 0;
  // The counter has 64 bits because a 32-bit one would wrap before passing UINT32_MAX and never
  // finish. About 4.3 million floats are tried, and only the first five mismatches are reported.
  for (uint64_t bits = 0; bits <= UINT32_MAX; bits += 997)
    if (!same(std::bit_cast<float>(static_cast<uint32_t>(bits))) && ++wrong <= 5) {
      ADD_FAILURE() << "bits " << bits;
    }
}

TEST(PersonSprings, PostureThresholds) {
  struct Case {
    bool held, supported;
    float chest, pelvis;
    Vec2 error;
    float speed;
    P expected;
  };
  // A value exactly on a limit already counts as recovering: 12 degrees, 0.24 of error or 1.6 of
  // speed. Angles are wrapped first, so 348.1 reads as -11.9 and stands. The error is judged per
  // axis, since (0.239, -0.239) stands although its length is about 0.34. A NaN speed must not
  // pass as standing, which a plain "speed >= 1.6" test would allow. Being held outranks
  // everything else, including lost support.
  const Case cases[] = {
      {false, true, 0, 0, {}, 0, P::Standing},
      {false, true, 11.9f, 0, {}, 0, P::Standing},
      {false, true, 12, 0, {}, 0, P::Recovering},
      {false, true, -11.9f, 0, {}, 0, P::Standing},
      {false, true, -12, 0, {}, 0, P::Recovering},
      {false, true, 360 - 11.9f, 0, {}, 0, P::Standing},
      {false, true, 0, 11.9f, {}, 0, P::Standing},
      {false, true, 0, 12, {}, 0, P::Recovering},
      {false, true, 0, 0, {0.239f, -0.239f}, 0, P::Standing},
      {false, true, 0, 0, {0.24f, 0}, 0, P::Recovering},
      {false, true, 0, 0, {0, -0.24f}, 0, P::Recovering},
      {false, true, 0, 0, {}, 1.59f, P::Standing},
      {false, true, 0, 0, {}, 1.6f, P::Recovering},
      {false, true, 0, 0, {}, NAN, P::Recovering},
      {false, false, 0, 0, {}, 0, P::Airborne},
      {true, true, 0, 0, {}, 0, P::Held},
      {true, false, 90, 0, {}, 9, P::Held},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(S::ChoosePosture(c.held, c.supported, c.chest, c.pelvis, c.error, c.speed), c.expected)
        << "chest " << c.chest << " pelvis " << c.pelvis << " error " << c.error.x << "," << c.error.y << " speed "
        << c.speed;
  }
}
