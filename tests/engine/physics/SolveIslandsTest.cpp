// Our b2World::Solve builds and solves the islands as Box2D's own does, and must leave every body
// bit for bit where Box2D's leaves it. Two identical worlds are stepped side by side, one solved by
// Box2D's own code: ragdolls of hinged boxes (limits, motors), distance joints of every kind and
// other joint kinds heaped on a chain ground and on each other, bouncy and slippery boxes, circles,
// a kinematic paddle, a sensor, a conveyor belt, bodies falling asleep and woken by a late drop,
// a disabled body, hinges that cannot turn or are held at one angle, damping, a changing step
// length (warm starts scaled) or no warm starts, the block solver off (two-point contacts a point
// at a time), comparing every body's pose, velocity and sleep, every joint's reaction and every
// impulse reported after the solve, after every step.
#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Box2DWorldBuilder.h"
#include "PhysicsFixture.h"
#include "engine/physics/internal/ContactSolver.h"
#include "engine/physics/internal/ContactUpdate.h"
#include "engine/physics/internal/SolveIslands.h"

extern bool g_blockSolve;  // Box2D's switch for its two-point block solver (on as shipped)

namespace physics_test {
namespace {

using engine::physics_detail::LibraryContactUpdate;
using engine::physics_detail::LibrarySolveIslands;
using engine::physics_detail::SolveIslandsHandled;
using engine::physics_detail::SolveIslandsTakenOver;

/// One step of both worlds: Box2D's own island solve in `own`, ours in `ours`.
void StepSideBySide(Box2DWorldBuilder& own, Box2DWorldBuilder& ours) {
  {
    LibrarySolveIslands library;
    own.world.Step(1.0f / 60.0f, 8, 3);
  }
  ours.world.Step(1.0f / 60.0f, 8, 3);
}

/// The bits of a body's pose and velocity.
std::string Motion(const b2Body* b) {
  return Bits({b->GetPosition().x, b->GetPosition().y, b->GetAngle(), b->GetLinearVelocity().x,
               b->GetLinearVelocity().y, b->GetAngularVelocity()});
}

/// Writes down every impulse the solver reports, in order, and what a listener sees of the world as
/// it is told: every body's pose, velocity and sleep, every joint's reaction. The belt's contacts
/// move along it. Where `pushed` names bodies, each report nudges them: a listener that does not
/// keep to the reported island.
struct Reports : b2ContactListener {
  std::string seen;
  int twoPoints = 0;
  const b2Fixture* belt = nullptr;
  const b2World* world = nullptr;  // the world watched at each report (none: not watched)
  std::vector<b2Body*> pushed;
  // Where set, contacts are turned off as they are told, and earlier ones of the step turned off
  // or on again: a contact may be off when the solve comes, or on though it was off when updated.
  bool turning = false;
  std::vector<b2Contact*> told;  // this step's, each updated already (none is ended until the next)
  int preSolves = 0;
  void PreSolve(b2Contact* c, const b2Manifold*) override {
    if (c->GetFixtureA() == belt || c->GetFixtureB() == belt) c->SetTangentSpeed(1.5f);
    if (!turning) return;
    ++preSolves;
    if (preSolves % 5 == 0) c->SetEnabled(false);
    if (preSolves % 3 == 0 && !told.empty()) {
      b2Contact* earlier = told[static_cast<size_t>(preSolves) % told.size()];
      earlier->SetEnabled(!earlier->IsEnabled());
    }
    told.push_back(c);
  }
  void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
    seen += std::to_string(c->GetFixtureA()->GetUserData().pointer) + "/" +
            std::to_string(c->GetFixtureB()->GetUserData().pointer) + ":";
    for (int32 j = 0; j < impulse->count; ++j) seen += Bits({impulse->normalImpulses[j], impulse->tangentImpulses[j]});
    twoPoints += impulse->count == 2;
    if (world) seen += " " + std::to_string(WorldSeen());
    seen += "\n";
    for (b2Body* b : pushed) b->SetLinearVelocity(b->GetLinearVelocity() + b2Vec2(0.0f, 0.001f));
  }
  // A hash of the bits of what anyone may read of every body and joint.
  uint64_t WorldSeen() const {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&](float f) {
      uint32_t u;
      std::memcpy(&u, &f, sizeof u);
      h = (h ^ u) * 1099511628211ull;
    };
    for (const b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
      const b2Transform& x = body->GetTransform();
      mix(x.p.x), mix(x.p.y), mix(x.q.s), mix(x.q.c), mix(body->GetAngle());
      mix(body->GetWorldCenter().x), mix(body->GetWorldCenter().y);
      mix(body->GetLinearVelocity().x), mix(body->GetLinearVelocity().y), mix(body->GetAngularVelocity());
      h = (h ^ static_cast<uint64_t>(body->IsAwake())) * 1099511628211ull;
    }
    for (const b2Joint* j = world->GetJointList(); j; j = j->GetNext()) {
      const b2Vec2 force = j->GetReactionForce(60.0f);
      mix(force.x), mix(force.y), mix(j->GetReactionTorque(60.0f));
    }
    for (const b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
      const b2Manifold* m = c->GetManifold();
      for (int32 k = 0; k < m->pointCount; ++k) mix(m->points[k].normalImpulse), mix(m->points[k].tangentImpulse);
      h = (h ^ static_cast<uint64_t>(c->IsEnabled() + 2 * c->IsTouching())) * 1099511628211ull;
    }
    return h;
  }
};

/// A listener that keeps to the reported island: the solver may set up the next island first.
struct KeptReports : Reports, engine::physics_detail::ReportsKeepToTheirIsland {};

struct Yard {
  Box2DWorldBuilder b;
  KeptReports kept;
  Reports pushing;
  Reports& reports;
  b2Body* paddle = nullptr;
  b2Body* late = nullptr;
  std::vector<b2Body*> hangers;  // the first box of each distance link

