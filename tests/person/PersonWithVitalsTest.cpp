// The controller together with the injury engine: death and lost legs end the
// standing, turning mirrors the limb links too, and the drag is capped by the
// strength of the grabbed limb.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <algorithm>

#include "body/VeduvezLimbLink.h"
#include "engine/core/Engine.h"
#include "person/PersonFixture.h"
#include "person/VeduvezGrabConstraint.h"

using engine::Vec2;
using P = VeduvezPersonPosture;
using namespace person_fixture;

namespace {

struct VitalsWorld : ::testing::Test, GroundWorld {};

TEST_F(VitalsWorld, AHealthyPersonStandsAndAKilledOneFalls) {
  TestPerson t = MakePerson({0, 0}, "Person", true);
  Step(40);
  ASSERT_EQ(t.person->State(), P::Standing);
  EXPECT_GT(t.vitals->PostureGain(1), 0.9f);
  const Vec2 head = t.bodies[0]->Position();
  t.vitals->Injure(0, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 100000, head, {1, 0}, 1));
  ASSERT_TRUE(t.vitals->IsDead());
  EXPECT_TRUE(t.person->IsDead());
  EXPECT_EQ(t.person->State(), P::Dead);
  Step(200);
  EXPECT_EQ(t.person->State(), P::Dead);
  EXPECT_LT(t.bodies[1]->Position().y, 1.2f);
}

// Standing, every limb's hinge holds its joint well within the strap's slack: no strap is in the simulation.
TEST_F(VitalsWorld, AStandingPersonKeepsItsStrapsAsleep) {
  TestPerson t = MakePerson({0, 0}, "Person", true);
  Step(120);
  ASSERT_EQ(t.person->State(), P::Standing);
  for (int i = 0; i < t.vitals->PartCount(); ++i)
    if (const VeduvezLimbLink* link = t.vitals->Link(i); link && link->Strap) {
      EXPECT_TRUE(link->Strap->Enabled()) << i;
      EXPECT_FALSE(link->Strap->IsLive()) << i;
    }
}

TEST_F(VitalsWorld, AHardFallEndsUprightAndStandingStillHurtsNothing) {
  TestPerson t = MakePerson({0, 12}, "Person", true);
  Step(350);
  EXPECT_GT(t.vitals->Injuries(), 0) << "the landing hurt";
  ASSERT_FALSE(t.vitals->IsDead());
  ASSERT_EQ(t.person->State(), P::Standing);
  EXPECT_LT(MaxTilt(t), 15.0f);
  // Then ten seconds of standing still: no blows, no crushing of its own feet.
  int hurts = 0;
  t.vitals->PartInjured.Subscribe([&](int, const VeduvezInjurySpec&, const VeduvezInjuryOutcome&) { ++hurts; });
  const float foot = t.vitals->State(9).Durability + t.vitals->State(12).Durability;
  Step(500);
  EXPECT_EQ(hurts, 0);
  EXPECT_FLOAT_EQ(t.vitals->State(9).Durability + t.vitals->State(12).Durability, foot);
  EXPECT_EQ(t.person->State(), P::Standing);
}

TEST_F(VitalsWorld, WithoutStandingLegsThereIsNoSupport) {
  TestPerson t = MakePerson({0, 0}, "Person", true);
  Step(30);
  ASSERT_EQ(t.person->State(), P::Standing);
  t.vitals->Sever(7);
  t.vitals->Sever(10);
  EXPECT_FALSE(t.vitals->HasStandingLegs());
  VeduvezVonnelPerson::Support s;
  EXPECT_FALSE(t.person->TryFindSupport(s));
  Step(5);
  EXPECT_EQ(t.person->State(), P::Airborne);
  EXPECT_FALSE(t.person->SetWalking(true));
}

TEST_F(VitalsWorld, AWalkerLosingItsLegsFindsNoSupportEither) {
  // A walking step asks after the legs itself before its search: once they are gone the walk stops
  // and the search finds nothing, not even a ledge put within the rays' reach under what is left.
  TestPerson t = MakePerson({0, 0}, "Person", true);
  Step(30);
  ASSERT_EQ(t.person->State(), P::Standing);
  ASSERT_TRUE(t.person->SetWalking(true));
  Step(10);
  ASSERT_EQ(t.person->State(), P::Standing);
  t.vitals->Sever(7);
  t.vitals->Sever(10);
  float bottom = std::numeric_limits<float>::infinity();
  for (int i = 0; i < static_cast<int>(t.parts.size()); ++i)
    if (t.vitals->IsLinkedToBody(i)) bottom = std::min(bottom, t.parts[static_cast<size_t>(i)]->WorldBounds().Min().y);
  MakeWall({t.bodies[2]->Position().x, bottom - 0.35f}, {0.3f, 0.1f});
  Step(1);
  EXPECT_FALSE(t.person->IsWalking());
  EXPECT_EQ(t.person->State(), P::Airborne) << "no support at the step the walk stops";
  Step(4);
  EXPECT_EQ(t.person->State(), P::Airborne);
}

TEST_F(VitalsWorld, FlipMirrorsLimbLinksAndTwiceRestoresThem) {
  TestPerson t = MakePerson({0, 0}, "Person", true);
  Step(20);
  std::vector<VeduvezJointLimits> before;
  for (int i = 0; i < 13; ++i) before.push_back(t.vitals->Link(i) ? t.vitals->Link(i)->Limits : VeduvezJointLimits{});
  ASSERT_TRUE(t.person->Flip());
  for (int i = 0; i < 13; ++i) {
    if (!t.vitals->Link(i)) continue;
    EXPECT_FLOAT_EQ(t.vitals->Link(i)->Limits.lower, -before[i].upper) << i;
    EXPECT_FLOAT_EQ(t.vitals->Link(i)->Limits.upper, -before[i].lower) << i;
  }
  Step(40);
  EXPECT_EQ(t.person->State(), P::Standing);
  EXPECT_EQ(t.vitals->SeveredLinks(), 0);
  ASSERT_TRUE(t.person->Flip());
  for (int i = 0; i < 13; ++i) {
    if (t.vitals->Link(i)) {
      EXPECT_EQ(t.vitals->Link(i)->Limits, before[i]) << i;
    }
  }
}

TEST_F(VitalsWorld, DragCountsOnlyWhatIsJoinedAndIsCappedByTheLimb) {
  TestPerson t = MakePerson({0, 0}, "Person", true);
  Step(10);
  VeduvezGrabConstraint grab(t.parts[6], t.bodies[6]->Position());
  EXPECT_EQ(grab.Connected().size(), 13u);
  const float cap = t.vitals->DragServoForceLimit(6);
  EXPECT_FLOAT_EQ(grab.ForceBudget(), std::min(700 * 5.2f, cap));
  // Once the arm is off, only the arm's own pieces count.
  t.vitals->Sever(5);
  grab.Step(t.bodies[6]->Position());
  EXPECT_EQ(grab.Connected().size(), 2u);
  EXPECT_FLOAT_EQ(grab.ForceBudget(), std::min(700 * (0.18f + 0.16f), t.vitals->DragServoForceLimit(6)));
}

}  // namespace
