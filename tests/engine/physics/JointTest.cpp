// Joints: the hinge angle convention against the person skeleton, limits,
// breaking, run-time changes.
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/FrictionJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SliderJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/TargetJoint.h"
#include "engine/physics/WheelJoint.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

struct Joints : PhysicsFixture {
  // A parent bar pinned in the air and a child bar hanging off its end, the
  // hinge on the child at the shared point: the layout of a limb link.
  struct Limb {
    RigidBody* parent;
    RigidBody* child;
    HingeJoint* hinge;
  };
  Limb MakeLimb(float childRotation = 0) {
    Physics::SetGravity({0, 0});
    SceneObject* p = SceneObject::Create("upper arm");
    p->SetPosition(Vec2{0, 5});
    auto* prb = p->AddComponent<RigidBody>();
    prb->SetType(BodyType::Static);
    p->AddComponent<BoxCollider>()->SetSize({1, 0.2f});
    SceneObject* c = SceneObject::Create("forearm");
    c->SetPosition(Vec2{1, 5});
    c->SetRotation(childRotation);
    auto* crb = c->AddComponent<RigidBody>();
    c->AddComponent<BoxCollider>()->SetSize({1, 0.2f});
    auto* h = c->AddComponent<HingeJoint>();
    h->SetAutoConfigureConnectedAnchor(false);
    h->SetAnchor({-0.5f, 0});
    h->SetConnectedAnchor({0.5f, 0});
    h->SetConnectedBody(prb);
    return {prb, crb, h};
  }
};

TEST_F(Joints, HingeAngleIsParentMinusChildSoABendReadsNegative) {
  Limb limb = MakeLimb();
  ASSERT_TRUE(limb.hinge->IsLive());
  EXPECT_NEAR(limb.hinge->JointAngle(), 0, 1e-4f);
  limb.child->SetRotation(30);
  EXPECT_NEAR(limb.hinge->JointAngle(), -30, 1e-3f);
  limb.child->SetAngularVelocity(90);
  EXPECT_NEAR(limb.hinge->JointSpeed(), -90, 1e-3f);
  // The reference is taken when the hinge is first built, not at later rebuilds.
  limb.hinge->SetAnchor({-0.5f, 0});
  EXPECT_NEAR(limb.hinge->JointAngle(), -30, 1e-3f);
}

TEST_F(Joints, PersonSkeletonLimitsHoldTheBendBetweenMinAndMax) {
  // Rows of the default person's skeleton: the hinge gets lower -Max, upper -Min.
  struct Row {
    const char* name;
    float min, max;
  };
  const Row rows[] = {{"Far forearm", -8, 135}, {"Far shin", -128, 3}, {"Head", -38, 38}, {"Far thigh", -32, 105}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Limb limb = MakeLimb();
    limb.hinge->SetLimits(-row.max, -row.min);
    limb.hinge->SetUseLimits(true);
    for (float push : {1.0f, -1.0f}) {
      limb.child->SetAngularVelocity(0);
      Frames(1);
      for (int i = 0; i < 150; ++i) {
        limb.child->AddTorque(push * 2.0f);
        Frames(1);
      }
      float bend = limb.child->Rotation() - limb.parent->Rotation();
      EXPECT_NEAR(bend, push > 0 ? row.max : row.min, 2.5f);
      EXPECT_NEAR(limb.hinge->JointAngle(), -bend, 1e-2f);
    }
    Destroy(&limb.parent->Owner());
    Destroy(&limb.child->Owner());
    Frames(1);
  }
}

TEST_F(Joints, MotorSpeedUsesTheHingeConvention) {
  Limb limb = MakeLimb();
  limb.hinge->SetMaxMotorTorque(100);
  limb.hinge->SetMotorSpeed(-90);  // bends the child counter-clockwise
  limb.hinge->SetUseMotor(true);
  Frames(10);
  EXPECT_NEAR(limb.child->AngularVelocity(), 90, 1);
  EXPECT_NEAR(limb.hinge->JointSpeed(), -90, 1);
}