  Yard(bool allowSleep, bool warmStarting, bool pushingReports, bool turningContacts = false)
      : reports(pushingReports ? pushing : kept) {
    reports.turning = turningContacts;
    b.world.SetContactListener(&reports);
    b.world.SetAllowSleeping(allowSleep);
    b.world.SetWarmStarting(warmStarting);
    b.bodies.push_back(b.heap.ChainGround());
    b2Body* floor = b.Body(b2_staticBody, {0, -0.5f}, 0);
    b2PolygonShape box;
    box.SetAsBox(20, 0.5f);
    b.Add(floor, box);
    b2PolygonShape sensor;
    sensor.SetAsBox(1, 1, {3, 1}, 0);
    b.Add(floor, sensor, true);

    // Ragdolls: a torso, head and limbs hinged with limits, some with motors, dropped in a heap.
    for (int r = 0; r < 4; ++r) Ragdoll({-4.0f + 2.6f * static_cast<float>(r), 2.0f + 1.3f * static_cast<float>(r % 2)}, r);

    // A stack: boxes resting on boxes (two-point contacts), one bouncy, one slippery.
    for (int i = 0; i < 5; ++i) {
      b2Body* body = b.Body(b2_dynamicBody, {7.0f, 0.6f + 0.62f * static_cast<float>(i)}, 0.01f * static_cast<float>(i));
      box.SetAsBox(0.5f - 0.05f * static_cast<float>(i), 0.3f);
      b2Fixture* f = b.Add(body, box);
      f->SetRestitution(i == 2 ? 0.7f : 0.0f);
      f->SetFriction(i == 3 ? 0.0f : 0.6f);
    }
    // Circles rolling (circle manifolds), damped, one with little gravity.
    for (int i = 0; i < 4; ++i) {
      b2Body* ball = b.Body(b2_dynamicBody, {-8.0f + 0.9f * static_cast<float>(i), 3.0f + 0.4f * static_cast<float>(i)}, 0);
      b2CircleShape circle;
      circle.m_radius = 0.2f + 0.05f * static_cast<float>(i);
      b2Fixture* f = b.Add(ball, circle);
      f->SetRestitution(0.3f * static_cast<float>(i % 3));
      ball->SetLinearVelocity({2.0f - static_cast<float>(i), 0});
      ball->SetAngularVelocity(3.0f * static_cast<float>(i));
      ball->SetLinearDamping(0.1f * static_cast<float>(i));
      ball->SetAngularDamping(0.5f * static_cast<float>(i % 2));
      ball->SetGravityScale(i == 3 ? 0.2f : 1.0f);
    }
    // A conveyor belt (its contacts' tangent speed set as they are solved) carrying a box.
    b2Body* belt = b.Body(b2_staticBody, {10.5f, 3.0f}, 0);
    b2PolygonShape slab;
    slab.SetAsBox(1.2f, 0.1f);
    reports.belt = b.Add(belt, slab);
    Box({10.2f, 3.4f}, 0.2f);
    // A gun heap on the stack's side.
    b.bodies.push_back(b.heap.Gun({9.5f, 1.0f}, 0.2f, 6, 3));
    // Other joint kinds between boxes: weld, slider with limits and motor, distance spring,
    // wheel, friction, and a pull toward a target.
    b2Body* j1 = Box({-9, 6}, 0.3f);
    b2Body* j2 = Box({-8.4f, 6}, 0.25f);
    b2Body* j3 = Box({-7.8f, 6.2f}, 0.2f);
    b2Body* j4 = Box({-7.2f, 6.4f}, 0.2f);
    b2Body* j5 = Box({-6.6f, 6.1f}, 0.2f);
    b2WeldJointDef weld;
    weld.Initialize(j1, j2, {-8.7f, 6});
    weld.stiffness = 20;
    weld.damping = 0.5f;
    b.world.CreateJoint(&weld);
    b2PrismaticJointDef slider;
    slider.Initialize(j2, j3, {-8.1f, 6.1f}, {1, 0});
    slider.enableLimit = true;
    slider.lowerTranslation = -0.2f;
    slider.upperTranslation = 0.3f;
    slider.enableMotor = true;
    slider.maxMotorForce = 20;
    slider.motorSpeed = 1;
    b.world.CreateJoint(&slider);
    b2DistanceJointDef spring;
    spring.Initialize(j3, j4, {-7.8f, 6.2f}, {-7.2f, 6.4f});
    b2LinearStiffness(spring.stiffness, spring.damping, 4.0f, 0.3f, j3, j4);
    b.world.CreateJoint(&spring);
    b2WheelJointDef wheel;
    wheel.Initialize(j4, j5, {-6.6f, 6.1f}, {0, 1});
    wheel.enableMotor = true;
    wheel.maxMotorTorque = 5;
    wheel.motorSpeed = -4;
    b.world.CreateJoint(&wheel);
    // A hinge among the other kinds (an island solved partly by Box2D's joints, partly by ours).
    b2RevoluteJointDef among;
    among.Initialize(j3, j4, {-7.5f, 6.3f});
    among.enableLimit = true;
    among.lowerAngle = -0.2f;
    among.upperAngle = 0.25f;
    b.world.CreateJoint(&among);
    // More hinges, so that runs of them come between Box2D's joints and after the last: one
    // beside the weld, a chain of two boxes hung from the last box
    // and one from the first.
    b2RevoluteJointDef next;
    next.Initialize(j1, j2, {-8.6f, 6.1f});
    b.world.CreateJoint(&next);
    b2Body* j6 = Box({-6.1f, 6.0f}, 0.15f);
    b2Body* j7 = Box({-5.7f, 5.9f}, 0.15f);
    next.Initialize(j5, j6, {-6.35f, 6.05f});
    next.enableMotor = true;
    next.maxMotorTorque = 1;
    next.motorSpeed = 0.5f;
    b.world.CreateJoint(&next);
    next.Initialize(j6, j7, {-5.9f, 5.95f});
    b.world.CreateJoint(&next);
    b2Body* j0 = Box({-9.5f, 6.1f}, 0.15f);
    next.Initialize(j0, j1, {-9.25f, 6.05f});
    b.world.CreateJoint(&next);
    b2FrictionJointDef friction;
    friction.Initialize(j5, floor, {-6.6f, 6.1f});
    friction.maxForce = 3;
    friction.maxTorque = 1;
    b.world.CreateJoint(&friction);
    b2MouseJointDef target;
    target.bodyA = floor;
    target.bodyB = j1;
    target.target = {-9, 6};
    target.maxForce = 50;
    b2LinearStiffness(target.stiffness, target.damping, 3.0f, 0.7f, floor, j1);
    b.world.CreateJoint(&target);
    // Distance joints of every kind, each holding a box to the floor and a second box to the
    // first: a rod, straps (a greatest length only), one with its anchors together (no axis until
    // it parts), a slack rope that goes taut, springs within a range and with equal lengths (held
    // rigid), and a limb held by a hinge and a strap at one point, as a person's joints are.
    struct Link {
      float minLength, maxLength;  // times the anchors' first distance apart (0 together)
      float hertz, ratio;          // a spring's (0: none)
      b2Vec2 top, second, push;    // the anchor on the floor, the second box's offset, its first velocity
    };
    const Link links[] = {
        {1, 1, 0, 0, {13, 5}, {0.5f, -0.3f}, {0, 0}},                  // rod
        {0, 1, 0, 0, {14, 5}, {0.4f, -0.2f}, {1, 2}},                  // strap
        {0, 0.05f, 0, 0, {15, 5}, {0, 0}, {0.5f, -1}},                 // strap, anchors together
        {0, 1.6f, 0, 0, {16, 5}, {-0.3f, 0.1f}, {0, 3}},               // slack rope
        {0.5f, 1.5f, 2.5f, 0.2f, {17, 5}, {0.3f, -0.4f}, {-2, 0}},     // spring in a range
        {0.8f, 1.2f, 4.0f, 0.0f, {18, 5}, {0.2f, -0.5f}, {0, -3}},     // undamped spring in a range
        {1, 1, 3.0f, 0.5f, {19, 5}, {0.4f, 0.3f}, {0, 0}},             // spring with equal lengths
    };
    for (const Link& l : links) {
      b2Body* first = Box(l.top + b2Vec2(0, -0.6f), 0.15f);
      b2Body* second = Box(first->GetPosition() + l.second, 0.12f);
      second->SetLinearVelocity(l.push);
      if (pushingReports) reports.pushed.push_back(second);
      hangers.push_back(first);
      const bool together = l.second.LengthSquared() == 0;
      const b2Vec2 hang = l.top + b2Vec2(0, -0.6f);
      const b2Vec2 pieces[][2] = {{l.top, hang}, {hang, hang + l.second}};
      b2Body* const ends[][2] = {{floor, first}, {first, second}};
      for (int k = 0; k < 2; ++k) {
        b2DistanceJointDef def;
        def.Initialize(ends[k][0], ends[k][1], pieces[k][0], pieces[k][1]);
        const float apart = together && k == 1 ? 1.0f : def.length;
        def.minLength = l.minLength * apart;
        def.maxLength = l.maxLength * apart;
        if (l.hertz > 0) b2LinearStiffness(def.stiffness, def.damping, l.hertz, l.ratio, ends[k][0], ends[k][1]);
        b.world.CreateJoint(&def);
      }
      if (together) {  // held at one point by a hinge too
        b2RevoluteJointDef bone;
        bone.Initialize(first, second, pieces[1][0]);
        bone.enableLimit = true;
        bone.lowerAngle = -0.4f;
        bone.upperAngle = 0.6f;
        b.world.CreateJoint(&bone);
      }
    }
    // A box hinged to a disabled one (the joint is left out of the island).
    b2Body* off = Box({12, 4}, 0.3f);
    b2Body* hung = Box({12.6f, 4}, 0.3f);
    b2RevoluteJointDef hinge;
    hinge.Initialize(off, hung, {12.3f, 4});
    b.world.CreateJoint(&hinge);
    off->SetEnabled(false);
    // A hinge that cannot turn (a static side, a body that keeps its angle), with limits and a
    // motor that then do nothing, and a hinge held at one angle (limits a hair apart).
    b2Body* stiff = Box({-11, 3}, 0.2f);
    stiff->SetFixedRotation(true);
    b2RevoluteJointDef pin;
    pin.Initialize(floor, stiff, {-11, 3.4f});
    pin.enableLimit = true;
    pin.lowerAngle = -0.3f;
    pin.upperAngle = 0.3f;
    pin.enableMotor = true;
    pin.maxMotorTorque = 4;
    pin.motorSpeed = 2;
    b.world.CreateJoint(&pin);
    b2Body* held = Box({-11.5f, 3}, 0.15f);
    b2RevoluteJointDef set;
    set.Initialize(stiff, held, {-11.3f, 3});
    set.enableLimit = true;
    set.lowerAngle = 0.1f;
    set.upperAngle = 0.1f + b2_angularSlop;
    b.world.CreateJoint(&set);
    // A kinematic paddle pushing through the ragdolls.
    paddle = b.Body(b2_kinematicBody, {-7, 0.8f}, 0);
    box.SetAsBox(0.1f, 0.6f);
    b.Add(paddle, box);
    paddle->SetLinearVelocity({1.5f, 0});
    paddle->SetAngularVelocity(0.5f);
    // A kinematic lift whose speeds have parts of -0, carrying a box: a push of +-0 may turn
    // them to +0, as Box2D's solve does.
    b2Body* lift = b.Body(b2_kinematicBody, {23, 0.5f}, 0);
    box.SetAsBox(0.8f, 0.1f);
    b.Add(lift, box);
    lift->SetLinearVelocity({-0.0f, 0.1f});
    lift->SetAngularVelocity(-0.0f);
    Box({23.1f, 0.75f}, 0.3f);
    // Dropped later on what has gone to sleep.
    late = Box({-4.2f, 2.5f}, 0.4f);
    late->SetEnabled(false);
  }

