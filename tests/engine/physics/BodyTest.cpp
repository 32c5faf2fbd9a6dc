// Bodies: poses (simulated and drawn), teleports, mass and inertia, frozen axes.
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

using Bodies = PhysicsFixture;

TEST_F(Bodies, DrawnPoseLagsBetweenStepsAndReachesTheBodyPoseAtTheStep) {
  Physics::SetGravity({0, 0});
  BoxCollider* box = DynamicBox({0, 0}, {1, 1});
  RigidBody* rb = box->AttachedRigidBody();
  rb->SetInterpolation(Interpolation::Interpolate);
  rb->SetVelocity({10, 0});
  SceneObject& obj = box->Owner();
  // Frames of 0.01 s against steps of 0.02 s: a step every other frame.
  Frames(2, 0.01);  // step 1 ran in this frame
  float bodyAfterStep1 = rb->Position().x;
  EXPECT_NEAR(bodyAfterStep1, 0.2f, 1e-4f);
  EXPECT_NEAR(obj.Position().x, 0.0f, 1e-4f);  // drawn at the start of the step
  Frames(1, 0.01);                              // half way to the next step
  EXPECT_NEAR(obj.Position().x, 0.1f, 1e-4f);
  EXPECT_NE(obj.Position().x, rb->Position().x);
  Frames(1, 0.01);  // step 2: the drawn pose has reached step 1's body pose
  EXPECT_NEAR(obj.Position().x, bodyAfterStep1, 1e-4f);
  EXPECT_NEAR(rb->Position().x, 0.4f, 1e-4f);

  rb->SetInterpolation(Interpolation::None);
  Frames(1, 0.01);
  EXPECT_EQ(obj.Position().x, rb->Position().x);
}

// Answers kept over a body's simulation and type (a held item's, an arm's) rest on the watched version
// moving whenever either changes on a watched object, and only then.
TEST_F(Bodies, ABodysSimulationAndTypeMoveTheWatchedVersionOfAWatchedObject) {
  RigidBody* rb = DynamicBox({0, 0}, {1, 1})->AttachedRigidBody();
  RigidBody* unwatched = DynamicBox({3, 0}, {1, 1})->AttachedRigidBody();
  rb->Owner().Watch();
  const Scene& scene = rb->Owner().GetScene();
  struct Case {
    const char* name;
    std::function<void()> change;
    bool moves;
  };
  const Case cases[] = {
      {"not simulated", [&] { rb->SetSimulated(false); }, true},
      {"not simulated again", [&] { rb->SetSimulated(false); }, false},
      {"simulated", [&] { rb->SetSimulated(true); }, true},
      {"kinematic", [&] { rb->SetType(BodyType::Kinematic); }, true},
      {"kinematic again", [&] { rb->SetType(BodyType::Kinematic); }, false},
      {"dynamic", [&] { rb->SetType(BodyType::Dynamic); }, true},
      {"another body not simulated", [&] { unwatched->SetSimulated(false); }, false},
      {"another body static", [&] { unwatched->SetType(BodyType::Static); }, false},
  };
  for (const Case& c : cases) {
    const uint64_t before = scene.WatchedVersion();
    c.change();
    EXPECT_EQ(scene.WatchedVersion() != before, c.moves) << c.name;
  }
}

TEST_F(Bodies, SettingTheTransformTeleportsTheBody) {
  BoxCollider* box = DynamicBox({0, 0}, {1, 1});
  RigidBody* rb = box->AttachedRigidBody();
  rb->SetVelocity({1, 0});
  Frames(1);
  box->Owner().SetPosition(Vec2{5, 7});
  box->Owner().SetRotation(30);
  Frames(1);
  EXPECT_NEAR(rb->Position().x, 5.02f, 1e-3f);  // kept its velocity
  EXPECT_NEAR(rb->Rotation(), 30.0f, 1e-3f);
  // Queries that cannot wait for the step sync by hand.
  box->Owner().SetPosition(Vec2{-3, 7});
  world.SyncTransforms();
  EXPECT_NEAR(rb->Position().x, -3, 1e-5f);
  std::array<Collider*, 2> found;
  EXPECT_EQ(Physics::OverlapPoint({-3, 7}, {}, found), 1);
  // A parent moving carries the body along too.
  SceneObject* parent = SceneObject::Create("parent");
  box->Owner().SetParent(parent);
  Frames(1);
  Vec2 before = rb->Position();
  parent->SetPosition(Vec2{-10, 0});
  Frames(1);
  EXPECT_NEAR(rb->Position().x, before.x - 10 + 0.02f, 1e-2f);
  // A move in a frame without a step survives until the step picks it up.
  box->Owner().SetParent(nullptr);
  rb->SetInterpolation(Interpolation::Interpolate);
  Frames(1);
  box->Owner().SetPosition(Vec2{30, 7});
  Frames(1, 0.005);
  EXPECT_NEAR(box->Owner().Position().x, 30, 1e-4f);
  Frames(4, 0.005);
  EXPECT_NEAR(rb->Position().x, 30, 0.05f);
  // Left alone, a written pose is never taken for a teleport.
  rb->SetGravityScale(0);
  rb->SetVelocity({2, 0});
  float x0 = rb->Position().x;
  Frames(10);
  EXPECT_NEAR(rb->Position().x, x0 + 0.4f, 1e-3f);
}

// The syncs ask only the bodies on or below the objects the scene's pose notes hold: each change of
// a chain, made after a sync, must still reach the body at the next.
TEST_F(Bodies, EveryChangeOfABodysChainTeleportsItAtTheNextSync) {
  Physics::SetGravity({0, 0});
  BoxCollider* box = DynamicBox({0, 0}, {1, 1});
  RigidBody* rb = box->AttachedRigidBody();
  SceneObject& obj = box->Owner();
  SceneObject* parent = SceneObject::Create("parent");
  obj.SetParent(parent);
  SceneObject* others[2] = {&DynamicBox({20, 0}, {1, 1})->Owner(), &DynamicBox({-20, 0}, {1, 1})->Owner()};
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"its object moved", [&] { obj.SetPosition(Vec2{1, 2}); }},
      {"its parent turned", [&] { parent->SetRotation(15); }},
      {"a new object put above its parent, then moved", [&] {
         SceneObject* grand = SceneObject::Create("grand");
         parent->SetParent(grand);
         world.SyncTransforms();
         grand->SetPosition(Vec2{3, -1});
       }},
      {"its object put under two new objects, the upper then turned", [&] {
         SceneObject* upper = SceneObject::Create("upper");
         SceneObject* lower = SceneObject::Create("lower", upper);
         obj.SetParent(lower);
         world.SyncTransforms();
         upper->SetRotation(40);
       }},
      {"its object moved after more notes than are kept", [&] {
         for (int i = 0; i < 5000; ++i) others[i % 2]->SetLocalPosition(Vec2{i % 2 ? 20.0f : -20.0f, i * 1e-3f});
         obj.SetLocalPosition(Vec2{-2, 1});
       }},
  };
  for (const Case& c : cases) {
    world.SyncTransforms();
    const Vec2 bodyBefore = rb->Position();
    c.change();
    world.SyncTransforms();
    EXPECT_NE(rb->Position(), bodyBefore) << c.name;
    EXPECT_NEAR(rb->Position().x, obj.Position().x, 1e-4f) << c.name;
    EXPECT_NEAR(rb->Position().y, obj.Position().y, 1e-4f) << c.name;
    EXPECT_NEAR(rb->Rotation(), obj.Rotation(), 1e-3f) << c.name;
  }
}