TEST_F(Joints, JointPastItsBreakForceIsDestroyed) {
  struct Case {
    const char* name;
    float breakForce, breakTorque;
    bool breaks;
  };
  // A 1 kg box hangs from the world off-centre: about 9.8 N and some torque. Each case is the
  // first joint given a limit (the steps look for breaks only once one has been).
  constexpr float kNever = Joint::kUnbreakable;
  const Case cases[] = {{"force below the load", 5, kNever, true},
                        {"force above the load", 50, kNever, false},
                        {"torque below the load", kNever, 0.01f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    physics_detail::JointsMayBreak() = false;
    BoxCollider* box = DynamicBox({0, 5}, {1, 1});
    auto* joint = box->Owner().AddComponent<FixedJoint>();
    joint->SetAnchor({0.5f, 0.5f});
    joint->SetBreakForce(c.breakForce);
    joint->SetBreakTorque(c.breakTorque);
    Ref<FixedJoint> ref(joint);
    Frames(3);
    EXPECT_EQ(!ref.Alive(), c.breaks);
    if (c.breaks) {
      EXPECT_LT(box->AttachedRigidBody()->Position().y, 4.99f);  // falling
    } else {
      EXPECT_NEAR(joint->ReactionForce().Length(), 9.81f, 0.5f);
    }
    Destroy(&box->Owner());
    Frames(1);
  }
}

// A force read with the step's inverse given is the joint's own reading to the bit: a loaded hinge
// and weld, and one of each with no Box2D joint (dormant, disabled), at the default step and another.
TEST_F(Joints, AForceReadWithTheStepsInverseGivenIsTheJointsOwn) {
  Physics::SetGravity({0, -9.81f});
  const float defaultStep = Time::fixedDeltaTime();
  auto bits = [](Vec2 v) { return std::pair{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y)}; };
  std::vector<Joint*> joints;
  for (int i = 0; i < 4; ++i) {
    BoxCollider* box = DynamicBox({3.0f * static_cast<float>(i), 5}, {1, 0.6f});
    box->AttachedRigidBody()->SetVelocity({1.5f, -2.0f});
    Joint* joint = i % 2 == 0 ? static_cast<Joint*>(box->Owner().AddComponent<HingeJoint>())
                              : static_cast<Joint*>(box->Owner().AddComponent<FixedJoint>());
    joint->SetAnchor({0.45f, 0.25f});
    joints.push_back(joint);
  }
  for (float step : {defaultStep, 1.0f / 90}) {
    SCOPED_TRACE(step);
    Time::SetFixedDeltaTime(step);
    Frames(2);
    joints[2]->SetDormant(true);
    joints[3]->SetEnabled(false);
    const float inverse = Joint::StepInverse();
    EXPECT_EQ(std::bit_cast<uint32_t>(inverse), std::bit_cast<uint32_t>(1.0f / step));
    for (const Joint* joint : joints) EXPECT_EQ(bits(joint->ReactionForce(inverse)), bits(joint->ReactionForce()));
    EXPECT_GT(joints[0]->ReactionForce(inverse).Length(), 1.0f);
    EXPECT_GT(joints[1]->ReactionForce(inverse).Length(), 1.0f);
    joints[2]->SetDormant(false);
    joints[3]->SetEnabled(true);
  }
  Time::SetFixedDeltaTime(defaultStep);
}

// A hinge that hands out its simulation joint, to hold its readers to Box2D's own.
class NativeHinge : public HingeJoint {
 public:
  const b2RevoluteJoint* Box() const { return static_cast<const b2RevoluteJoint*>(GetNative().joint); }
};