  b2Body* Box(b2Vec2 at, float half) {
    b2Body* body = b.Body(b2_dynamicBody, at, 0);
    b2PolygonShape box;
    box.SetAsBox(half, half * 0.6f);
    b.Add(body, box);
    return body;
  }

  void Ragdoll(b2Vec2 at, int r) {
    b2Body* torso = Box(at, 0.25f);
    torso->SetTransform(at, 0.3f * static_cast<float>(r));
    if (&reports == &pushing) reports.pushed.push_back(torso);
    struct Limb {
      b2Vec2 offset, anchor;
      float lower, upper;
      bool motor;
    };
    const Limb limbs[] = {
        {{0, 0.45f}, {0, 0.25f}, -0.5f, 0.5f, false},   // head
        {{-0.4f, 0}, {-0.25f, 0}, -1.5f, 0.2f, true},   // arms
        {{0.4f, 0}, {0.25f, 0}, -0.2f, 1.5f, true},
        {{-0.15f, -0.45f}, {-0.15f, -0.2f}, -0.8f, 0.8f, false},  // legs
        {{0.15f, -0.45f}, {0.15f, -0.2f}, -0.8f, 0.8f, true},
    };
    for (const Limb& l : limbs) {
      b2Body* limb = Box(at + l.offset, 0.12f);
      b2RevoluteJointDef def;
      def.Initialize(torso, limb, at + l.anchor);
      def.enableLimit = true;
      def.lowerAngle = l.lower;
      def.upperAngle = l.upper;
      def.enableMotor = l.motor;
      def.maxMotorTorque = 2;
      def.motorSpeed = l.motor ? 1.5f - static_cast<float>(r) : 0;
      b.world.CreateJoint(&def);
    }
  }

  void Change(int step) {
    reports.told.clear();
    if (step == 40) paddle->SetLinearVelocity({0, 0});
    if (step == 40) paddle->SetAngularVelocity(0);
    if (step == 300) late->SetEnabled(true);  // falls on the sleepers
    // One box of each sleeping link woken: the island search wakes the other.
    if (step == 200 || step == 360) {
      for (b2Body* h : hangers) h->SetAwake(true);
    }
  }

  float Dt(int step) const { return step % 37 == 5 ? 1.0f / 90.0f : 1.0f / 60.0f; }

