/*
 * Drags crates and a whole person by one grabbed point and checks how hard the pull is, where the
 * load ends up and what remains after letting go. A test makes its bodies, grabs one, then
 * alternates Step, which sets the target, with a 0.02 s frame, in which the pull acts. The force
 * limit grows with the mass being dragged, so the speed bounds do not depend on the load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/TargetJoint.h"
#include "person/PersonFixture.h"
#include "person/VeduvezGrabConstraint.h"

using engine::Vec2;
using namespace person_fixture;

namespace {

struct DragWorld : ::testing::Test {
  engine::Engine eng{engine::EngineConfig{0.02f, 5}};
  void Step(VeduvezGrabConstraint& grab, Vec2 target, int steps) {
    for (int i = 0; i < steps; ++i) {
      grab.Step(target);
      eng.RunFrame(0.02);
    }
  }
};

TEST_F(DragWorld, BudgetIsSevenHundredPerUnitOfMassAndBothCratesFollowAlike) {
  engine::Physics::SetGravity({0, 0});
  VeduvezPart* light = MakeCrate({-3, 5}, {1, 1}, 2, "Light");
  VeduvezPart* heavy = MakeCrate({3, 5}, {1, 1}, 10, "Heavy");
  // Both crates are held 0.25 above their centres and pulled straight up, so the pull passes
  // through the centre and does not turn them.
  VeduvezGrabConstraint a(light, {-3, 5.25f});
  VeduvezGrabConstraint b(heavy, {3, 5.25f});
  EXPECT_FLOAT_EQ(a.ForceBudget(), 1400);
  EXPECT_FLOAT_EQ(b.ForceBudget(), 7000);
  // Nothing jumps at the grab.
  EXPECT_NEAR((a.ContactPoint() - Vec2{-3, 5.25f}).Length(), 0, 1e-5f);
  // No target has been set yet, so the grab must hold the crate where it was taken.
  eng.RunFrame(0.02);
  EXPECT_LT(light->RigidBody->Velocity().Length(), 1e-3f);
  Step(a, {-3, 9.25f}, 0);
  for (int i = 0; i < 8; ++i) {
    a.Step({-3, 9.25f});
    b.Step({3, 9.25f});
    eng.RunFrame(0.02);
    // 1400 / 2 and 7000 / 10 are both 700 units/s², so the two heights must agree in each frame,
    // not just at the end.
    EXPECT_NEAR(light->RigidBody->Position().y, heavy->RigidBody->Position().y, 1e-3f);
    // Never faster than the budget allows: 700 units/s² from rest.
    EXPECT_LE(light->RigidBody->Velocity().y, 700 * 0.02f * (i + 1) + 1e-3f);
  }
  for (int i = 0; i < 60; ++i) {
    a.Step({-3, 9.25f});
    b.Step({3, 9.25f});
    eng.RunFrame(0.02);
  }
  EXPECT_NEAR(a.ContactPoint().y, 9.25f, 0.02f);
  EXPECT_NEAR(b.ContactPoint().y, 9.25f, 0.02f);
}

TEST_F(DragWorld, ForceLimitHoldsAgainstAnAnchoredLoad) {
  engine::Physics::SetGravity({0, 0});
  VeduvezPart* crate = MakeCrate({0, 5}, {1, 1}, 1);
  VeduvezGrabConstraint grab(crate, {0, 5});
  // Far away target: the pull saturates at the budget, 700 units/s² for one unit of mass.
  grab.Step({0, 1000});
  eng.RunFrame(0.02);
  EXPECT_NEAR(crate->RigidBody->Velocity().y, 700 * 0.02f, 0.5f);
}

TEST_F(DragWorld, ThrowKeepsTheVelocityAndDisposeIsSafeTwice) {
  MakeGround();
  VeduvezPart* crate = MakeCrate({0, 2}, {1, 1}, 3);
  auto grab = std::make_unique<VeduvezGrabConstraint>(crate, Vec2{0, 2});
  ASSERT_TRUE(grab->IsUsable());
  // Swing the target sideways quickly, then let go.
  for (int i = 0; i < 15; ++i) {
    // The target runs 0.4 units per 0.02 s frame, which is 20 units/s sideways.
    grab->Step({0.4f * i, 4});
    eng.RunFrame(0.02);
  }
  const Vec2 v = crate->RigidBody->Velocity();
  EXPECT_GT(v.x, 5);
  grab->Dispose();
  grab->Dispose();
  EXPECT_FALSE(grab->IsUsable());
  EXPECT_EQ(grab->ForceBudget(), 0);
  // The joint's removal takes effect with this frame, so the component is looked up after it and
  // the speed compared with v from before the release.
  eng.RunFrame(0.02);
  EXPECT_EQ(crate->OwnerPtr()->GetComponent<engine::TargetJoint>(), nullptr);
  const Vec2 after = crate->RigidBody->Velocity();
  EXPECT_NEAR(after.x, v.x, 0.05f * std::fabs(v.x));
  grab->Aim({5, 5});  // unusable: nothing happens
  grab.reset();
}

TEST_F(DragWorld, PersonDragCarriesTheWholeBodyAndStopsWhenThePieceGoes) {
  MakeGround();
  TestPerson t = MakePerson({0, 0});
  VeduvezPart* forearm = t.parts[6];
  VeduvezGrabConstraint grab(forearm, forearm->RigidBody->Position());
  t.person->SetGrabbed(true);
  // All 13 pieces hang on the grabbed forearm, so the budget counts the body's full mass of 5.2:
  // 700 * 5.2 = 3640.
  EXPECT_EQ(grab.Connected().size(), 13u);
  EXPECT_NEAR(grab.ForceBudget(), 700 * 5.2f, 0.01f);
  for (int i = 0; i < 50; ++i) {
    grab.Step({2, 6});
    eng.RunFrame(0.02);
  }
  EXPECT_EQ(t.person->State(), VeduvezPersonPosture::Held);
  EXPECT_LT((grab.ContactPoint() - Vec2{2, 6}).Length(), 0.4f);  // it hangs and sways a little
  t.bodies[6]->SetSimulated(false);
  EXPECT_FALSE(grab.IsUsable());
  t.bodies[6]->SetSimulated(true);
  t.bodies[9]->Owner().SetActive(false);
  // Connected is read after a Step, which has to notice that piece 9 was switched off: 13 - 1 =
  // 12.
  grab.Step({2, 6});
  EXPECT_EQ(grab.Connected().size(), 12u);
  grab.Dispose();
  t.person->SetGrabbed(false);
  EXPECT_EQ(t.person->State(), VeduvezPersonPosture::Airborne);
}

}  // namespace
