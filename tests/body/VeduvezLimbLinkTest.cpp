#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "body/VeduvezLimbLink.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "VitalsRig.h"

namespace {

using Link = VeduvezLimbLink;

TEST(LimbLink, TearAndFatigueMaths) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Link::TearRatio(0, 0.16f, 620, 60), 0);
  EXPECT_EQ(Link::TearRatio(300, 0, 620, 60), 0);
  EXPECT_EQ(Link::TearRatio(nan, 1, 620, 60), 0);
  // A forearm: strength max(0.16 x 620, 60) = 99.2; 300 N tears at once, 150 N tires it.
  const float instant = Link::TearRatio(300, 0.16f, 620, 60);
  EXPECT_GT(instant, 3);
  EXPECT_TRUE(Link::TearsInstantly(instant, 3));
  const float strain = Link::TearRatio(150, 0.16f, 620, 60);
  EXPECT_NEAR(strain, 150 / 99.2f, 1e-5f);
  EXPECT_FALSE(Link::TearsInstantly(strain, 3));
  EXPECT_EQ(Link::FatigueGain(1, 3, 0.5f, 0.02f), 0);
  EXPECT_EQ(Link::FatigueGain(3, 3, 0.5f, 0.02f), 0);
  EXPECT_EQ(Link::FatigueGain(2, 3, 0.5f, 0), 0);
  EXPECT_NEAR(Link::FatigueGain(2, 3, 0.5f, 0.02f), 0.04f, 1e-6f);
  EXPECT_NEAR(Link::FatigueGain(2, 3, 0, 1), 100, 1e-3f);  // divisor floored at 0.01
  // About 1.9 s of 150 N strain tears the limb.
  float fatigue = 0, seconds = 0;
  while (fatigue < 1 && seconds < 10) {
    fatigue += Link::FatigueGain(strain, 3, 0.5f, 0.02f);
    seconds += 0.02f;
  }
  EXPECT_NEAR(seconds, 1.9f, 0.1f);
  EXPECT_EQ(Link::LimitExcess(10, {-8, 20}), 0);
  EXPECT_EQ(Link::LimitExcess(25, {-8, 20}), 5);
  EXPECT_EQ(Link::LimitExcess(-10, {-8, 20}), 2);
  EXPECT_EQ(Link::LimitExcess(nan, {-8, 20}), 0);
}

TEST(LimbLink, BreakAndRestore) {
  engine::Engine engine;
  auto* parent = engine::SceneObject::Create("parent");
  parent->AddComponent<engine::RigidBody>();
  parent->AddComponent<engine::BoxCollider>();
  auto* child = engine::SceneObject::Create("child");
  child->AddComponent<engine::RigidBody>();
  child->AddComponent<engine::BoxCollider>();
  auto* hinge = child->AddComponent<engine::HingeJoint>();
  hinge->SetConnectedBody(parent->GetComponent<engine::RigidBody>());
  hinge->SetUseLimits(true);
  hinge->SetLimits(-135, 8);
  auto* link = child->AddComponent<Link>();
  EXPECT_TRUE(link->Broken());  // no joint yet
  link->Construct(6, 5, hinge, nullptr, parent->GetComponent<engine::RigidBody>(), {0, 0.3f}, {0, -0.2f}, 0.05f);
  EXPECT_EQ(link->Limits, (VeduvezJointLimits{-135, 8}));
  ASSERT_TRUE(link->Strap);
  EXPECT_TRUE(link->Strap->MaxDistanceOnly());
  EXPECT_FLOAT_EQ(link->Strap->Distance(), 0.05f);
  EXPECT_FALSE(link->Strap->EnableCollision());
  EXPECT_FALSE(link->Broken());
  link->BreakJoints();
  EXPECT_TRUE(link->Severed);
  EXPECT_TRUE(link->Broken());
  EXPECT_FALSE(hinge->Enabled());
  EXPECT_FALSE(link->Strap->Enabled());
  link->Fractured = true;
  link->Fatigue = 0.7f;
  link->RestoreJoints({-8, 135});
  EXPECT_FALSE(link->Broken());
  EXPECT_FALSE(link->Fractured);
  EXPECT_EQ(link->Fatigue, 0);
  EXPECT_TRUE(hinge->Enabled());
  EXPECT_TRUE(hinge->UseLimits());
  EXPECT_FALSE(hinge->UseMotor());
  EXPECT_FLOAT_EQ(hinge->UpperAngle(), 135);
  EXPECT_TRUE(link->Strap->Enabled());
}