  std::string State() {
    std::string s;
    int awake = 0;
    for (const b2Body* body : b.bodies) {
      const b2Transform& x = body->GetTransform();
      const b2Vec2 v = body->GetLinearVelocity();
      s += Bits({x.p.x, x.p.y, x.q.s, x.q.c, v.x, v.y, body->GetAngularVelocity()});
      s += body->IsAwake() ? "awake\n" : "asleep\n";
      awake += body->IsAwake();
    }
    for (b2Joint* j = b.world.GetJointList(); j; j = j->GetNext()) {
      const b2Vec2 force = j->GetReactionForce(60.0f);
      s += Bits({force.x, force.y, j->GetReactionTorque(60.0f)});
    }
    s += "\n";
    s += reports.seen;
    reports.seen.clear();
    lastAwake = awake;
    return s;
  }
  int lastAwake = 0;
};

/// Sets every contact's island flag, which the step must clear before it builds islands.
void LeaveIslandFlags(b2World& w) {
  struct Flags : b2Contact {
    static void Set(b2Contact* c) { c->*(&Flags::m_flags) |= e_islandFlag; }
  };
  for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) Flags::Set(c);
}

TEST(SolveIslands, SolvesTheIslandsAsBox2DsOwnDoes) {
  struct Case {
    const char* name;
    bool allowSleep, warmStarting, blockSolve;
    // Every contact's island flag left set before each step (as parked contacts keep theirs), and
    // every other step's contacts walked by Box2D's own code, which leaves the flags to the solver.
    bool flagsLeftOwnWalkOddSteps = false;
    // The listener nudges bodies of other islands as it is told: no island may be set up before
    // the reports of the one before it.
    bool pushingReports = false;
    // The listener turns contacts off, and earlier ones off or on, as the collide pass tells it
    // of them: the search must take the touching contacts that are on when it comes.
    bool turningContacts = false;
  };
  const Case cases[] = {{"sleep allowed", true, true, true},
                        {"never sleeping", false, true, true},
                        {"no warm starts", true, false, true},
                        {"two-point contacts solved a point at a time", true, true, false},
                        {"island flags left set, Box2D's own contact walk every other step", true, true, true, true},
                        {"a listener that pushes bodies of other islands", true, true, true, false, true},
                        {"a listener that turns contacts off and on", true, true, true, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct BlockSolve {  // Box2D's switch, shared by its solver and ours
      bool was = g_blockSolve;
      explicit BlockSolve(bool on) { g_blockSolve = on; }
      ~BlockSolve() { g_blockSolve = was; }
    } blockSolve(c.blockSolve);
    constexpr int kSteps = 420;
    Yard own(c.allowSleep, c.warmStarting, c.pushingReports, c.turningContacts),
        ours(c.allowSleep, c.warmStarting, c.pushingReports, c.turningContacts);
    const auto before = SolveIslandsHandled();
    int asleepBeforeDrop = 0, asleepAfterDrop = 1 << 30, twoPoints = 0;
    for (int s = 0; s < kSteps; ++s) {
      {
        LibrarySolveIslands library;
        own.Change(s);
        if (c.flagsLeftOwnWalkOddSteps) LeaveIslandFlags(own.b.world);
        own.b.world.Step(own.Dt(s), 8, 3);
      }
      ours.Change(s);
      if (c.flagsLeftOwnWalkOddSteps) LeaveIslandFlags(ours.b.world);
      {
        std::optional<LibraryContactUpdate> walk;
        if (c.flagsLeftOwnWalkOddSteps && s % 2 == 1) walk.emplace();
        ours.b.world.Step(ours.Dt(s), 8, 3);
      }
      const std::string expected = own.State();
      ASSERT_EQ(expected, ours.State()) << "step " << s;
      // Watched from the second step on: a distance joint's reaction reads its axis, which its
      // first solve makes.
      own.reports.world = &own.b.world;
      ours.reports.world = &ours.b.world;
      if (s == 299) asleepBeforeDrop = static_cast<int>(ours.b.bodies.size()) - ours.lastAwake;
      if (s > 300) asleepAfterDrop = std::min(asleepAfterDrop, static_cast<int>(ours.b.bodies.size()) - ours.lastAwake);
      twoPoints = ours.reports.twoPoints;
    }
    EXPECT_GT(twoPoints, 1000);
    if (c.allowSleep && c.warmStarting && c.blockSolve && !c.pushingReports && !c.turningContacts) {
      EXPECT_GT(asleepBeforeDrop, 20);               // many went to sleep
      EXPECT_LT(asleepAfterDrop, asleepBeforeDrop);  // and the drop woke some
    }
    if (!SolveIslandsTakenOver()) continue;
    const auto after = SolveIslandsHandled();
    EXPECT_EQ(after.calls, before.calls + kSteps);
    EXPECT_GT(after.joints, before.joints + kSteps * 10);
    EXPECT_GT(after.contacts, before.contacts + kSteps * 10);
    // Islands were solved in pairs where the listener allows it (the side-by-side comparison above
    // is the proof that pairs solve as Box2D's one by one).
    if (c.pushingReports) {
      EXPECT_EQ(after.paired, before.paired);
    } else {
      EXPECT_GT(after.paired, before.paired + kSteps);
    }
    // The search walked the touching contacts our collide pass listed (Box2D's own walk lists none).
    EXPECT_EQ(after.touchingListed - before.touchingListed, c.flagsLeftOwnWalkOddSteps ? kSteps / 2 : kSteps);
  }
}

// A thread's first island sizes its working lists to that island alone. Its position and velocity
// lists keep a spare entry past the last body's (the integration reads and writes each
// entry as 16 bytes): a lone pair hinged in the void, solved on a new thread, reads the last
// entries; without the spare entries AddressSanitizer stops it there. A box thrown and spun past
// Box2D's largest move a step, in an island of its own, has its velocity held as Box2D holds it.
TEST(SolveIslands, ALonePairHingedOnAFreshThreadSolvesAsBox2DsOwnDoes) {
  auto pair = [](Box2DWorldBuilder& b) {
    b.world.SetGravity({0, 0});
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.2f);
    // Made first, so that it is last in the world's list and the pair's island comes first.
    b2Body* thrown = b.Body(b2_dynamicBody, {-3, 2}, 0);
    b.Add(thrown, box);
    thrown->SetLinearVelocity({150, -40});
    thrown->SetAngularVelocity(120);
    b2Body* left = b.Body(b2_dynamicBody, {0, 0}, 0.1f);
    b2Body* right = b.Body(b2_dynamicBody, {0.8f, 0.1f}, -0.2f);
    b.Add(left, box);
    b.Add(right, box);
    left->SetAngularVelocity(2);
    right->SetLinearVelocity({0.5f, -1});
    b2RevoluteJointDef hinge;
    hinge.Initialize(left, right, {0.4f, 0.05f});
    hinge.enableLimit = true;
    hinge.lowerAngle = -0.3f;
    hinge.upperAngle = 0.2f;
    b.world.CreateJoint(&hinge);
  };
  Box2DWorldBuilder own, ours;
  pair(own);
  pair(ours);
  std::thread([&] {
    for (int s = 0; s < 30; ++s) {
      StepSideBySide(own, ours);
      for (size_t i = 0; i < own.bodies.size(); ++i) {
        ASSERT_EQ(Motion(own.bodies[i]), Motion(ours.bodies[i]))
            << "step " << s << " body " << i;
      }
    }
  }).join();
}