TEST_F(Joints, AHingesAngleAndForceAreBox2DsOwnToTheBitThroughEveryRebuild) {
  // The hinge reads its angle from the bodies it kept when the joint was built and its force from the
  // impulse directly: every rebuild (a new partner, the world, a move, off and on) must keep them the
  // joint's own.
  Physics::SetGravity({0, -9.81f});
  auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  auto bits2 = [](Vec2 v) { return std::pair{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y)}; };
  RigidBody* parent = DynamicBox({0, 5}, {1, 0.2f})->AttachedRigidBody();
  RigidBody* other = DynamicBox({0.4f, 6}, {0.6f, 0.3f})->AttachedRigidBody();
  other->SetRotation(-70);
  other->SetAngularVelocity(-120);
  BoxCollider* childBox = DynamicBox({1, 5}, {1, 0.2f});
  RigidBody* child = childBox->AttachedRigidBody();
  auto* hinge = childBox->Owner().AddComponent<NativeHinge>();
  hinge->SetAutoConfigureConnectedAnchor(false);
  hinge->SetAnchor({-0.5f, 0});
  hinge->SetConnectedAnchor({0.5f, 0});
  hinge->SetConnectedBody(parent);
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"built", [] {}},
      {"bent and spinning", [&] { child->SetRotation(40);
                             child->SetAngularVelocity(200); }},
      {"to the world", [&] { hinge->SetConnectedBody(nullptr); }},
      {"to another body", [&] { hinge->SetConnectedBody(other); }},
      {"back to the first", [&] { hinge->SetConnectedBody(parent); }},
      {"anchor moved", [&] { hinge->SetAnchor({-0.4f, 0.05f}); }},
      {"off", [&] { hinge->SetEnabled(false); }},
      {"on", [&] { hinge->SetEnabled(true); }},
      {"body off and on", [&] { child->SetEnabled(false);
                           child->SetEnabled(true); }},
      {"to another body again", [&] { hinge->SetConnectedBody(other); }},
      {"partner destroyed", [&] { Destroy(&other->Owner()); }},
  };
  for (const auto& c : changes) {
    c.apply();
    for (int frames : {0, 2}) {
      SCOPED_TRACE(std::string(c.change) + (frames ? ", stepped" : ""));
      Frames(frames);
      const float inverse = Joint::StepInverse();
      const Joint& asJoint = *hinge;
      EXPECT_EQ(bits2(hinge->ReactionForce(inverse)), bits2(asJoint.ReactionForce(inverse)));
      const b2RevoluteJoint* box = hinge->Box();
      EXPECT_EQ(bits(hinge->JointAngle()), bits(box ? box->GetJointAngle() * kRad2Deg : 0.0f));
    }
  }
  EXPECT_FALSE(hinge->IsLive());
}

TEST_F(Joints, DisablingAndReconnectingAtRunTime) {
  Limb limb = MakeLimb();
  limb.hinge->SetEnabled(false);
  EXPECT_FALSE(limb.hinge->IsLive());
  limb.hinge->SetEnabled(true);
  EXPECT_TRUE(limb.hinge->IsLive());
  limb.hinge->SetConnectedBody(nullptr);  // to the world
  EXPECT_TRUE(limb.hinge->IsLive());
  // Its body switched off and on again: the joint comes back with it.
  limb.child->SetEnabled(false);
  EXPECT_FALSE(limb.hinge->IsLive());
  limb.child->SetEnabled(true);
  EXPECT_TRUE(limb.hinge->IsLive());
  // A destroyed partner leaves the joint idle.
  limb.hinge->SetConnectedBody(limb.parent);
  Destroy(&limb.parent->Owner());
  Frames(2);
  EXPECT_FALSE(limb.hinge->IsLive());
}

TEST_F(Joints, AnUnbuiltJointIsRetriedWhereverTheListMovesIt) {
  // More limbs than one word of the world's marks holds.
  std::vector<Limb> limbs;
  for (int i = 0; i < 70; ++i) limbs.push_back(MakeLimb());
  for (const Limb& l : limbs) ASSERT_TRUE(l.hinge->IsLive());
  // The last joint loses its body; the first joint goes, and the last takes its place.
  limbs[69].child->SetEnabled(false);
  EXPECT_FALSE(limbs[69].hinge->IsLive());
  limbs[0].hinge->SetEnabled(false);
  Frames(1);
  limbs[69].child->SetEnabled(true);
  EXPECT_TRUE(limbs[69].hinge->IsLive());
  // A dormant joint passed over by the retries, woken while its body is away.
  limbs[5].hinge->SetDormant(true);
  Frames(1);
  limbs[5].child->SetEnabled(false);
  limbs[5].hinge->SetDormant(false);
  EXPECT_FALSE(limbs[5].hinge->IsLive());
  limbs[5].child->SetEnabled(true);
  EXPECT_TRUE(limbs[5].hinge->IsLive());
  for (size_t i = 1; i < limbs.size(); ++i) EXPECT_TRUE(limbs[i].hinge->IsLive()) << i;
}

