// Recovery spots: where a fighter is set back on its feet, and the per-frame
// allowance of the confirmations.
#include "NavigationFixture.h"
#include "body/VeduvezPart.h"
#include "engine/physics/RigidBody.h"

namespace navigation_test {
namespace {

struct Recovery : NavigationFixture {
  engine::Ref<VeduvezBody> fighter;
  Vec2 Chest() const { return VeduvezPart::RigidBodyOf(*fighter)->Position(); }
  Nav::RequestPtr Recover(float direction, bool preferShift) {
    Nav::RequestPtr r = nav.RequestRecovery(fighter.Get(), direction, preferShift);
    EXPECT_TRUE(Plan(r, 30));
    return r;
  }
};

TEST_F(Recovery, OnOpenGroundWhereItStandsOrFirstTowardItsTarget) {
  fighter = Fighter({5, 0});
  Frames(40);
  const Vec2 centre = Chest();
  Nav::RequestPtr here = Recover(-1, false);
  ASSERT_TRUE(here->Found);
  EXPECT_EQ(here->CheckedStep.From, centre);
  EXPECT_NEAR(here->CheckedStep.Point.x, centre.x, 1e-4f);
  EXPECT_NEAR(here->CheckedStep.Point.y, 0, 1e-4f);
  EXPECT_FALSE(here->CheckedStep.Jump);
  Nav::RequestPtr shifted = Recover(-1, true);
  ASSERT_TRUE(shifted->Found);
  EXPECT_NEAR(shifted->CheckedStep.Point.x, shifted->CheckedStep.From.x - 0.6f, 1e-4f);
}

TEST_F(Recovery, ALedgeKeepsItsFighterAndABlockedSpotIsPassedOver) {
  Block({-5, 3}, {10, 6});  // a ledge from x = -10 to 0, top at y = 6
  fighter = Fighter({-0.5f, 6});
  Frames(40);
  const Vec2 centre = Chest();
  ASSERT_GT(centre.y, 6);
  // Toward the edge first: the floor 6 below is too far from where its feet are now.
  Nav::RequestPtr r = Recover(+1, true);
  ASSERT_TRUE(r->Found);
  EXPECT_NEAR(r->CheckedStep.Point.y, 6, 1e-3f);
  EXPECT_LE(r->CheckedStep.Point.x, 0.0f);
  EXPECT_NEAR(r->CheckedStep.Point.x, r->CheckedStep.From.x - 0.6f, 1e-4f);
}

TEST_F(Recovery, ACorridorIsBlockedByTerrainButNotByPeople) {
  fighter = Fighter({0, 0});
  Block({3, 3}, {0.4f, 2});
  Frames(40);
  EXPECT_TRUE(nav.RecoveryCorridor({-3, 3}, {2, 3}));   // through the person
  EXPECT_FALSE(nav.RecoveryCorridor({-3, 3}, {5, 3}));  // through the block
  EXPECT_TRUE(nav.RecoveryCorridor({3, 3}, {3.01f, 3}));  // no length: open
  EXPECT_FALSE(nav.RecoveryCorridor({-3, 3}, {NAN, 3}));
  // A spot inside the block is not clear; one on the open floor is.
  EXPECT_TRUE(nav.RecoveryStillClear(fighter.Get(), Nav::FootPoint(*fighter)));
  EXPECT_FALSE(nav.RecoveryStillClear(fighter.Get(), {3, 0}));
  EXPECT_FALSE(nav.RecoveryStillClear(fighter.Get(), {-1.5f, 0.5f}));  // no ground under it
}

TEST_F(Recovery, TwoConfirmationsAFrameWithinTheQueryBudget) {
  fighter = Fighter({0, 0});
  Frames(40);
  const Vec2 feet = Nav::FootPoint(*fighter);
  bool clear = false;
  engine.RunFrame(0.02);
  EXPECT_TRUE(nav.TryConfirmRecovery(fighter.Get(), feet, clear));
  EXPECT_TRUE(clear);
  EXPECT_TRUE(nav.TryConfirmRecovery(fighter.Get(), feet, clear));
  EXPECT_FALSE(nav.TryConfirmRecovery(fighter.Get(), feet, clear));
  EXPECT_FALSE(clear);
  EXPECT_EQ(nav.UsedQueries(), 6);
  // The slice of that frame then has 42 queries left.
  std::vector<Nav::RequestPtr> checks;
  for (int i = 0; i < 40; ++i) checks.push_back(nav.RequestStep(fighter.Get(), {feet, feet + Vec2(0.3f, 0), false, false, 0}));
  nav.Tick();
  EXPECT_LE(nav.QueriesThisFrame(), 42 + 2);
  EXPECT_GE(nav.QueriesThisFrame(), 42);
  // A new frame starts a new allowance; a slice that already used 46 leaves none.
  engine.RunFrame(0.02);
  nav.Tick();
  ASSERT_GE(nav.QueriesThisFrame(), 46);
  EXPECT_FALSE(nav.TryConfirmRecovery(fighter.Get(), feet, clear));
  engine.RunFrame(0.02);
  EXPECT_TRUE(nav.TryConfirmRecovery(fighter.Get(), feet, clear));
}

}  // namespace
}  // namespace navigation_test