// Two bodies on one object: the pose write of the second moves the first one's object, unnoted,
// and the next sync teleports the first to it, as a sync that asks every body does.
TEST_F(Bodies, OfTwoBodiesOnOneObjectTheFirstIsTeleportedToThePoseTheSecondWrote) {
  Physics::SetGravity({0, 0});
  BoxCollider* box = DynamicBox({0, 0}, {1, 1});
  RigidBody* first = box->AttachedRigidBody();
  SceneObject& obj = box->Owner();
  RigidBody* second = obj.AddComponent<RigidBody>();
  second->SetVelocity({1, 0});
  Frames(2);
  world.SyncTransforms();
  EXPECT_GT(obj.Position().x, 0.0f);
  EXPECT_NEAR(first->Position().x, obj.Position().x, 1e-5f);
}

TEST_F(Bodies, ExplicitMassSurvivesColliderChangesAndInertiaIsAboutTheCentre) {
  BoxCollider* box = DynamicBox({0, 0}, {2, 1});
  RigidBody* rb = box->AttachedRigidBody();
  EXPECT_NEAR(rb->Mass(), 2.0f, 1e-5f);  // area times density 1
  rb->SetMass(0.5f);
  box->SetSize({4, 1});
  EXPECT_NEAR(rb->Mass(), 0.5f, 1e-6f);
  EXPECT_NEAR(rb->Inertia(), 0.5f * (16 + 1) / 12.0f, 1e-4f);
  box->SetOffset({1, 0});  // inertia stays about the centre of mass
  EXPECT_NEAR(rb->CenterOfMass().x, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->Inertia(), 0.5f * (16 + 1) / 12.0f, 1e-4f);
  EXPECT_NEAR(rb->WorldCenterOfMass().x, 1.0f, 1e-5f);
  rb->SetCenterOfMass({0, 0});
  box->SetSize({2, 1});
  EXPECT_NEAR(rb->CenterOfMass().x, 0.0f, 1e-6f);
  rb->SetUseAutoMass(true);
  EXPECT_NEAR(rb->Mass(), 2.0f, 1e-5f);
}

// Mass() answers from a copy of the simulation body's mass: through every change that moves that
// mass, and the frames after, it must be the simulation's own to the bit.
TEST_F(Bodies, AMassReadIsTheSimulationsOwnThroughEveryChange) {
  b2World& native = PhysicsWorld::Impl::WorldOf(world);
  BoxCollider* box = DynamicBox({0, 3}, {2, 1});
  RigidBody* rb = box->AttachedRigidBody();
  SceneObject& object = rb->Owner();
  CircleCollider* circle = nullptr;
  auto simulated = [&]() -> const b2Body* {
    for (b2Body* b = native.GetBodyList(); b; b = b->GetNext())
      if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb)) return b;
    return nullptr;
  };
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"made", [] {}},
      {"a second shape added", [&] { (circle = object.AddComponent<CircleCollider>())->SetRadius(0.75f); }},
      {"its density changed", [&] { circle->SetDensity(3.5f); }},
      {"the box resized", [&] { box->SetSize({3, 0.5f}); }},
      {"the box moved off the centre", [&] { box->SetOffset({1, 0.5f}); }},
      {"the circle switched off", [&] { circle->SetEnabled(false); }},
      {"and on", [&] { circle->SetEnabled(true); }},
      {"the circle destroyed", [&] {
         Destroy(circle);
         Frames(1);
       }},
      {"a mass set", [&] { rb->SetMass(0.625f); }},
      {"a shape added under an explicit mass", [&] { object.AddComponent<CircleCollider>()->SetRadius(0.5f); }},
      {"a centre and an inertia set", [&] {
         rb->SetCenterOfMass({0.25f, -0.5f});
         rb->SetInertia(0.3f);
       }},
      {"the automatic mass again", [&] { rb->SetUseAutoMass(true); }},
      {"fixed rotation", [&] { rb->SetFreezeRotation(true); }},
      {"free again", [&] { rb->SetFreezeRotation(false); }},
      {"made kinematic", [&] { rb->SetType(BodyType::Kinematic); }},
      {"dynamic again", [&] { rb->SetType(BodyType::Dynamic); }},
      {"taken out of the simulation", [&] { rb->SetSimulated(false); }},
      {"back in", [&] { rb->SetSimulated(true); }},
      {"the body switched off", [&] { rb->SetEnabled(false); }},
      {"and on", [&] { rb->SetEnabled(true); }},
      {"the object put away", [&] { object.SetActive(false); }},
      {"and back", [&] { object.SetActive(true); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    for (int frame = 0; frame < 2; ++frame) {
      // Switched off or put away, the body has no simulation body (and answers the mass set).
      const b2Body* b = simulated();
      if (b && b->GetType() == b2_dynamicBody) {
        EXPECT_EQ(std::bit_cast<uint32_t>(rb->Mass()), std::bit_cast<uint32_t>(b->GetMass())) << "frame " << frame;
      }
      Frames(1);
    }
  }
}

TEST_F(Bodies, FrozenAxesAndRotationSpeedLimit) {
  BoxCollider* box = DynamicBox({1, 5}, {1, 1});
  RigidBody* rb = box->AttachedRigidBody();
  // Each freeze is the first asked since the note was cleared: the steps must still keep it.
  physics_detail::BodiesMovedOrFrozen() = false;
  rb->SetFreezeY(true);
  rb->SetVelocity({3, 4});
  Frames(10);
  EXPECT_NEAR(rb->Position().y, 5.0f, 1e-5f);
  EXPECT_GT(rb->Position().x, 1.5f);
  physics_detail::BodiesMovedOrFrozen() = false;
  rb->SetFreezeX(true);
  float x = rb->Position().x;
  rb->AddForce({100, 0}, ForceMode::Impulse);
  Frames(5);
  EXPECT_NEAR(rb->Position().x, x, 1e-5f);
  Physics::SetMaxRotationSpeed(720);
  rb->SetAngularDrag(0);
  rb->SetAngularVelocity(3000);
  Frames(1);
  EXPECT_NEAR(rb->AngularVelocity(), 720.0f, 1e-2f);
}