TEST_F(Joints, SpringsDeriveTheirStiffnessAgainWhenABodysMassChanges) {
  // A hanging load sags g / (2 pi f)^2 whatever its mass, as long as the
  // stiffness follows the mass: quadrupling the mass must not quadruple the sag.
  const float omega = 2 * kPi * 2;
  const float sag = 9.81f / (omega * omega);
  // The mass may also come from the colliders: a collider that grows changes it behind the engine's back.
  enum Kind { Spring, Wheel, GrownCollider };
  for (Kind kind : {Spring, Wheel, GrownCollider}) {
    SCOPED_TRACE(kind == Spring ? "spring" : kind == Wheel ? "wheel" : "grown collider");
    const float x = 10.0f * static_cast<float>(kind);
    BoxCollider* load = DynamicBox({x, 9}, {0.2f, 0.2f});
    RigidBody* body = load->AttachedRigidBody();
    if (kind != GrownCollider) body->SetMass(1);
    auto settled = [&]() -> float {
      Frames(200);
      return 9 - body->Position().y;
    };
    if (kind != Wheel) {
      auto* spring = load->Owner().AddComponent<SpringJoint>();
      spring->SetAutoConfigureConnectedAnchor(false);
      spring->SetConnectedAnchor({x, 10});
      spring->SetDistance(1);
      spring->SetFrequency(2);
      spring->SetDampingRatio(1);
    } else {
      SceneObject* frame = SceneObject::Create("chassis");
      frame->SetPosition(Vec2{x, 9});
      frame->AddComponent<RigidBody>()->SetType(BodyType::Static);
      auto* wheel = frame->AddComponent<WheelJoint>();
      wheel->SetConnectedBody(body);
      wheel->SetSuspensionFrequency(2);
      wheel->SetSuspensionDampingRatio(1);
    }
    EXPECT_NEAR(settled(), sag, 0.01f);
    const float before = body->Mass();
    if (kind == GrownCollider) load->SetSize({0.4f, 0.4f});
    else body->SetMass(4);  // a passenger climbs in
    EXPECT_NEAR(body->Mass(), 4 * before, 1e-3f);
    EXPECT_NEAR(settled(), sag, 0.01f);
  }
}