// Distance between a joint's two anchors in the world.
float AnchorGap(const engine::Joint& joint) {
  const engine::RigidBody* own = joint.Owner().GetComponent<engine::RigidBody>();
  const engine::RigidBody* other = joint.ConnectedBody();
  if (!own || !other) return -1;
  return (own->GetRelativePoint(joint.Anchor()) - other->GetRelativePoint(joint.ConnectedAnchor())).Length();
}

// Box2D lets a distance joint overshoot its length by its linear slop.
constexpr float kSlop = 0.005f;

// A slack strap is out of the simulation: Box2D would keep its length at least 5 mm and push the
// hinge's anchors apart in every position iteration.
TEST(LimbLink, SlackStrapsSleepAndNeverPushTheHinge) {
  using namespace vitals_test::pieces;
  vitals_test::PersonRig rig;
  rig.Seconds(1);
  auto& v = *rig.vitals;
  for (int i = 0; i < v.PartCount(); ++i) {
    const VeduvezLimbLink* link = v.Link(i);
    if (!link) continue;
    ASSERT_TRUE(link->Strap && link->Bone) << i;
    EXPECT_TRUE(link->Strap->Enabled()) << i;
    EXPECT_FALSE(link->Strap->IsLive()) << i;
    EXPECT_TRUE(link->Bone->IsLive()) << i;
    EXPECT_LT(AnchorGap(*link->Bone), 5e-6f) << i;
  }
}

// A yank too quick for the hinge: the strap wakes before the step and holds within its slack.
TEST(LimbLink, YankedLimbWakesItsStrapAndSeveredStrapsStayOff) {
  using namespace vitals_test::pieces;
  vitals_test::PersonRig rig;
  auto& v = *rig.vitals;
  rig.Frames(5);
  VeduvezLimbLink& forearm = *v.Link(kNearForearm);
  ASSERT_FALSE(forearm.Strap->IsLive());
  const float slack = forearm.Strap->Distance();
  forearm.Bone->SetEnabled(false);  // stands for a hinge that gives way under the load
  const engine::Vec2 away = rig.Position(kNearForearm) - rig.Position(kNearUpperArm);
  rig.Rigid(kNearForearm)->SetVelocity(away * (6 / away.Length()));
  float widest = 0;
  for (int k = 0; k < 30; ++k) {
    rig.Frames(1);
    widest = std::max(widest, AnchorGap(*forearm.Strap));
  }
  EXPECT_TRUE(forearm.Strap->IsLive());
  EXPECT_GT(widest, 0.5f * slack);
  EXPECT_LT(widest, slack + kSlop);

  // Severed, the strap stays off however the piece moves; restored, it tends again.
  forearm.BreakJoints();
  for (int k = 0; k < 10; ++k) {
    rig.Rigid(kNearForearm)->SetVelocity({0, -8});
    rig.Frames(1);
    EXPECT_FALSE(forearm.Strap->IsLive()) << k;
  }
  EXPECT_GT(AnchorGap(*forearm.Strap), slack + kSlop);
  forearm.RestoreJoints(forearm.Limits);
  rig.Seconds(1);
  EXPECT_FALSE(forearm.Strap->IsLive()) << "held by its hinge again, the strap sleeps";
  EXPECT_LT(AnchorGap(*forearm.Bone), 5e-6f);
  rig.Rigid(kNearForearm)->SetVelocity({0, -8});
  forearm.TendStrap(rig.Rigid(kNearForearm), 0.02f);
  EXPECT_TRUE(forearm.Strap->IsLive()) << "a fast limb wakes it before the step";
}

}  // namespace