TEST_F(Bodies, AMoveToATargetIsTakenInTheNextStep) {
  // Each move is the first asked since the note was cleared: the step must still take it.
  struct Case {
    const char* what;
    bool turn;
  } cases[] = {{"a move", false}, {"a turn", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    physics_detail::BodiesMovedOrFrozen() = false;
    BoxCollider* box = DynamicBox({0, 5}, {1, 1});
    RigidBody* rb = box->AttachedRigidBody();
    rb->SetGravityScale(0);
    if (c.turn) {
      rb->MoveRotation(30);
    } else {
      rb->MovePosition({2, 5});
    }
    Frames(1);
    if (c.turn) {
      EXPECT_NEAR(rb->Rotation(), 30.0f, 1e-3f);
    } else {
      EXPECT_NEAR(rb->Position().x, 2.0f, 1e-4f);
    }
    Destroy(&box->Owner());
    Frames(1);
  }
}

TEST_F(Bodies, OneStepNeverTurnsABodyFasterThanTheLimit) {
  Physics::SetGravity({0, 0});
  Physics::SetMaxRotationSpeed(3166.67f);
  struct Case {
    float speed;         // degrees per second set before the step
    float angularKick;   // an angular impulse on top, N·m·s
    float expectedTurn;  // degrees in one 0.02 s step
  };
  const Case cases[] = {{10000, 0, 63.33f}, {-10000, 0, -63.33f}, {2000, 0, 40}, {0, 50, 63.33f}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    BoxCollider* box = DynamicBox({10.0f * i++, 5}, {1, 1});
    RigidBody* rb = box->AttachedRigidBody();
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(c.speed);
    if (c.angularKick != 0) rb->AddTorque(c.angularKick, ForceMode::Impulse);
    float before = rb->Rotation();
    Frames(1);
    EXPECT_NEAR(rb->Rotation() - before, c.expectedTurn, 0.05f);
  }
}

TEST_F(Bodies, TheSpinLimitHoldsForEveryBodyAsBodiesComeAndGo) {
  // No move or freeze asked: the limit is held through the list of Box2D bodies, which must follow
  // the bodies made, destroyed and retyped between the steps.
  physics_detail::BodiesMovedOrFrozen() = false;
  Physics::SetGravity({0, 0});
  Physics::SetMaxRotationSpeed(720);
  std::vector<RigidBody*> bodies;
  int made = 0;  // each at a place of its own, far from the others
  auto add = [&](BodyType type) {
    RigidBody* rb = DynamicBox({4.0f * static_cast<float>(made++), 5}, {1, 1})->AttachedRigidBody();
    rb->SetType(type);
    rb->SetAngularDrag(0);
    bodies.push_back(rb);
  };
  for (int i = 0; i < 6; ++i) add(i % 3 == 2 ? BodyType::Kinematic : BodyType::Dynamic);
  struct Change {
    const char* what;
    std::function<void()> make;
  } const changes[] = {
      {"nothing changed", [] {}},
      {"a body destroyed", [&] { Destroy(&bodies[1]->Owner()); bodies.erase(bodies.begin() + 1); }},
      {"a body made", [&] { add(BodyType::Dynamic); }},
      {"a body made kinematic", [&] { bodies[0]->SetType(BodyType::Kinematic); }},
      {"the first destroyed and one made", [&] {
         Destroy(&bodies[0]->Owner());
         bodies.erase(bodies.begin());
         add(BodyType::Kinematic);
       }},
      {"a kinematic body made dynamic", [&] { bodies[1]->SetType(BodyType::Dynamic); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->SetAngularVelocity(i % 2 ? -3000.0f : 3000.0f);
    Frames(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(bodies[i]->AngularVelocity(), i % 2 ? -720.0f : 720.0f, 1e-2f);
    }
  }
  EXPECT_FALSE(physics_detail::BodiesMovedOrFrozen());
}

TEST_F(Bodies, ForcesTorquesAndPointVelocity) {
  Physics::SetGravity({0, 0});
  RigidBody* rb = DynamicBox({0, 0}, {1, 1})->AttachedRigidBody();
  rb->SetAngularDrag(0);
  rb->AddForce({2, 0}, ForceMode::Impulse);  // mass 1
  EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-5f);
  rb->AddTorque(rb->Inertia() * kPi, ForceMode::Impulse);  // pi rad/s = 180 deg/s
  EXPECT_NEAR(rb->AngularVelocity(), 180.0f, 1e-3f);
  Vec2 v = rb->GetPointVelocity({0, 1});
  EXPECT_NEAR(v.x, 2.0f - kPi, 1e-4f);
  rb->SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0});
  EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-5f);  // refused
}

TEST_F(Bodies, AMotionReadOnceAnswersEveryPointAsTheBodysOwnCallsToTheBit) {
  // A moving, turning body after steps (its motion before the step differs from now), one not stepped
  // yet, and one without a simulation body; points near, far and not finite.
  RigidBody* turning = DynamicBox({1.3f, 2.7f}, {0.7f, 0.3f})->AttachedRigidBody();
  turning->SetVelocity({3.1f, -1.7f});
  turning->SetAngularVelocity(217);
  Frames(3);
  RigidBody* fresh = DynamicBox({-4.1f, 1.2f}, {1, 1})->AttachedRigidBody();
  fresh->SetVelocity({-0.3f, 2.9f});
  fresh->SetAngularVelocity(-41);
  RigidBody* off = DynamicBox({7, 3}, {1, 1})->AttachedRigidBody();
  off->SetVelocity({1.5f, 0});
  off->SetEnabled(false);
  ASSERT_NE(turning->GetPointVelocityBeforeStep({2, 2}).y, turning->GetPointVelocity({2, 2}).y);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Vec2 points[] = {{0, 0}, {0.35f, -0.15f}, {-123.456f, 7.89f}, {1e6f, -3.3e5f}, {1.3f, 2.7f}, {nan, 0}, {0, inf}};
  // To the bit, save that a point off to infinity gives a NaN whose sign bit each compiler's
  // instruction order settles its own way: any NaN is the same answer there.
  auto same1 = [](float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (std::isnan(a) && std::isnan(b));
  };
  auto same = [&](Vec2 x, Vec2 y) { return same1(x.x, y.x) && same1(x.y, y.y); };
  const std::pair<const char*, RigidBody*> bodies[] = {{"turning", turning}, {"fresh", fresh}, {"off", off}};
  for (const auto& [name, rb] : bodies) {
    const BodyMotion now = rb->Motion(), before = rb->MotionBeforeStep();
    for (const Vec2 p : points) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(p.x) + ", " + std::to_string(p.y));
      EXPECT_TRUE(same(now.Point(p), rb->GetRelativePoint(p)));
      EXPECT_TRUE(same(before.Point(p), rb->GetRelativePoint(p)));
      EXPECT_TRUE(same(now.Velocity(p), rb->GetPointVelocity(p)));
      EXPECT_TRUE(same(before.Velocity(p), rb->GetPointVelocityBeforeStep(p)));
      // The gap to a point of each body (itself too), as the two bodies' own calls give it.
      for (const auto& [otherName, other] : bodies)
        for (const Vec2 q : {points[1], points[3], points[5]}) {
          SCOPED_TRACE(std::string("to ") + otherName);
          const Vec2 at = rb->GetRelativePoint(p), otherAt = other->GetRelativePoint(q);
          const RigidBody::Gap gap = rb->GapTo(p, *other, q);
          EXPECT_EQ(std::bit_cast<uint32_t>(gap.distance), std::bit_cast<uint32_t>((at - otherAt).Length()));
          EXPECT_EQ(std::bit_cast<uint32_t>(gap.speed),
                    std::bit_cast<uint32_t>((rb->GetPointVelocity(at) - other->GetPointVelocity(otherAt)).Length()));
        }
    }
  }
}