TEST_F(Joints, DistanceAndFrequencyTogetherAreTheTwoSettersInTurn) {
  // Two loads without shapes hang at the same place (they never meet), each from its own spring to
  // the world; one is set with the two setters in turn, the other with the one call. Every later
  // step must match to the bit: a live spring, a rod becoming a spring, a spring becoming a rod, a
  // refused distance, a joint switched off while set, one whose length followed its anchors.
  Physics::SetGravity({0, -9.81f});
  struct Case {
    const char* name;
    float frequencyBefore, distance, frequency;
    bool off = false, autoBefore = false;
  };
  const Case cases[] = {
      {"live spring", 2, 0.6f, 3.5f},
      {"spring of the anchors' distance", 2, 0.6f, 3.5f, false, true},
      {"rod to spring", 0, 0.6f, 3.5f},
      {"spring to rod", 2, 0.6f, 0},
      {"refused distance", 2, -1, 3.5f},
      {"distance not a number", 2, std::numeric_limits<float>::quiet_NaN(), 3.5f},
      {"switched off", 2, 0.6f, 3.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RigidBody* bodies[2];
    SpringJoint* springs[2];
    for (int k = 0; k < 2; ++k) {
      SceneObject* o = SceneObject::Create("load");
      o->SetPosition(Vec2{0.3f, 8});
      bodies[k] = o->AddComponent<RigidBody>();
      bodies[k]->SetMass(1.5f);
      springs[k] = o->AddComponent<SpringJoint>();
      springs[k]->SetAutoConfigureConnectedAnchor(false);
      springs[k]->SetConnectedAnchor({0, 10});
      springs[k]->SetDistance(1.2f);
      if (c.autoBefore) springs[k]->SetAutoConfigureDistance(true);
      springs[k]->SetFrequency(c.frequencyBefore);
      springs[k]->SetDampingRatio(0.3f);
    }
    Frames(20);
    for (SpringJoint* s : springs)
      if (c.off) s->SetEnabled(false);
    springs[0]->SetDistance(c.distance);
    springs[0]->SetFrequency(c.frequency);
    springs[1]->SetDistanceAndFrequency(c.distance, c.frequency);
    for (SpringJoint* s : springs)
      if (c.off) s->SetEnabled(true);
    EXPECT_EQ(springs[0]->Distance(), springs[1]->Distance());
    EXPECT_EQ(springs[0]->Frequency(), springs[1]->Frequency());
    EXPECT_EQ(springs[0]->AutoConfigureDistance(), springs[1]->AutoConfigureDistance());
    for (int frame = 0; frame < 30; ++frame) {
      Frames(1);
      const Vec2 p0 = bodies[0]->Position(), p1 = bodies[1]->Position();
      const Vec2 v0 = bodies[0]->Velocity(), v1 = bodies[1]->Velocity();
      ASSERT_EQ(std::bit_cast<uint32_t>(p0.x), std::bit_cast<uint32_t>(p1.x)) << "frame " << frame;
      ASSERT_EQ(std::bit_cast<uint32_t>(p0.y), std::bit_cast<uint32_t>(p1.y)) << "frame " << frame;
      ASSERT_EQ(std::bit_cast<uint32_t>(v0.x), std::bit_cast<uint32_t>(v1.x)) << "frame " << frame;
      ASSERT_EQ(std::bit_cast<uint32_t>(v0.y), std::bit_cast<uint32_t>(v1.y)) << "frame " << frame;
    }
    for (RigidBody* b : bodies) Destroy(&b->Owner());
    Frames(1);
  }
}

TEST_F(Joints, ReanchoringMovesALiveJointInPlace) {
  // A load hangs from the world by its top. Moving the anchors of a live joint
  // keeps the joint and its solver state: the reaction still carries the load
  // at once (a rebuilt joint reads zero until it has stepped), and the load
  // follows the new anchor.
  enum Kind { Hinge, Fixed, Spring };
  for (Kind kind : {Hinge, Fixed, Spring}) {
    SCOPED_TRACE(kind == Hinge ? "hinge" : kind == Fixed ? "fixed" : "spring");
    const float x = 10.0f * static_cast<float>(kind);
    BoxCollider* load = DynamicBox({x, 5}, {0.2f, 1});
    RigidBody* body = load->AttachedRigidBody();
    body->SetMass(2);
    body->SetFreezeRotation(kind == Spring);
    Joint* joint = nullptr;
    if (kind == Hinge) joint = load->Owner().AddComponent<HingeJoint>();
    if (kind == Fixed) joint = load->Owner().AddComponent<FixedJoint>();
    if (kind == Spring) {
      auto* spring = load->Owner().AddComponent<SpringJoint>();
      spring->SetAutoConfigureDistance(false);
      spring->SetDistance(0);
      spring->SetFrequency(4);
      spring->SetDampingRatio(1);
      joint = spring;
    }
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAnchor({0, 0.5f});
    joint->SetConnectedAnchor({x, 5.5f});
    Frames(100);
    const float weight = 2 * 9.81f;
    ASSERT_NEAR(joint->ReactionForce().Length(), weight, 0.5f);
    joint->SetAnchor({0, 0.4f});
    joint->SetConnectedAnchor({x + 0.3f, 5.6f});
    EXPECT_TRUE(joint->IsLive());
    EXPECT_NEAR(joint->ReactionForce().Length(), weight, 0.5f);
    Frames(150);
    Vec2 top = body->GetRelativePoint({0, 0.4f});
    EXPECT_NEAR(top.x, x + 0.3f, 0.05f);
    EXPECT_NEAR(top.y, 5.6f - (kind == Spring ? 9.81f / ((2 * kPi * 4) * (2 * kPi * 4)) : 0.0f), 0.05f);
  }
}

TEST_F(Joints, DistanceSpringSliderTargetAndWheelDoTheirJobs) {
  // Strap: never farther than its length, slack when closer.
  BoxCollider* bob = DynamicBox({0, 8}, {0.2f, 0.2f});
  auto* strap = bob->Owner().AddComponent<DistanceJoint>();
  strap->SetConnectedBody(nullptr);
  strap->SetAutoConfigureConnectedAnchor(false);
  strap->SetConnectedAnchor({0, 10});
  strap->SetMaxDistanceOnly(true);
  strap->SetDistance(2.5f);
  Frames(50);
  EXPECT_NEAR(bob->AttachedRigidBody()->Position().y, 7.5f, 0.02f);

  // Spring: settles stretched by its load, m g / k with k = m (2 pi f)^2.
  BoxCollider* weight = DynamicBox({3, 9}, {0.2f, 0.2f});
  weight->AttachedRigidBody()->SetMass(1);
  auto* spring = weight->Owner().AddComponent<SpringJoint>();
  spring->SetAutoConfigureConnectedAnchor(false);
  spring->SetConnectedAnchor({3, 10});
  spring->SetDistance(1);
  spring->SetFrequency(2);
  spring->SetDampingRatio(1);
  Frames(150);
  const float k = (2 * kPi * 2) * (2 * kPi * 2);
  EXPECT_NEAR(weight->AttachedRigidBody()->Position().y, 10 - 1 - 9.81f / k, 0.01f);

  // Slider: moves only along its axis.
  BoxCollider* rail = DynamicBox({5, 10}, {0.2f, 0.2f});
  rail->AttachedRigidBody()->SetGravityScale(0);
  auto* slider = rail->Owner().AddComponent<SliderJoint>();
  slider->SetAngle(0);
  rail->AttachedRigidBody()->SetVelocity({1, 1});
  Frames(10);
  EXPECT_NEAR(rail->AttachedRigidBody()->Position().y, 10, 1e-3f);
  EXPECT_GT(rail->AttachedRigidBody()->Position().x, 5.1f);

  // Friction: brakes with at most its force.
  BoxCollider* puck = DynamicBox({-5, 20}, {0.2f, 0.2f});
  puck->AttachedRigidBody()->SetGravityScale(0);
  puck->AttachedRigidBody()->SetMass(1);
  auto* friction = puck->Owner().AddComponent<FrictionJoint>();
  friction->SetMaxForce(1);
  friction->SetMaxTorque(0);
  puck->AttachedRigidBody()->SetVelocity({5, 0});
  Frames(50);
  EXPECT_NEAR(puck->AttachedRigidBody()->Velocity().x, 4, 0.05f);

  // Target: pulls toward the point.
  BoxCollider* grabbed = DynamicBox({10, 5}, {0.5f, 0.5f});
  auto* target = grabbed->Owner().AddComponent<TargetJoint>();
  target->SetFrequency(5);
  target->SetDampingRatio(1);
  target->SetMaxForce(1000);
  target->SetTarget({12, 6});
  Frames(100);
  EXPECT_NEAR(grabbed->AttachedRigidBody()->Position().x, 12, 0.05f);

  // Wheel: its motor turns the wheel relative to the chassis.
  SceneObject* wheelObj = SceneObject::Create("wheel");
  wheelObj->SetPosition(Vec2{20, 4});
  auto* wheelBody = wheelObj->AddComponent<RigidBody>();
  wheelObj->AddComponent<CircleCollider>()->SetRadius(0.3f);
  SceneObject* chassisObj = SceneObject::Create("chassis");
  chassisObj->SetPosition(Vec2{20, 5});
  auto* chassisBody = chassisObj->AddComponent<RigidBody>();
  chassisBody->SetType(BodyType::Kinematic);
  auto* wheel = chassisObj->AddComponent<WheelJoint>();
  wheel->SetAnchor({0, -1});
  wheel->SetConnectedBody(wheelBody);
  wheel->SetMaxMotorTorque(50);
  wheel->SetMotorSpeed(360);
  wheel->SetUseMotor(true);
  Frames(20);
  EXPECT_NEAR(wheel->JointSpeed(), 360, 5);
}

}  // namespace
}  // namespace physics_test