// A limit's push is made from the constant 0.0f only where its impulse has +0's bits: -0 and the
// least of the subnormals push otherwise (x + iB (-0) keeps a -0 spin that x + iB (+0) makes +0).
TEST(SolveIslands, OnlyAnImpulseOfPlusZerosBitsIsIdle) {
  using engine::physics_detail::Idle;
  const float denormal = std::numeric_limits<float>::denorm_min();
  const struct {
    float impulse;
    bool idle;
  } cases[] = {{0.0f, true},
               {-0.0f, false},
               {denormal, false},
               {-denormal, false},
               {1.0f, false},
               {-1e-30f, false},
               {std::numeric_limits<float>::quiet_NaN(), false},
               {std::numeric_limits<float>::infinity(), false}};
  for (const auto& c : cases) EXPECT_EQ(Idle(c.impulse), c.idle) << Bits({c.impulse});
}

// A friction pass's impulse and push, made from whichever operand the clamp's bits match, are Box2D's
// b2Clamp(old + lambda, -bound, bound) and its difference from the old impulse, to the bit, whatever
// case the point came out of the pass before; and the case kept is where this one came out. Sums at,
// past and inside either bound, zero bounds of both signs, a sum rounded off (so the push is not
// lambda), subnormals, infinities and NaN.
TEST(SolveIslands, AFrictionStepIsBox2DsClampAndItsChange) {
  using engine::physics_detail::FrictionCase;
  using engine::physics_detail::StepFriction;
  const float denormal = std::numeric_limits<float>::denorm_min();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float oldImpulse, lambda, bound;
  } cases[] = {{0.25f, 0.25f, 0.5f},  // the sum exactly at the bound
               {-0.25f, -0.25f, 0.5f},
               {0.4f, 0.3f, 0.5f},  // past either bound: sliding
               {-0.4f, -0.3f, 0.5f},
               {0.1f, 0.2f, 0.5f},  // inside: sticking
               {1.0f, 1e-8f, 2.0f},  // inside, the sum rounded to the old impulse
               {0.3f, -0.2999999f, 1.0f},
               {0.0f, 0.0f, 0.0f},  // a bound of +0, sums of +0, -0 and either sign
               {0.0f, -0.0f, 0.0f},
               {-0.0f, -0.0f, 0.0f},
               {0.0f, 0.5f, 0.0f},
               {0.0f, -0.5f, 0.0f},
               {0.0f, 0.0f, -0.0f},  // a bound of -0 (a normal impulse of -0)
               {-0.0f, -0.0f, -0.0f},
               {0.2f, 0.5f, -0.0f},
               {-0.2f, -0.5f, -0.0f},
               {0.0f, denormal, 0.0f},  // subnormal sums and bounds
               {0.0f, -denormal, denormal},
               {denormal, denormal, denormal},
               {0.5f, inf, 1.0f},
               {0.5f, -inf, 1.0f},
               {0.5f, 0.25f, inf},
               {0.5f, nan, 1.0f},
               {nan, 0.5f, 1.0f},
               {0.5f, 0.25f, nan}};
  for (const auto& c : cases) {
    const float impulse = b2Clamp(c.oldImpulse + c.lambda, -c.bound, c.bound);
    const uint32_t bits = std::bit_cast<uint32_t>(impulse);
    const FrictionCase now = bits == std::bit_cast<uint32_t>(c.bound)    ? engine::physics_detail::kAtUpper
                             : bits == std::bit_cast<uint32_t>(-c.bound) ? engine::physics_detail::kAtLower
                                                                          : engine::physics_detail::kInside;
    for (const FrictionCase before :
         {engine::physics_detail::kAtUpper, engine::physics_detail::kAtLower, engine::physics_detail::kInside}) {
      FrictionCase last = before;
      const auto step = StepFriction(c.oldImpulse, c.lambda, c.bound, last);
      EXPECT_EQ(Bits({step.impulse, step.change}), Bits({impulse, impulse - c.oldImpulse}))
          << Bits({c.oldImpulse, c.lambda, c.bound}) << " after case " << int{before};
      EXPECT_EQ(last, now) << Bits({c.oldImpulse, c.lambda, c.bound}) << " after case " << int{before};
    }
  }
}

// Two points solved as a block take Box2D's case, tried in its order, with its impulses to the bit,
// whatever case the contact came out of the pass before; and the case kept is the one taken. Speeds
// for which each case is the first to hold, some for which later cases hold too (zero speeds hold
// every one, with impulses of -0), none holding (NaN), a subnormal and infinities.
TEST(SolveIslands, ABlockSolveTakesBox2DsCaseWhateverCameBefore) {
  using engine::physics_detail::BlockCase;
  engine::physics_detail::VelocityConstraint vc;
  vc.K.ex.Set(2.0f, 0.5f);
  vc.K.ey.Set(0.5f, 1.5f);
  vc.normalMass = vc.K.GetInverse();
  vc.points[0].normalMass = 1.0f / vc.K.ex.x;
  vc.points[1].normalMass = 1.0f / vc.K.ey.y;
  // Box2D's own choice: its case and the impulses it applies.
  auto box2d = [&](const b2Vec2& b, b2Vec2& x) {
    x = -b2Mul(vc.normalMass, b);
    if (x.x >= 0.0f && x.y >= 0.0f) return 0;
    x.x = -vc.points[0].normalMass * b.x;
    x.y = 0.0f;
    if (x.x >= 0.0f && vc.K.ex.y * x.x + b.y >= 0.0f) return 1;
    x.x = 0.0f;
    x.y = -vc.points[1].normalMass * b.y;
    if (x.y >= 0.0f && vc.K.ey.x * x.y + b.x >= 0.0f) return 2;
    x.x = 0.0f;
    x.y = 0.0f;
    if (b.x >= 0.0f && b.y >= 0.0f) return 3;
    return 4;
  };
  const float denormal = std::numeric_limits<float>::denorm_min();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const b2Vec2 speeds[] = {{-1.0f, -1.0f}, {-1.0f, 2.0f},   {2.0f, -1.0f},  {1.0f, 1.0f},  {nan, nan},
                           {0.0f, 0.0f},   {-0.0f, -0.0f},  {0.0f, -0.0f},  {-2.0f, -0.5f}, {denormal, -1.0f},
                           {-1.0f, denormal}, {-inf, -1.0f}, {inf, inf},    {nan, -1.0f},  {-1.0f, nan}};
  unsigned taken = 0;
  for (const b2Vec2& b : speeds) {
    b2Vec2 x;
    const int expected = box2d(b, x);
    taken |= 1u << expected;
    for (int before = engine::physics_detail::kBothHeld; before <= engine::physics_detail::kNoCase; ++before) {
      BlockCase last = static_cast<BlockCase>(before);
      int applied = 0;
      b2Vec2 got(7.0f, 7.0f);
      engine::physics_detail::ChooseBlockCase(&vc, vc.points + 0, vc.points + 1, b, last, [&](const b2Vec2& y) {
        ++applied;
        got = y;
      });
      const std::string at = Bits({b.x, b.y}) + " after case " + std::to_string(before);
      EXPECT_EQ(applied, expected == 4 ? 0 : 1) << at;
      if (expected != 4) {
        EXPECT_EQ(Bits({got.x, got.y}), Bits({x.x, x.y})) << at;
      }
      EXPECT_EQ(int{last}, expected) << at;
    }
  }
  EXPECT_EQ(taken, 0x1fu) << "every case, and none, is taken by some speeds";
}