// One read of a body gives each accessor's own answer to the bit, and one push is the two pushes it
// stands for: two twin bodies, one pushed each way, move alike, with or without the force and with a
// torque or force the accessors refuse.
TEST_F(Bodies, OneReadAndOnePushAreTheBodysOwnCalls) {
  RigidBody* turning = DynamicBox({1.3f, 2.7f}, {0.7f, 0.3f})->AttachedRigidBody();
  turning->SetVelocity({3.1f, -1.7f});
  turning->SetAngularVelocity(217);
  Frames(3);
  RigidBody* fresh = DynamicBox({-4.1f, 1.2f}, {1, 1})->AttachedRigidBody();
  fresh->SetAngularVelocity(-41);
  RigidBody* off = DynamicBox({7, 3}, {1, 1})->AttachedRigidBody();
  off->SetVelocity({1.5f, 0});
  off->SetEnabled(false);
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  const std::pair<const char*, RigidBody*> bodies[] = {{"turning", turning}, {"fresh", fresh}, {"off", off}};
  for (const auto& [name, rb] : bodies) {
    SCOPED_TRACE(name);
    const RigidBody::Reading r = rb->Read();
    EXPECT_EQ(bits(r.position.x), bits(rb->Position().x));
    EXPECT_EQ(bits(r.position.y), bits(rb->Position().y));
    EXPECT_EQ(bits(r.velocity.x), bits(rb->Velocity().x));
    EXPECT_EQ(bits(r.velocity.y), bits(rb->Velocity().y));
    EXPECT_EQ(bits(r.rotation), bits(rb->Rotation()));
    EXPECT_EQ(bits(r.angularVelocity), bits(rb->AngularVelocity()));
    EXPECT_EQ(bits(r.inertia), bits(rb->Inertia()));
  }

  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Push {
    float torque;
    Vec2 force;
    bool withForce;
  };
  const Push pushes[] = {{0.7f, {3.5f, -2.25f}, true}, {-1.3f, {40, 9}, false}, {nan, {1.5f, 4}, true}, {0.4f, {nan, 1}, true}};
  float x = 20;  // each pair of twins well apart from the others
  for (const Push& push : pushes) {
    SCOPED_TRACE(std::to_string(push.torque) + (push.withForce ? " with force" : " alone"));
    RigidBody* one = DynamicBox({x, 5}, {0.5f, 0.8f})->AttachedRigidBody();
    RigidBody* two = DynamicBox({x + 4, 5}, {0.5f, 0.8f})->AttachedRigidBody();
    x += 10;
    one->AddTorqueAndForce(push.torque, push.force, push.withForce);
    two->AddTorque(push.torque);
    if (push.withForce) two->AddForce(push.force);
    Frames(1);
    EXPECT_EQ(bits(one->AngularVelocity()), bits(two->AngularVelocity()));
    EXPECT_EQ(bits(one->Velocity().x), bits(two->Velocity().x));
    EXPECT_EQ(bits(one->Velocity().y), bits(two->Velocity().y));
    EXPECT_EQ(push.withForce && std::isfinite(push.force.x), one->Velocity().x != 0);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, ABodyParentedUnderAnotherIsDrawnAtItsOwnPose) {
  // A held item re-parented under the moving hand for drawing.
  Physics::SetGravity({0, 0});
  BoxCollider* hand = DynamicBox({0, 0}, {0.2f, 0.2f});
  BoxCollider* item = DynamicBox({1, 0}, {0.5f, 0.1f});
  RigidBody* handBody = hand->AttachedRigidBody();
  RigidBody* itemBody = item->AttachedRigidBody();
  item->Owner().SetParent(&hand->Owner());
  handBody->SetVelocity({0, 3});
  handBody->SetAngularVelocity(45);
  itemBody->SetVelocity({-2, 0});
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    EXPECT_NEAR(item->Owner().Position().x, itemBody->Position().x, 1e-4f);
    EXPECT_NEAR(item->Owner().Position().y, itemBody->Position().y, 1e-4f);
    EXPECT_NEAR(item->Owner().Rotation(), itemBody->Rotation(), 1e-3f);
  }
  EXPECT_NEAR(itemBody->Position().x, 1 - 2 * 0.2f, 1e-3f);  // never dragged along by its parent
  EXPECT_NEAR(itemBody->Position().y, 0, 1e-4f);
}

TEST_F(Bodies, ABodyUnderAParentMovedByHandIsDrawnAtItsOwnPoseEveryFrame) {
  // The pose write keeps each parent's map for as long as the parent stays put: a parent moved,
  // turned or scaled between frames, in a frame with a step or without one, is mapped anew. Two
  // bodies share the parent; frames that leave it alone come between.
  Physics::SetGravity({0, 0});
  SceneObject* parent = SceneObject::Create("parent");
  parent->SetPosition(Vec2{1, 2});
  BoxCollider* first = DynamicBox({3, 2}, {1, 1});
  BoxCollider* second = DynamicBox({-2, 1}, {0.5f, 0.5f});
  for (BoxCollider* box : {first, second}) {
    box->Owner().SetParent(parent);
    box->AttachedRigidBody()->SetVelocity({1, 0.5f});
    box->AttachedRigidBody()->SetAngularVelocity(20);
  }
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    if (i % 3 == 1) parent->SetPosition(parent->Position().xy() + Vec2{0.5f, -0.25f});
    if (i % 5 == 2) parent->SetRotation(parent->Rotation() + 15);
    if (i == 7) parent->SetLocalScale({2, 2});
    Frames(1, i % 2 ? 0.01 : 0.02);
    for (BoxCollider* box : {first, second}) {
      const RigidBody* rb = box->AttachedRigidBody();
      EXPECT_NEAR(box->Owner().Position().x, rb->Position().x, 1e-4f);
      EXPECT_NEAR(box->Owner().Position().y, rb->Position().y, 1e-4f);
      EXPECT_NEAR(box->Owner().Rotation(), rb->Rotation(), 1e-3f);
    }
  }
}

TEST_F(Bodies, ABodyComingToHangUnderAMovingBodyLaterIsDrawnAfterIt) {
  // The write keeps which bodies hang under a body until the tree's shape or its bodies change: an
  // item hung under the moving hand after frames of its own, and one hung under the hand while its
  // body was switched off, once the body is switched on again, must be drawn after the hand.
  Physics::SetGravity({0, 0});
  BoxCollider* item = DynamicBox({1, 0}, {0.5f, 0.1f});
  BoxCollider* hand = DynamicBox({0, 0}, {0.2f, 0.2f});
  RigidBody* handBody = hand->AttachedRigidBody();
  auto drawnAtOwnPose = [&](const char* phase) {
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(phase);
      SCOPED_TRACE(i);
      Frames(1);
      EXPECT_NEAR(item->Owner().Position().x, item->AttachedRigidBody()->Position().x, 1e-4f);
      EXPECT_NEAR(item->Owner().Position().y, item->AttachedRigidBody()->Position().y, 1e-4f);
    }
  };
  handBody->SetVelocity({0, 3});
  handBody->SetAngularVelocity(45);
  drawnAtOwnPose("apart");
  item->Owner().SetParent(&hand->Owner());
  drawnAtOwnPose("hung");
  item->Owner().SetParent(nullptr);
  handBody->SetEnabled(false);
  item->Owner().SetParent(&hand->Owner());
  drawnAtOwnPose("hung under the hand without its body");
  handBody->SetEnabled(true);
  handBody->SetVelocity({3, 0});
  handBody->SetAngularVelocity(-60);
  drawnAtOwnPose("hand's body again");
}

