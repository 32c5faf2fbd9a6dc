// Where a fighter in the air places itself: a flying gunner's firing position
// and a glider rider's melee stand-off and flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "war/VeduvezCombatantAirborne.h"

namespace {

using A = VeduvezCombatantAirborne;

TEST(VeduvezCombatantAirborne, FiringPositionStandsOffBesideAndAboveTheAimPoint) {
  struct Row {
    std::string name;
    float range, minimum, height;
    bool flies;
    int failures;
    float side, lift, standOff;
  };
  const Row rows[] = {
      // A rifleman (range 12, minimum 1) 2 tall: 1.3 above, 8.4 from the aim point in all.
      {"rifleman", 12, 1, 2, false, 0, 1, 1.3f, 8.4f},
      {"on the left", 12, 1, 2, false, 0, -1, 1.3f, 8.4f},
      {"level with a flying enemy", 12, 1, 2, true, 0, 1, 0, 8.4f},
      {"higher after a failed position", 12, 1, 2, false, 1, 1, 2.55f, 8.4f},
      {"back down after the next", 12, 1, 2, false, 2, 1, 1.3f, 8.4f},
      {"a flying enemy after a failure", 12, 1, 2, true, 3, 1, 1.25f, 8.4f},
      // The lift is capped at 0.35 of the range, the climb at half of it.
      {"short range", 4, 3, 2, false, 0, 1, 1.3f, 3.5f},
      {"short range climbing", 4, 3, 2, false, 1, 1, 2, 3.5f},
      // The horizontal stand-off never shrinks below 0.5.
      {"point blank", 0.5f, 0, 2, false, 0, 1, 0.175f, -1},
  };
  for (const Row& r : rows) {
    const engine::Vec2 p = A::FiringOffset(r.range, r.minimum, r.height, r.flies, r.failures, r.side);
    EXPECT_NEAR(p.y, r.lift, 1e-4f) << r.name;
    EXPECT_EQ(p.x > 0, r.side > 0) << r.name;
    if (r.standOff > 0) EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), r.standOff, 1e-4f) << r.name;
    else EXPECT_NEAR(std::fabs(p.x), 0.5f, 1e-4f) << r.name;
  }
}

TEST(VeduvezCombatantAirborne, KeepsItsSideUnlessRightAboveTheEnemy) {
  struct Row {
    float from, aim, tolerance, facing, side;
  };
  const Row rows[] = {{5, 0, 0.3f, 1, 1},       {-5, 0, 0.3f, -1, -1},    {0.2f, 0, 0.3f, 1, -1},
                      {0.2f, 0, 0.3f, -1, 1},   {0.2f, 0, 0.15f, 1, 1},   {0, 0, 0.15f, -1, 1}};
  for (const Row& r : rows)
    EXPECT_EQ(A::Side(r.from, r.aim, r.tolerance, r.facing), r.side) << r.from << " " << r.tolerance << " " << r.facing;
}

TEST(VeduvezCombatantAirborne, GliderRidersCloseInAndFlee) {
  EXPECT_FLOAT_EQ(A::GliderStandOff(1, 0), 0.65f);
  EXPECT_FLOAT_EQ(A::GliderStandOff(1, 1), 0.45f);  // closer after a failed position
  EXPECT_FLOAT_EQ(A::GliderStandOff(1, 2), 0.65f);
  EXPECT_FLOAT_EQ(A::GliderStandOff(0.5f, 1), 0.35f);
  EXPECT_FLOAT_EQ(A::GliderStandOff(0, 0), 0.35f);
  // Without a weapon: 5 sideways away from the enemy, or hold once 9 or more from it.
  EXPECT_FLOAT_EQ(A::FleeX(3, 0, 2.5f, 3), 8);
  EXPECT_FLOAT_EQ(A::FleeX(-3, 0, 2.5f, 3), -8);
  EXPECT_FLOAT_EQ(A::FleeX(0, 0, 2.5f, 1), 5);
  EXPECT_FLOAT_EQ(A::FleeX(3, 0, 2.5f, 9), 2.5f);
  EXPECT_FLOAT_EQ(A::FleeX(3, 0, 2.5f, 8.99f), 8);
}

}  // namespace