// Hinged pairs, each an island of its own (so islands are solved in pairs), starting exactly at a
// limit or between limits held together, at rest with spins of +0 and -0 or turning into and out
// of the limit: the limits' impulses come to exactly +0 and leave it, and each body and reaction
// stays bit for bit where Box2D's own solve puts it. A kinematic box pulling the other along holds
// the hinge at its limit while it moves; as the first box, its spin of -0 is in the lanes an idle
// upper limit pushes by +0, which turns it to +0 as Box2D's does. Midway, some hinges lose their
// turning (both boxes fixed in rotation) or their motor while impulses are stored: the step start
// must drop those impulses.
TEST(SolveIslands, HingesAtTheirLimitsSolveAsBox2DsOwnDoes) {
  enum class Later { kNothing, kFixRotation, kMotorOff };
  struct Case {
    const char* name;
    float lower, upper;  // the limits, about the hinge's angle as it is made (0)
    float spin;          // the second box's first spin
    bool kinematic = false;  // the second box is kinematic
    float rise = 0.0f;       // a kinematic box's speed up, pulling the other along
    float motorSpeed = 0.0f;  // of its motor, if not 0
    Later later = Later::kNothing;
    bool kinematicFirst = false;  // the first box is kinematic instead, and takes the spin and rise
  };
  const Case cases[] = {{"at its lower limit, at rest", 0.0f, 0.5f, 0.0f},
                        {"at its lower limit, at rest with a spin of -0", 0.0f, 0.5f, -0.0f},
                        {"at its upper limit, at rest", -0.5f, 0.0f, 0.0f},
                        {"held at one angle", 0.0f, 0.0f, 0.0f},
                        {"turning into its lower limit", 0.0f, 0.5f, -2.0f},
                        {"turning out of its lower limit", 0.0f, 0.5f, 2.0f},
                        {"turning into its upper limit", -0.5f, 0.0f, 2.0f},
                        {"swinging between limits", -0.05f, 0.05f, 6.0f},
                        {"at its lower limit, pulled up by a kinematic box spinning -0", 0.0f, 0.5f, -0.0f, true, 1.0f},
                        {"at its lower limit, pulled down by a kinematic box spinning -0", 0.0f, 0.5f, -0.0f, true, -1.0f},
                        {"at its upper limit, pulled up by a kinematic box spinning -0", -0.5f, 0.0f, -0.0f, true, 1.0f},
                        {"at its upper limit, pulled down by a kinematic box spinning -0", -0.5f, 0.0f, -0.0f, true, -1.0f},
                        {"driven into its lower limit by its motor, then fixed in rotation", 0.0f, 0.5f, 0.0f, false,
                         0.0f, -1.0f, Later::kFixRotation},
                        {"driven into its upper limit by its motor, then fixed in rotation", -0.5f, 0.0f, 0.0f, false,
                         0.0f, 1.0f, Later::kFixRotation},
                        {"driven into its upper limit by its motor, which is then switched off", -0.5f, 0.0f, 0.0f,
                         false, 0.0f, 1.0f, Later::kMotorOff},
                        {"at its lower limit, a kinematic first box spinning -0 pulling up", 0.0f, 0.5f, -0.0f, false,
                         1.0f, 0.0f, Later::kNothing, true},
                        {"at its upper limit, a kinematic first box spinning -0 pulling down", -0.5f, 0.0f, -0.0f,
                         false, -1.0f, 0.0f, Later::kNothing, true}};
  auto build = [&](Box2DWorldBuilder& b, KeptReports& reports) {
    b.world.SetContactListener(&reports);  // one that lets islands pair
    b.world.SetGravity({0, 0});
    b2PolygonShape box;
    box.SetAsBox(0.3f, 0.1f);
    for (size_t k = 0; k < std::size(cases); ++k) {
      for (int copy = 0; copy < 2; ++copy) {  // each case beside another island of its kind
        const float y = 2.0f * static_cast<float>(2 * k + static_cast<size_t>(copy));
        b2Body* left = b.Body(cases[k].kinematicFirst ? b2_kinematicBody : b2_dynamicBody, {0, y}, 0);
        b2Body* right = b.Body(cases[k].kinematic ? b2_kinematicBody : b2_dynamicBody, {0.6f, y}, 0);
        b.Add(left, box);
        b.Add(right, box);
        b2Body* driven = cases[k].kinematicFirst ? left : right;
        driven->SetAngularVelocity(cases[k].spin);
        driven->SetLinearVelocity({0, cases[k].rise});
        b2RevoluteJointDef hinge;
        hinge.Initialize(left, right, {0.3f, y});
        hinge.enableLimit = true;
        hinge.lowerAngle = cases[k].lower;
        hinge.upperAngle = cases[k].upper;
        hinge.enableMotor = cases[k].motorSpeed != 0.0f;
        hinge.motorSpeed = cases[k].motorSpeed;
        hinge.maxMotorTorque = 0.05f;
        b.world.CreateJoint(&hinge);
      }
    }
  };
  Box2DWorldBuilder own, ours;
  KeptReports ownReports, ourReports;
  build(own, ownReports);
  build(ours, ourReports);
  auto later = [&](Box2DWorldBuilder& b) {
    b2Joint* j = b.world.GetJointList();  // made last first
    for (size_t k = std::size(cases); k-- > 0;) {
      for (int copy = 0; copy < 2; ++copy, j = j->GetNext()) {
        if (cases[k].later == Later::kFixRotation) {
          j->GetBodyA()->SetFixedRotation(true);
          j->GetBodyB()->SetFixedRotation(true);
          j->GetBodyA()->SetAwake(true);  // held still, it may have gone to sleep
        } else if (cases[k].later == Later::kMotorOff) {
          static_cast<b2RevoluteJoint*>(j)->EnableMotor(false);
        }
      }
    }
  };
  const auto before = SolveIslandsHandled();
  constexpr int kSteps = 90;
  for (int s = 0; s < kSteps; ++s) {
    if (s == 20) {
      later(own);
      later(ours);
    }
    StepSideBySide(own, ours);
    for (size_t i = 0; i < own.bodies.size(); ++i) {
      SCOPED_TRACE(cases[i / 4].name);
      ASSERT_EQ(Motion(own.bodies[i]), Motion(ours.bodies[i]))
          << "step " << s << " body " << i;
    }
    for (const b2Joint *o = own.world.GetJointList(), *u = ours.world.GetJointList(); o && u;
         o = o->GetNext(), u = u->GetNext()) {
      ASSERT_EQ(Bits({o->GetReactionForce(60.0f).x, o->GetReactionForce(60.0f).y, o->GetReactionTorque(60.0f)}),
                Bits({u->GetReactionForce(60.0f).x, u->GetReactionForce(60.0f).y, u->GetReactionTorque(60.0f)}))
          << "step " << s;
    }
  }
  if (SolveIslandsTakenOver()) {
    EXPECT_GT(SolveIslandsHandled().paired, before.paired + kSteps);
  }
}