TEST_F(Bodies, ABodyMadeBeforeTheBodyItHangsUnderIsStillDrawnAfterIt) {
  // The child comes first in the world's list: only knowing its parent carries a body puts it after.
  Physics::SetGravity({0, 0});
  BoxCollider* item = DynamicBox({1, 0}, {0.5f, 0.1f});
  BoxCollider* hand = DynamicBox({0, 0}, {0.2f, 0.2f});
  item->Owner().SetParent(&hand->Owner());
  hand->AttachedRigidBody()->SetVelocity({0, 3});
  hand->AttachedRigidBody()->SetAngularVelocity(45);
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    EXPECT_NEAR(item->Owner().Position().x, item->AttachedRigidBody()->Position().x, 1e-4f);
    EXPECT_NEAR(item->Owner().Position().y, item->AttachedRigidBody()->Position().y, 1e-4f);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, AFastBodySweepsAndSoDoesWhatItCanStrikeInItsWay) {
  // A small box crossing its own width many times a step, and one continuous body just
  // ahead of it: the box sweeps only when it can strike that body, and that body only when
  // the fast box could strike and fling it.
  constexpr int kApart = 20, kOther = 21;
  world.IgnoreLayerCollision(kApart, kOther, true);
  struct Case {
    const char* what;
    int layer;
    bool trigger, ignoredPair;
    int shapes;
    bool fastSwept, swept;
  };
  const Case cases[] = {
      {"a body it strikes", kApart, false, false, 1, true, true},
      {"a body on a layer it passes through", kOther, false, false, 1, false, false},
      {"a trigger", kApart, true, false, 1, false, false},
      {"a body whose pair with it is ignored", kApart, false, true, 1, false, false},
      {"a body of many shapes it strikes", kApart, false, false, 9, true, true},
  };
  Physics::SetGravity({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* fast = DynamicBox({0, 0}, {0.2f, 0.2f}, kApart);
    RigidBody* fastBody = fast->AttachedRigidBody();
    fastBody->SetContinuous(true);
    fastBody->SetVelocity({30, 0});
    BoxCollider* near = DynamicBox({0.45f, 0}, {0.1f, 0.1f}, c.layer);
    near->SetTrigger(c.trigger);
    for (int i = 1; i < c.shapes; ++i) near->Owner().AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f});
    RigidBody* nearBody = near->AttachedRigidBody();
    nearBody->SetContinuous(true);
    if (c.ignoredPair) Physics::IgnoreCollision(*fast, *near, true);
    Frames(1);
    EXPECT_EQ(fastBody->Swept(), c.fastSwept);
    EXPECT_EQ(nearBody->Swept(), c.swept);
    Destroy(&fast->Owner());
    Destroy(&near->Owner());
    Frames(1);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, ASweepEndsOnceNothingKeepsItAndTheFiguresCountTheSweptAndTheAwake) {
  // A fast box strikes a continuous body in its way, so both sweep; then the fast box stops, or
  // is destroyed, and the struck body is stopped: once the fast box's hold has run out neither
  // may sweep any more. Each step's figures count the swept and the awake bodies as they are.
  struct Case {
    const char* what;
    bool destroyFast;
  };
  const Case cases[] = {{"the fast box stops", false}, {"the fast box is destroyed", true}};
  Physics::SetGravity({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* fast = DynamicBox({0, 0}, {0.2f, 0.2f});
    RigidBody* fastBody = fast->AttachedRigidBody();
    fastBody->SetContinuous(true);
    fastBody->SetVelocity({30, 0});
    BoxCollider* near = DynamicBox({0.45f, 0}, {0.1f, 0.1f});
    RigidBody* nearBody = near->AttachedRigidBody();
    nearBody->SetContinuous(true);
    std::vector<RigidBody*> bodies{fastBody, nearBody};
    auto checkFigures = [&](int frame) {
      int awake = 0, swept = 0;
      for (RigidBody* b : bodies) {
        if (!b->IsAwake()) continue;
        ++awake;
        swept += b->Swept();
      }
      EXPECT_EQ(world.LastStepFigures().awake, awake) << "frame " << frame;
      EXPECT_EQ(world.LastStepFigures().bullets, swept) << "frame " << frame;
    };
    Frames(1);
    EXPECT_TRUE(fastBody->Swept());
    EXPECT_TRUE(nearBody->Swept());
    checkFigures(0);
    if (c.destroyFast) {
      Destroy(&fast->Owner());
      bodies = {nearBody};
    } else {
      fastBody->SetVelocity({0, 0});
      fastBody->SetAngularVelocity(0);
    }
    nearBody->SetVelocity({0, 0});
    nearBody->SetAngularVelocity(0);
    for (int frame = 1; frame <= 6; ++frame) {
      Frames(1);
      if (!c.destroyFast || frame > 1) checkFigures(frame);  // the destroyed box goes at the frame's end
    }
    if (!c.destroyFast) {
      EXPECT_FALSE(fastBody->Swept());
    }
    EXPECT_FALSE(nearBody->Swept());
    for (RigidBody* b : bodies) Destroy(&b->Owner());
    Frames(1);
  }
}

TEST_F(Bodies, ABodyOfSeveralShapesIsAsThinAsTheShapeTheyMakeTogether) {
  // Each body moves 6 cm a step: fast for a part 4 to 10 cm thin, slow for one 40 cm thick.
  // A loose box lies ahead of it, out of reach of the step but not of its sweep.
  struct Part {
    Vec2 offset, size;
  };
  struct Case {
    const char* what;
    std::vector<Part> parts;
    bool swept;
  };
  const Case cases[] = {
      {"a thick box", {{{0, 0}, {0.4f, 0.4f}}}, false},
      {"a thin plate", {{{0, 0}, {0.4f, 0.04f}}}, true},
      {"a thick box with small thin details on it",
       {{{0, 0}, {0.4f, 0.4f}}, {{0.1f, 0.21f}, {0.04f, 0.02f}}, {{-0.1f, 0.21f}, {0.04f, 0.02f}}, {{0.21f, 0}, {0.02f, 0.06f}}},
       false},
      {"a grip of four thin steps", {{{0, -0.15f}, {0.4f, 0.1f}}, {{0.01f, -0.05f}, {0.4f, 0.1f}}, {{0.02f, 0.05f}, {0.4f, 0.1f}}, {{0.03f, 0.15f}, {0.4f, 0.1f}}}, false},
      {"a thin blade on a thick handle", {{{0, 0}, {0.2f, 0.2f}}, {{0.5f, 0}, {0.8f, 0.04f}}}, true},
      {"two thin plates meeting at a corner", {{{0, 0}, {0.4f, 0.04f}}, {{-0.18f, 0.2f}, {0.04f, 0.4f}}}, true},
      {"two thick boxes a gap apart", {{{-0.3f, 0}, {0.4f, 0.4f}}, {{0.3f, 0}, {0.4f, 0.4f}}}, false},
  };
  Physics::SetGravity({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* first = DynamicBox({0, 0}, c.parts[0].size);
    first->SetOffset(c.parts[0].offset);
    for (size_t i = 1; i < c.parts.size(); ++i) {
      auto* box = first->Owner().AddComponent<BoxCollider>();
      box->SetSize(c.parts[i].size);
      box->SetOffset(c.parts[i].offset);
    }
    RigidBody* body = first->AttachedRigidBody();
    body->SetContinuous(true);
    body->SetVelocity({0, 3});
    BoxCollider* ahead = DynamicBox({0, 0.45f}, {0.1f, 0.1f});
    Frames(1);
    EXPECT_EQ(body->Swept(), c.swept);
    Destroy(&first->Owner());
    Destroy(&ahead->Owner());
    Frames(1);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, ABodyOfManyContactsInAFastBodysWayDoesNotSweepButIsStillStruck) {
  // The body ahead of a fast box rests against a row of static pieces: a few, or more
  // than a sweep of it could afford to update at every sweep event.
  struct Case {
    int crowd;
    bool swept;
  };
  Physics::SetGravity({0, 0});
  for (const Case c : {Case{4, true}, Case{140, false}}) {
    SCOPED_TRACE(c.crowd);
    BoxCollider* fast = DynamicBox({0, 0}, {0.2f, 0.2f});
    RigidBody* fastBody = fast->AttachedRigidBody();
    fastBody->SetContinuous(true);
    BoxCollider* near = DynamicBox({0.45f, 0}, {0.1f, 0.1f});
    RigidBody* nearBody = near->AttachedRigidBody();
    nearBody->SetContinuous(true);
    std::vector<SceneObject*> crowd;
    for (int i = 0; i < c.crowd; ++i) crowd.push_back(&StaticBox({0.45f, 0.07f}, {0.04f, 0.04f})->Owner());
    Frames(1);  // the contacts are made
    fastBody->SetVelocity({30, 0});
    Frames(1);
    EXPECT_TRUE(fastBody->Swept());
    EXPECT_EQ(nearBody->Swept(), c.swept);
    EXPECT_LT(fastBody->Position().x, nearBody->Position().x);  // struck, not passed through
    Destroy(&fast->Owner());
    Destroy(&near->Owner());
    for (SceneObject* o : crowd) Destroy(o);
    Frames(1);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, AFastBodyOfManyContactsSweepsOnlyAgainstStaticGeometryAndWhatItStrikes) {
  // A fast box flies at a thin wall or a thin moving plate with a few contacts, or with
  // more than a sweep of it could afford to update at every sweep event: static pieces
  // just behind it, or a heap of loose pieces beside its way that it gets contacts with
  // as it moves. Crowded, it is no bullet, but the wall is swept as always and the plate
  // sweeps for it: it passes through neither. A plate crowded too (static pieces just above
  // its top end) still sweeps, against the fast box only. With only static pieces near, it
  // sweeps against nothing that moves either: the wall still stops it.
  enum Crowd { Few, Behind, Beside };
  struct Case {
    const char* what;
    Crowd crowd;
    bool plate, plateCrowded;
  };
  const Case cases[] = {
      {"few contacts, a thin wall", Few, false, false},
      {"many contacts, a thin wall", Behind, false, false},
      {"a heap beside its way, a thin wall", Beside, false, false},
      {"few contacts, a thin plate", Few, true, false},
      {"many contacts, a thin plate", Behind, true, false},
      {"a heap beside its way, a thin plate", Beside, true, false},
      {"few contacts, a thin plate of many contacts", Few, true, true},
      {"many contacts, a thin plate of many contacts", Behind, true, true},
      {"a heap beside its way, a thin plate of many contacts", Beside, true, true},
  };
  Physics::SetGravity({0, 0});
  for (const Case& c : cases) {
    for (float speed : {30.0f, 95.0f}) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(speed) + " m/s");
      BoxCollider* fast = DynamicBox({0, 0}, {0.2f, 0.2f});
      RigidBody* fastBody = fast->AttachedRigidBody();
      fastBody->SetContinuous(true);
      BoxCollider* target = c.plate ? DynamicBox({0.45f, 0}, {0.04f, 0.6f}) : StaticBox({0.45f, 0}, {0.04f, 0.6f});
      RigidBody* plate = target->AttachedRigidBody();
      if (plate) plate->SetContinuous(true);
      std::vector<SceneObject*> crowd;
      for (int i = 0; i < (c.crowd == Few ? 4 : 150); ++i) {
        if (c.crowd == Beside)  // three rows of loose pieces just above its way, beyond the plate
          crowd.push_back(&DynamicBox({0.6f + 0.04f * static_cast<float>(i % 50), 0.18f + 0.04f * static_cast<float>(i / 50)},
                                      {0.03f, 0.03f})->Owner());
        else
          crowd.push_back(&StaticBox({-0.16f, 0}, {0.04f, 0.04f})->Owner());
      }
      if (c.plateCrowded)
        for (int i = 0; i < 150; ++i) crowd.push_back(&StaticBox({0.45f, 0.36f}, {0.04f, 0.04f})->Owner());
      Frames(1);  // the contacts are made
      fastBody->SetVelocity({speed, 0});
      Frames(1);
      EXPECT_EQ(fastBody->Swept(), c.crowd == Few && c.plate);
      if (plate) {
        EXPECT_EQ(plate->Swept(), !c.plateCrowded || c.crowd != Few);
        // Struck, not passed through: still on the near side of the plate, which the heap may turn.
        EXPECT_LT(Vec2::Dot(fastBody->Position() - plate->Position(), Vec2(1, 0).Rotated(plate->Rotation())), 0.0f);
      } else {
        EXPECT_LT(fastBody->Position().x, 0.45f);
      }
      Destroy(&fast->Owner());
      Destroy(&target->Owner());
      for (SceneObject* o : crowd) Destroy(o);
      Frames(1);
    }
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, FastShapesFarApartSweepForWhatEachCanStrike) {
  // Two small fast boxes two metres apart, one above the other, as one body or as two bodies
  // welded together (one thrown thing): a body just ahead of either box sweeps, one level
  // with the gap between them (inside the box round both, out of each box's reach) does not.
  struct Case {
    const char* what;
    float height;
    bool swept;
  };
  const Case cases[] = {
      {"ahead of the lower box", 0.0f, true},
      {"ahead of the upper box", 2.0f, true},
      {"level with the gap", 1.0f, false},
  };
  Physics::SetGravity({0, 0});
  for (bool welded : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (welded ? ", two welded bodies" : ", one body"));
      BoxCollider* fast = DynamicBox({0, 0}, {0.2f, 0.2f});
      RigidBody* fastBody = fast->AttachedRigidBody();
      BoxCollider* upper = nullptr;
      if (welded) {
        upper = DynamicBox({0, 2.0f}, {0.2f, 0.2f});
        upper->Owner().AddComponent<FixedJoint>()->SetConnectedBody(fastBody);
        upper->AttachedRigidBody()->SetContinuous(true);
        upper->AttachedRigidBody()->SetVelocity({30, 0});
      } else {
        upper = fast->Owner().AddComponent<BoxCollider>();
        upper->SetSize({0.2f, 0.2f});
        upper->SetOffset({0, 2.0f});
      }
      fastBody->SetContinuous(true);
      fastBody->SetVelocity({30, 0});
      BoxCollider* near = DynamicBox({0.45f, c.height}, {0.1f, 0.1f});
      RigidBody* nearBody = near->AttachedRigidBody();
      nearBody->SetContinuous(true);
      Frames(1);
      EXPECT_TRUE(fastBody->Swept());
      EXPECT_EQ(nearBody->Swept(), c.swept);
      if (welded) Destroy(&upper->Owner());
      Destroy(&fast->Owner());
      Destroy(&near->Owner());
      Frames(1);
    }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, WhatAFastBodyDragsOrStrikesSweepsWhenItCanBeMovedFastForItself) {
  // A thin plate crossing its own width in a step, slowly for anything thick: a body welded
  // to it, or lying just ahead of it, sweeps only when the plate can drag or fling it fast
  // enough for its own width. A loose box lies between the welded pair's ways, for them to
  // sweep against.
  struct Case {
    const char* what;
    bool welded, thick;
    float speed;
    bool swept;
  };
  const Case cases[] = {
      {"a thick box welded to it", true, true, 3, false},
      {"a thin plate welded to it", true, false, 3, true},
      {"a thick box welded to it, faster", true, true, 10, true},
      {"a thick box ahead of it", false, true, 1.5f, false},
      {"a thin plate ahead of it", false, false, 1.5f, true},
      {"a thick box ahead of it, faster", false, true, 10, true},
  };
  Physics::SetGravity({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* fast = DynamicBox({0, 0}, {0.4f, 0.04f});
    RigidBody* fastBody = fast->AttachedRigidBody();
    fastBody->SetContinuous(true);
    const Vec2 size = c.thick ? Vec2(0.4f, 0.4f) : Vec2(0.4f, 0.04f);
    BoxCollider* other = DynamicBox(c.welded ? Vec2(0.8f, 0) : Vec2(0, 0.04f + 0.5f * size.y), size);
    RigidBody* otherBody = other->AttachedRigidBody();
    otherBody->SetContinuous(true);
    if (c.welded) other->Owner().AddComponent<FixedJoint>()->SetConnectedBody(fastBody);
    BoxCollider* loose = c.welded ? DynamicBox({0.4f, 0.35f}, {0.1f, 0.1f}) : nullptr;
    Frames(1);
    fastBody->SetVelocity({0, c.speed});
    Frames(1);
    EXPECT_TRUE(fastBody->Swept());
    EXPECT_EQ(otherBody->Swept(), c.swept);
    if (!c.welded) {
      EXPECT_LT(fastBody->Position().y, otherBody->Position().y);  // struck, not passed through
    }
    Destroy(&fast->Owner());
    Destroy(&other->Owner());
    if (loose) Destroy(&loose->Owner());
    Frames(1);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, TheSweepDecisionIsTheSameWhereverInTheWorldItIsTaken) {
  // Forty fast boxes in a column, each with a continuous box just ahead of it (which sweeps for
  // it), and a heap of loose pieces beside the way of the last (which crowds it out of
  // sweeping): near the origin or hundreds of metres off, with another moving body far across
  // the world or none.
  struct Case {
    const char* what;
    Vec2 at;
    bool farBody;
    Vec2 farAt;
  };
  const Case cases[] = {
      {"near the origin, alone", {0, 0}, false, {0, 0}},
      {"near the origin, a body far off", {0, 0}, true, {700, 450}},
      {"far off, a body across the world", {600, 400}, true, {-600, -400}},
      {"far off the other way", {-650, -300}, true, {640, 380}},
  };
  constexpr int kFast = 40;
  Physics::SetGravity({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<RigidBody*> fast, near;
    std::vector<SceneObject*> all;
    for (int k = 0; k < kFast; ++k) {
      const Vec2 at = c.at + Vec2(0, 3.0f * static_cast<float>(k));
      BoxCollider* f = DynamicBox(at, {0.2f, 0.2f});
      BoxCollider* n = DynamicBox(at + Vec2(0.45f, 0), {0.1f, 0.1f});
      fast.push_back(f->AttachedRigidBody());
      near.push_back(n->AttachedRigidBody());
      fast.back()->SetContinuous(true);
      near.back()->SetContinuous(true);
      all.push_back(&f->Owner());
      all.push_back(&n->Owner());
    }
    if (c.farBody) all.push_back(&DynamicBox(c.farAt, {0.3f, 0.3f})->Owner());
    const Vec2 last = c.at + Vec2(0, 3.0f * (kFast - 1));
    for (int i = 0; i < 150; ++i)
      all.push_back(&DynamicBox(last + Vec2(0.6f + 0.04f * static_cast<float>(i % 50), 0.18f + 0.04f * static_cast<float>(i / 50)),
                                {0.03f, 0.03f})->Owner());
    Frames(1);  // the contacts are made
    for (RigidBody* f : fast) f->SetVelocity({30, 0});
    Frames(1);
    for (int k = 0; k < kFast; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(fast[k]->Swept(), k != kFast - 1);
      EXPECT_TRUE(near[k]->Swept());
      EXPECT_LT(fast[k]->Position().x, near[k]->Position().x);  // struck, not passed through
    }
    for (SceneObject* o : all) Destroy(o);
    Frames(1);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, ACrowdIsCountedTheSameInAStepOfManyFastBodies) {
  // A box in a fast box's way has pairs left out (it flew at a row of loose pieces and stopped
  // short) and rests beside a stack of static pieces: with those pairs back it would have more
  // contacts than a sweep could afford, or just few enough. The step is alone, or one with
  // forty other fast boxes far off.
  struct Case {
    const char* what;
    int statics;
    bool others;
    bool swept;
  };
  const Case cases[] = {
      {"crowded, alone", 100, false, false},
      {"crowded, among many fast boxes", 100, true, false},
      {"just few enough, alone", 80, false, true},
      {"just few enough, among many fast boxes", 80, true, true},
  };
  Physics::SetGravity({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SceneObject*> all;
    std::vector<RigidBody*> others;
    if (c.others)
      for (int k = 0; k < 40; ++k) {
        BoxCollider* o = DynamicBox({-60.0f, 3.0f * static_cast<float>(k)}, {0.2f, 0.2f});
        others.push_back(o->AttachedRigidBody());
        others.back()->SetContinuous(true);
        all.push_back(&o->Owner());
      }
    BoxCollider* way = DynamicBox({0.45f, 0}, {0.1f, 0.1f});
    RigidBody* wayBody = way->AttachedRigidBody();
    all.push_back(&way->Owner());
    for (int row = 0; row < 5; ++row)
      for (int i = 0; i < 7; ++i)
        all.push_back(&DynamicBox({0.33f + 0.04f * static_cast<float>(i), 0.5f + 0.04f * static_cast<float>(row)}, {0.03f, 0.03f})->Owner());
    Frames(1);
    const int piecePairs = world.LastStepFigures().contacts;
    wayBody->SetVelocity({0, 4.5f});
    Frames(2);  // its grown box reaches the pieces, 0.25 m and more above it
    ASSERT_EQ(world.LastStepFigures().contacts, piecePairs + 35);
    wayBody->SetVelocity({0, 0});
    Frames(1);  // those contacts end: the pairs are left out
    wayBody->SetContinuous(true);
    const Vec2 at = wayBody->Position();
    for (int i = 0; i < c.statics; ++i) all.push_back(&StaticBox(at + Vec2(0.08f, 0), {0.04f, 0.04f})->Owner());
    Frames(1);  // the static contacts are made, and are the box's only ones
    ASSERT_EQ(world.LastStepFigures().contacts, piecePairs + c.statics);
    BoxCollider* fast = DynamicBox(at - Vec2(0.45f, 0), {0.2f, 0.2f});
    RigidBody* fastBody = fast->AttachedRigidBody();
    fastBody->SetContinuous(true);
    all.push_back(&fast->Owner());
    Frames(1);
    fastBody->SetVelocity({30, 0});
    for (RigidBody* o : others) o->SetVelocity({30, 0});
    Frames(1);
    EXPECT_TRUE(fastBody->Swept());
    EXPECT_EQ(wayBody->Swept(), c.swept);
    for (RigidBody* o : others) EXPECT_TRUE(o->Swept());
    for (SceneObject* o : all) Destroy(o);
    Frames(1);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, AFastBodyWithNothingNearStillMeetsWhatFliesAcrossItsWayInTheStep) {
  // A thin fast plate has nothing that moves near it at the step's start; a thin loose plate
  // that never sweeps itself flies across its way from beyond the plate's own reach and
  // would pass it inside the step. What can reach the plate in the step counts: it sweeps and
  // the two meet.
  struct Case {
    const char* what;
    float speed;     // the fast plate's, along x
    float fromY;     // where the loose plate starts
    float acrossX;   // the middle of the loose plate
  };
  const Case cases[] = {
      {"falling across its way", 25, 1.1f, 0.3f},
      {"rising across its way", 25, -1.1f, 0.3f},
      {"falling across the way of a slower plate", 5, 1.1f, 0.05f},
  };
  Physics::SetGravity({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* fast = DynamicBox({0, 0}, {0.02f, 0.6f});
    RigidBody* fastBody = fast->AttachedRigidBody();
    fastBody->SetContinuous(true);
    BoxCollider* loose = DynamicBox({c.acrossX, c.fromY}, {0.5f, 0.02f});
    RigidBody* looseBody = loose->AttachedRigidBody();
    Frames(1);  // both at rest
    fastBody->SetVelocity({c.speed, 0});
    looseBody->SetVelocity({0, c.fromY > 0 ? -90.0f : 90.0f});
    Frames(1);
    EXPECT_TRUE(fastBody->Swept());
    // Met, not passed: the loose plate is still on its own side of the fast one's middle.
    EXPECT_GT((looseBody->Position().y - fastBody->Position().y) * c.fromY, 0.0f);
    Destroy(&fast->Owner());
    Destroy(&loose->Owner());
    Frames(1);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Bodies, EachShapeOfALongFastBodySweepsForWhatItAloneCanStrike) {
  // A fast body of nine small shapes two metres apart in a column (a long thrown thing), one of
  // them on a layer of its own, and a continuous body just ahead of one shape or level with a
  // gap, alone or between two more shapes of its own level with the gaps three metres above and
  // below: it sweeps when that shape can strike it. The step is alone, or one with forty other
  // fast boxes far off made first.
  constexpr int kShapes = 9, kOdd = 5;  // the shape on its own layer
  constexpr int kCommon = 22, kOwn = 23, kNear = 24;
  world.IgnoreLayerCollision(kCommon, kNear, true);
  struct Case {
    const char* what;
    float level;  // in shapes from the lowest
    int layer;    // the near body's
    bool swept;
    bool flanked = false;  // the near body has a shape above and below
  };
  const Case cases[] = {
      {"ahead of the first shape", 0, 0, true},
      {"ahead of the fourth", 3, 0, true},
      {"ahead of the fifth", 4, 0, true},
      {"ahead of the third", 2, 0, true},
      {"ahead of the last", kShapes - 1, 0, true},
      {"level with a gap", 6.5f, 0, false},
      {"beyond the last", kShapes + 0.5f, 0, false},
      {"ahead of the shape on its own layer, on a layer the rest pass through", kOdd, kNear, true},
      {"ahead of another, on a layer it passes through", kOdd - 1, kNear, false},
      {"ahead of the first shape, flanked", 0, 0, true, true},
      {"ahead of the last, flanked", kShapes - 1, 0, true, true},
  };
  Physics::SetGravity({0, 0});
  for (bool others : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (others ? ", among many fast boxes" : ", alone"));
      std::vector<SceneObject*> all;
      if (others)
        for (int k = 0; k < 40; ++k) {
          BoxCollider* o = DynamicBox({-60.0f, 3.0f * static_cast<float>(k)}, {0.2f, 0.2f});
          o->AttachedRigidBody()->SetContinuous(true);
          o->AttachedRigidBody()->SetVelocity({30, 0});
          all.push_back(&o->Owner());
        }
      BoxCollider* fast = DynamicBox({0, 0}, {0.2f, 0.2f}, kCommon);
      RigidBody* fastBody = fast->AttachedRigidBody();
      all.push_back(&fast->Owner());
      for (int i = 1; i < kShapes; ++i) {
        SceneObject* piece = SceneObject::Create("piece");
        piece->SetLayer(i == kOdd ? kOwn : kCommon);
        piece->SetParent(&fast->Owner());
        piece->SetLocalPosition(Vec2(0, 2.0f * static_cast<float>(i)));
        piece->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f});
      }
      fastBody->SetContinuous(true);
      fastBody->SetVelocity({30, 0});
      BoxCollider* near = DynamicBox({0.45f, 2.0f * c.level}, {0.1f, 0.1f}, c.layer);
      if (c.flanked)
        for (float dy : {3.0f, -3.0f}) {
          auto* flank = near->Owner().AddComponent<BoxCollider>();
          flank->SetSize({0.1f, 0.1f});
          flank->SetOffset({0, dy});
        }
      RigidBody* nearBody = near->AttachedRigidBody();
      nearBody->SetContinuous(true);
      all.push_back(&near->Owner());
      Frames(1);
      EXPECT_TRUE(fastBody->Swept() || !c.swept);
      EXPECT_EQ(nearBody->Swept(), c.swept);
      for (SceneObject* o : all) Destroy(o);
      Frames(1);
    }
}

}  // namespace
}  // namespace physics_test
