/*
 * Pins down the numbers of the melee blows: which timings a chain stage gets, which pose a phase
 * gives, and which box a moving blade sweeps. Most sampling cases take a motion from Choose,
 * optionally turn it into a thrust, and pass it to Sample with a start pose, a reach and an aim.
 * The keyframe tables are also checked directly, because the end poses expected from Sample rest
 * on their last entries. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/VeduvezBattleMelee.h"

namespace {

using Melee = VeduvezBattleMelee;
using engine::Vec2;

// Only Thrust changes, so a thrust keeps the phases and duration of its stage.
Melee::Motion Blow(int stage, bool thrust = false) {
  Melee::Motion m = Melee::Choose(stage);
  m.Thrust = thrust;
  return m;
}

// The fields up to aim are fed to Sample and the rest are expected. Angles are compared as they
// come, not wrapped: 233 would fail against -127.
struct SampleCase {
  std::string name;
  Melee::Motion motion;
  float phase;
  Melee::Pose start;
  float reach, aim;
  Vec2 hand;
  float angle, lean, weight;
};

TEST(VeduvezBattleMelee, SamplesTheBlowsAtTheirPhases) {
  const Melee::Pose rest{{0.1f, 0.2f}, 30, {3, 0.1f, 0.2f, 0.3f, 0.3f}};
  const Melee::Pose level{{0, 0}, 170, {}};
  // At rest a fifth of the aim remains: an aim of 20 turns the hand by 4 degrees and the weapon
  // from 24 to 28. At the strike the whole aim counts.
  const Vec2 restHand = Vec2{0.48f, -0.2f}.Rotated(0.2f * 20);
  const SampleCase cases[] = {
      {"phase 0 is the start pose", Blow(0), 0, rest, 0.7f, 20, rest.Hand, 30, 3, 0.3f},
      {"phase 0 of the thrust too", Blow(0, true), 0, rest, 0.7f, 20, rest.Hand, 30, 3, 0.3f},
      {"the end is the rest pose", Blow(0), 1, rest, 0.7f, 20, restHand, 24 + 4, 0, 1},
      {"beyond the end as well", Blow(1), 1.6f, rest, 0.7f, 20, restHand, 28, 0, 1},
      {"the overhead blow ends there too", Blow(2), 1, rest, 0.7f, 20, restHand, 28, 0, 1},
      {"the thrust ends there too", Blow(2, true), 1, rest, 0.7f, 20, restHand, 28, 0, 1},
      {"the strike meets the reach", Blow(0), 0.52f, rest, 0.7f, 0, {0.7f, 0}, 0, -10, 1},
      {"the strike follows the aim", Blow(0), 0.52f, rest, 0.7f, 30, Vec2{0.7f, 0}.Rotated(30), 30, -10, 1},
      // Accelerating into the strike: halfway is a quarter of the way.
      {"accelerate", Blow(0), 0.44f, rest, 0.8f, 0, {0.35f, 0.645f}, 84, 8, 1},
      // Decelerating out of it: halfway is three quarters.
      {"decelerate", Blow(0), 0.60f, rest, 0.8f, 0, {0.665f, -0.465f}, -55.5f, -14.5f, 1},
      // Smooth halfway into the first rising keyframe; the weapon turns onward through 180.
      {"short way round", Blow(1), 0.06f, level, 0.7f, 0, {0.28f, -0.29f}, 233, -3.5f, 0.5f},
      {"the thrust aims fully", Blow(0, true), 0.52f, rest, 0.9f, 10, Vec2{0.9f, 0}.Rotated(10), 10, -11, 1},
      {"the overhead strike", Blow(2), 0.56f, rest, 0.6f, 0, {0.6f, 0}, 0, -14, 1},
  };
  for (const SampleCase& c : cases) {
    const Melee::Pose p = Melee::Sample(c.motion, c.phase, c.start, c.reach, c.aim);
    EXPECT_NEAR(p.Hand.x, c.hand.x, 1e-4f) << c.name;
    EXPECT_NEAR(p.Hand.y, c.hand.y, 1e-4f) << c.name;
    EXPECT_NEAR(p.Angle, c.angle, 1e-3f) << c.name;
    EXPECT_NEAR(p.Body.Lean, c.lean, 1e-3f) << c.name;
    EXPECT_NEAR(p.Body.Weight, c.weight, 1e-4f) << c.name;
  }
}

// The halfway phase 0.07 gives -170 - 63 = -233.
TEST(VeduvezBattleMelee, TheFirstSegmentWindsTheShortWayBackwardToo) {
  // From -170 toward 64 the short way runs back through -180 (126 degrees), ending at -296, the same
  // direction as 64; the next segment then runs from the keyframe's own 64.
  const Melee::Pose start{{}, -170, {}};
  EXPECT_NEAR(Melee::Sample(Blow(0), 0.07f, start, 0.7f, 0).Angle, -233, 1e-2f);
  EXPECT_NEAR(Melee::Sample(Blow(0), 0.14f, start, 0.7f, 0).Angle, -296, 1e-3f);
  // The expected 83 would be -277 if the unwound -296 were carried into this segment.
  EXPECT_NEAR(Melee::Sample(Blow(0), 0.22f, start, 0.7f, 0).Angle, 83, 1e-2f);
}

// A stage outside 0 to 2 falls back to the first blow; it is neither clamped nor wrapped, as 5
// gives 0 and not 2. In these rows the active span trails Windup and FollowThrough by 0.02.
TEST(VeduvezBattleMelee, ChoosesTheBlowsOfTheChain) {
  struct Row {
    int stage, expected;
    float duration, windup, follow, activeStart, activeEnd, chainStart, chainEnd;
  };
  const Row rows[] = {
      {0, 0, 1.04f, 0.36f, 0.68f, 0.38f, 0.70f, 0.73f, 0.90f},
      {1, 1, 0.96f, 0.32f, 0.66f, 0.34f, 0.68f, 0.71f, 0.90f},
      {2, 2, 1.16f, 0.40f, 0.70f, 0.42f, 0.72f, 1.10f, 1.10f},
      {5, 0, 1.04f, 0.36f, 0.68f, 0.38f, 0.70f, 0.73f, 0.90f},
      {-1, 0, 1.04f, 0.36f, 0.68f, 0.38f, 0.70f, 0.73f, 0.90f},
  };
  for (const Row& r : rows) {
    const Melee::Motion m = Melee::Choose(r.stage);
    EXPECT_EQ(m.Stage, r.expected) << r.stage;
    EXPECT_FALSE(m.Thrust) << r.stage;
    EXPECT_FLOAT_EQ(m.Duration, r.duration) << r.stage;
    EXPECT_FLOAT_EQ(m.Windup, r.windup) << r.stage;
    EXPECT_FLOAT_EQ(m.FollowThrough, r.follow) << r.stage;
    EXPECT_FLOAT_EQ(m.ActiveStart, r.activeStart) << r.stage;
    EXPECT_FLOAT_EQ(m.ActiveEnd, r.activeEnd) << r.stage;
    EXPECT_FLOAT_EQ(m.ChainStart, r.chainStart) << r.stage;
    EXPECT_FLOAT_EQ(m.ChainEnd, r.chainEnd) << r.stage;
  }
}

TEST(VeduvezBattleMelee, ChainsOnlyInsideTheWindowOfTheFirstTwoBlows) {
  struct Row {
    int stage;
    float phase;
    bool chains;
  };
  // Both ends of the window count: 0.73 and 0.90 chain. Phase 1.10 equals both ends of the last
  // blow's window and is still refused, so the stage decides there.
  const Row rows[] = {{0, 0.72f, false}, {0, 0.73f, true}, {0, 0.90f, true}, {0, 0.91f, false}, {1, 0.8f, true},
                      {1, 0.70f, false}, {2, 0.8f, false}, {2, 1.10f, false}};
  for (const Row& r : rows) EXPECT_EQ(Melee::Choose(r.stage).CanChain(r.phase), r.chains) << r.stage << " " << r.phase;
  // A record someone built by hand still refuses the third stage.
  Melee::Motion third = Melee::Choose(0);
  // Phase 0.8 lies inside the window copied from stage 0, so only the changed Stage can cause the
  // refusal.
  third.Stage = 2;
  EXPECT_FALSE(third.CanChain(0.8f));
}

// With weight 1 in each keyframe, a lighter start pose gains its weight within the first segment.
TEST(VeduvezBattleMelee, EveryTableEndsInTheRestPoseWithFullWeight) {
  for (const auto* table : {&Melee::Descending(), &Melee::Rising(), &Melee::Overhead(), &Melee::ThrustTable()}) {
    ASSERT_FALSE(table->empty());
    const Melee::Keyframe& last = table->back();
    EXPECT_FLOAT_EQ(last.Time, 1);
    EXPECT_FLOAT_EQ(last.Target.Hand.x, 0.48f);
    EXPECT_FLOAT_EQ(last.Target.Hand.y, -0.2f);
    EXPECT_FLOAT_EQ(last.Target.Angle, 24);
    for (const Melee::Keyframe& k : *table) EXPECT_FLOAT_EQ(k.Target.Body.Weight, 1);
  }
}

// Lerp clamps its fraction, so 3 gives b and -1 gives a. Scaled shrinks Weight along with the
// other terms.
TEST(VeduvezBattleMelee, BodyPoseBlendsAndScalesEveryTerm) {
  const Melee::BodyPose a{0, 0, 0, 0, 0}, b{10, 1, 0.5f, -1, 1};
  const Melee::BodyPose half = Melee::BodyPose::Lerp(a, b, 0.5f);
  EXPECT_FLOAT_EQ(half.Lean, 5);
  EXPECT_FLOAT_EQ(half.Shift, -0.5f);
  EXPECT_FLOAT_EQ(half.Weight, 0.5f);
  EXPECT_FLOAT_EQ(Melee::BodyPose::Lerp(a, b, 3).Lean, 10);
  EXPECT_FLOAT_EQ(Melee::BodyPose::Lerp(a, b, -1).Lean, 0);
  const Melee::BodyPose s = b.Scaled(0.25f);
  EXPECT_FLOAT_EQ(s.Lean, 2.5f);
  EXPECT_FLOAT_EQ(s.Crouch, 0.25f);
  EXPECT_FLOAT_EQ(s.Weight, 0.25f);
}

// The blades' ends span x from -1 to 1 and y from 0 to 2. The padding of 0.3 exceeds the larger
// radius, 0.2, and widens every side.
TEST(VeduvezBattleMelee, SweepBoxCoversBothBladesGrownByThePadding) {
  const Melee::Blade from{{0, 0}, {1, 0}, 0.05f}, to{{0, 1}, {-1, 2}, 0.2f};
  const Melee::Sweep s(from, to);
  EXPECT_FLOAT_EQ(s.Padding, 0.3f);
  EXPECT_FLOAT_EQ(s.Min.x, -1.3f);
  EXPECT_FLOAT_EQ(s.Min.y, -0.3f);
  EXPECT_FLOAT_EQ(s.Max.x, 1.3f);
  EXPECT_FLOAT_EQ(s.Max.y, 2.3f);
  EXPECT_TRUE(s.Overlaps({1.3f, 2.3f}, {4, 4}));  // touching counts
  // The y ranges overlap here, so a gap of 0.01 in x alone must rule out the hit.
  EXPECT_FALSE(s.Overlaps({1.31f, 0}, {4, 4}));
  const Melee::Blade mid = Melee::Blade::Lerp(from, to, 0.5f);
  EXPECT_FLOAT_EQ(mid.Tip.x, 0);
  EXPECT_FLOAT_EQ(mid.Radius, 0.125f);
  EXPECT_FLOAT_EQ(Melee::Blade::Lerp(from, to, 7).Tip.y, 2);
}

}  // namespace