// Boxes tied in pairs by distance joints, each pair an island: straps and ropes made exactly taut
// or slack, at rest with spins of +0 and -0, pulled apart or pushed together, and pulled by a
// kinematic box: each limit's impulse comes to exactly +0 and leaves it, and each body and
// reaction stays bit for bit where Box2D's own solve puts it.
TEST(SolveIslands, StrapsAtTheirLengthsSolveAsBox2DsOwnDo) {
  const struct Case {
    float minLength, maxLength;  // times the anchors' first distance apart
    float apart;                 // the second box's first speed away from the first
    float spin;                  // and its spin
    bool kinematic;              // the second box is kinematic
  } cases[] = {{0.0f, 1.0f, 0.0f, 0.0f, false},  {0.0f, 1.0f, 0.0f, -0.0f, false}, {0.0f, 1.0f, 2.0f, 0.0f, false},
               {0.0f, 1.0f, -2.0f, 1.0f, false}, {0.5f, 1.0f, -3.0f, 0.0f, false}, {1.0f, 1.5f, 1.0f, -0.0f, false},
               {0.0f, 1.2f, 3.0f, 0.5f, false},  {0.0f, 1.0f, 1.0f, -0.0f, true},  {1.0f, 2.0f, -1.0f, -0.0f, true}};
  auto build = [&](Box2DWorldBuilder& b, KeptReports& reports) {
    b.world.SetContactListener(&reports);  // one that lets islands pair
    b.world.SetGravity({0, 0});
    b2PolygonShape box;
    box.SetAsBox(0.2f, 0.1f);
    for (size_t k = 0; k < std::size(cases); ++k) {
      const Case& c = cases[k];
      const float y = 2.0f * static_cast<float>(k);
      b2Body* first = b.Body(b2_dynamicBody, {0, y}, 0);
      b2Body* second = b.Body(c.kinematic ? b2_kinematicBody : b2_dynamicBody, {1.0f, y + 0.2f}, 0);
      b.Add(first, box);
      b.Add(second, box);
      second->SetLinearVelocity({c.apart, 0});
      second->SetAngularVelocity(c.spin);
      b2DistanceJointDef strap;
      strap.Initialize(first, second, {0.2f, y}, {0.8f, y + 0.2f});
      const float length = strap.length;
      strap.minLength = c.minLength * length;
      strap.maxLength = c.maxLength * length;
      b.world.CreateJoint(&strap);
    }
  };
  Box2DWorldBuilder own, ours;
  KeptReports ownReports, ourReports;
  build(own, ownReports);
  build(ours, ourReports);
  for (int s = 0; s < 90; ++s) {
    StepSideBySide(own, ours);
    for (size_t i = 0; i < own.bodies.size(); ++i) {
      ASSERT_EQ(Motion(own.bodies[i]), Motion(ours.bodies[i]))
          << "step " << s << " body " << i;
    }
    for (const b2Joint *o = own.world.GetJointList(), *u = ours.world.GetJointList(); o && u;
         o = o->GetNext(), u = u->GetNext()) {
      ASSERT_EQ(Bits({o->GetReactionForce(60.0f).x, o->GetReactionForce(60.0f).y}),
                Bits({u->GetReactionForce(60.0f).x, u->GetReactionForce(60.0f).y}))
          << "step " << s;
    }
  }
}

// Boxes sliding and sticking on a floor and on a slope, pushed both ways, with friction of none
// (its bounds +0 and -0), some and much: each point's friction comes to either bound, to zero and
// between them, and each box stays bit for bit where Box2D's own solve puts it.
TEST(SolveIslands, SlidingAndStickingBoxesSolveAsBox2DsOwnDo) {
  const struct Case {
    float friction;
    float push;   // the box's first speed along the floor
    float slope;  // the floor's angle
  } cases[] = {{0.0f, 3.0f, 0.0f},  {0.0f, -3.0f, 0.3f}, {0.2f, 4.0f, 0.0f}, {0.2f, -4.0f, 0.0f},
               {0.2f, 0.0f, 0.4f},  {0.6f, 2.0f, 0.2f},  {0.6f, -2.0f, 0.2f}, {1.0f, 0.5f, 0.0f},
               {1.0f, 0.0f, 0.6f},  {0.4f, 6.0f, -0.3f}};
  auto build = [&](Box2DWorldBuilder& b) {
    b2PolygonShape box;
    for (size_t k = 0; k < std::size(cases); ++k) {
      const Case& c = cases[k];
      const b2Vec2 at(0, 3.0f * static_cast<float>(k));
      b2Body* floor = b.Body(b2_staticBody, at, c.slope);
      box.SetAsBox(6.0f, 0.2f);
      b.Add(floor, box)->SetFriction(c.friction);
      const b2Vec2 up(-std::sin(c.slope), std::cos(c.slope)), along(std::cos(c.slope), std::sin(c.slope));
      b2Body* body = b.Body(b2_dynamicBody, at + 0.5f * up, c.slope);
      box.SetAsBox(0.4f, 0.3f);
      b.Add(body, box)->SetFriction(c.friction);
      body->SetLinearVelocity(c.push * along);
    }
  };
  Box2DWorldBuilder own, ours;
  build(own);
  build(ours);
  for (int s = 0; s < 120; ++s) {
    StepSideBySide(own, ours);
    for (size_t i = 0; i < own.bodies.size(); ++i) {
      ASSERT_EQ(Motion(own.bodies[i]), Motion(ours.bodies[i]))
          << "step " << s << " body " << i;
    }
  }
}

// The position passes take a body's kept rotation again only for an angle of its very bits: each
// angle of the table, asked for after each other (whose rotation is kept), comes out as sincosf
// makes it, to the bit: +0 and -0, neighbours near pi, subnormals, huge angles, NaNs of other
// payloads and signs are each made anew, and an angle asked for again is taken as kept.
TEST(SolveIslands, AKeptRotationServesOnlyItsAnglesBits) {
  using engine::physics_detail::KeptTurn;
  const float denormal = std::numeric_limits<float>::denorm_min();
  const float pi = 3.14159265f, inf = std::numeric_limits<float>::infinity();
  const float angles[] = {0.0f,
                          -0.0f,
                          denormal,
                          -denormal,
                          1e-30f,
                          pi,
                          std::nextafter(pi, 4.0f),
                          -pi,
                          1e5f,
                          3e38f,
                          -3e38f,
                          inf,
                          -inf,
                          std::numeric_limits<float>::quiet_NaN(),
                          std::bit_cast<float>(0x7fc01234u),
                          std::bit_cast<float>(0xffc00000u)};
  auto rotation = [](float angle) {
    b2Rot q;
    sincosf(angle, &q.s, &q.c);
    return q;
  };
  for (const float kept : angles) {
    for (const float asked : angles) {
      KeptTurn turn = KeptTurn::Of(kept, rotation(kept));
      turn.Turn(asked);
      const b2Rot q = rotation(asked);
      EXPECT_EQ(Bits({turn.s, turn.c}), Bits({q.s, q.c})) << "kept " << Bits({kept}) << "asked " << Bits({asked});
    }
  }
}

// Static floors turned between steps by SetTransform (to -0 and back to +0, past pi, far round,
// by one bit), with boxes resting on them and a box stood on each box: the position passes keep
// the floors' rotations (their angles never change in a pass) and many a resting box's (its pass
// pushes by zero), and every body stays bit for bit where Box2D's own solve, which keeps nothing,
// puts it. A floor's rotation kept from the step before its turn would place its contacts wrong.
TEST(SolveIslands, FloorsTurnedBetweenStepsSolveAsBox2DsOwnDo) {
  const float pi = 3.14159265f;
  const struct Turn {
    int step;
    float angle;
  } turns[] = {{0, 0.0f},     {20, -0.0f},       {40, 0.0f},  {60, 0.02f}, {61, std::nextafter(0.02f, 1.0f)},
               {80, pi},      {100, -pi + 0.01f}, {120, 3e3f}, {140, 0.0f}};
  auto build = [&](Box2DWorldBuilder& b) {
    b2PolygonShape box;
    for (int k = 0; k < 4; ++k) {
      const b2Vec2 at(8.0f * static_cast<float>(k), 0.0f);
      b2Body* floor = b.Body(b2_staticBody, at, 0.0f);
      box.SetAsBox(3.0f, 0.2f);
      b.Add(floor, box);
      for (int i = 0; i < 3; ++i) {
        b2Body* body = b.Body(b2_dynamicBody, at + b2Vec2(-1.5f + 1.5f * static_cast<float>(i), 0.5f), 0.0f);
        box.SetAsBox(0.3f, 0.3f);
        b.Add(body, box);
        b2Body* top = b.Body(b2_dynamicBody, at + b2Vec2(-1.5f + 1.5f * static_cast<float>(i), 1.1f), 0.0f);
        b.Add(top, box);
      }
    }
  };
  Box2DWorldBuilder own, ours;
  build(own);
  build(ours);
  // The floors are every seventh body, from the first.
  auto turn = [&](Box2DWorldBuilder& b, int step) {
    for (const Turn& t : turns) {
      if (t.step != step) continue;
      for (size_t k = 0; k < b.bodies.size(); k += 7) {
        b2Body* floor = b.bodies[k];
        floor->SetTransform(floor->GetPosition(), k % 14 == 0 ? t.angle : -t.angle);
        for (b2ContactEdge* e = floor->GetContactList(); e; e = e->next) e->other->SetAwake(true);
      }
    }
  };
  for (int s = 0; s < 160; ++s) {
    turn(own, s);
    turn(ours, s);
    StepSideBySide(own, ours);
    for (size_t i = 0; i < own.bodies.size(); ++i) {
      ASSERT_EQ(Motion(own.bodies[i]), Motion(ours.bodies[i])) << "step " << s << " body " << i;
    }
  }
}

/// An engine world's heap, stepped with the islands solved by Box2D's own code (its listener told
/// of each contact alone) or by ours (each island's reports in one call): every body's pose and
/// every collision a box is told of, each frame.
std::string EngineHeapFrames(bool library) {
  Engine engine{EngineConfig{0.02f, 1}};
  SceneObject* ground = SceneObject::Create("ground");
  ground->AddComponent<BoxCollider>()->SetSize({12, 1});
  std::vector<SceneObject*> pieces;
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 24; ++i) {
    SceneObject* o = SceneObject::Create("piece");
    o->SetPosition(Vec2{-2.0f + 0.5f * static_cast<float>(i % 8), 1.0f + 0.45f * static_cast<float>(i / 8)});
    o->SetRotation(static_cast<float>((i * 29) % 60));
    auto* body = o->AddComponent<RigidBody>();
    if (i % 3 == 0) o->AddComponent<CircleCollider>()->SetRadius(0.2f);
    else o->AddComponent<BoxCollider>()->SetSize({0.4f, 0.3f});
    if (i == 23) {  // a fast one, swept, thrown into the heap
      body->SetContinuous(true);
      body->SetVelocity({-30, -20});
    }
    logs.push_back(o->AddComponent<ContactLog>());
    pieces.push_back(o);
  }
  std::string frames;
  for (int f = 0; f < 80; ++f) {
    {
      std::optional<LibrarySolveIslands> own;
      if (library) own.emplace();
      engine.RunFrame(0.02);
    }
    for (SceneObject* o : pieces) {
      const Vec3 p = o->Position();
      frames += Bits({p.x, p.y, o->Rotation()});
    }
    for (ContactLog* log : logs) {
      for (const ContactLog::Entry& e : log->entries) {
        frames += e.kind;
        for (int k = 0; k < e.record.pointCount; ++k) {
          const ContactPoint& cp = e.record.points[k];
          frames += Bits({cp.point.x, cp.point.y, cp.normalImpulse, cp.separation, cp.relativeVelocity.x});
        }
      }
      log->entries.clear();
    }
    frames += "\n";
  }
  return frames;
}

TEST(SolveIslands, EngineWorldsReportAsBox2DsOwnSolveDoes) {
  if (!SolveIslandsTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own code runs";
  const std::string own = EngineHeapFrames(true);
  EXPECT_NE(own.find('S'), std::string::npos);  // resting contacts reported
  EXPECT_EQ(own, EngineHeapFrames(false));
}

TEST_F(PhysicsFixture, EngineWorldsSolveIslandsThroughOurs) {
  if (!SolveIslandsTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own code runs";
  StaticBox({0, 0}, {20, 1});
  DynamicBox({-3, 1}, {1, 1});
  const auto before = SolveIslandsHandled();
  Frames(3);
  EXPECT_GT(SolveIslandsHandled().islands, before.islands);
}

}  // namespace
}  // namespace physics_test
