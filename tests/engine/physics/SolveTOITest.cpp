// Our SolveTOI finds Box2D's sweep events without walking every contact per event and solves
// them itself: it must find the same ones in the same order with the same times, and solve them
// to the same bits. Two identical worlds are stepped side by side, one by Box2D's own code,
// through fast boxes and circles, bullets, a fast kinematic paddle, thin walls, heaps of many-box
// guns, sleeping bodies woken by hits, a sensor and a listener that disables some contacts; and
// through events whose islands fill up and take in bullets, static and kinematic neighbours.
// Every body's pose, velocity and sleep, the contact list and the post-solve reports are
// compared to the bit after every step.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Box2DWorldBuilder.h"
#include "PhysicsFixture.h"
#include "engine/physics/internal/SolveTOI.h"

namespace physics_test {
namespace {

using engine::physics_detail::LibrarySolveTOI;
using engine::physics_detail::SolveTOIHandled;
using engine::physics_detail::SolveTOITakenOver;

/// Turns off the contacts of every third fixture pair by name before they are solved (what our
/// own listener does to sweeps it passes by), so events meet disabled contacts.
struct Disabler : b2ContactListener {
  int presolves = 0;
  void PreSolve(b2Contact* c, const b2Manifold*) override {
    ++presolves;
    if ((c->GetFixtureA()->GetUserData().pointer + c->GetFixtureB()->GetUserData().pointer) % 3 == 0) c->SetEnabled(false);
  }
};

/// Every body's pose, velocity and sleep, and the world's contact list, to the bit.
std::string StateOf(const Box2DWorldBuilder& b) {
  std::string s;
  for (const b2Body* body : b.bodies) {
    const b2Transform& x = body->GetTransform();
    const b2Vec2 v = body->GetLinearVelocity();
    s += Bits({x.p.x, x.p.y, x.q.s, x.q.c, v.x, v.y, body->GetAngularVelocity()}) + (body->IsAwake() ? "awake\n" : "asleep\n");
  }
  s += "contacts";
  for (b2Contact* c = const_cast<b2World&>(b.world).GetContactList(); c; c = c->GetNext())
    s += " " + std::to_string(c->GetFixtureA()->GetUserData().pointer) + "/" +
         std::to_string(c->GetFixtureB()->GetUserData().pointer) + (c->IsTouching() ? "t" : "") + (c->IsEnabled() ? "" : "off");
  return s;
}

/// Steps `own` (sweeps by Box2D's own code) and `ours` alike, comparing their states after each step.
template <class World>
void StepSideBySide(World& own, World& ours, int steps) {
  for (int s = 0; s < steps; ++s) {
    {
      LibrarySolveTOI library;
      own.Change(s);
      own.b.world.Step(1.0f / 60.0f, 8, 3);
    }
    ours.Change(s);
    ours.b.world.Step(1.0f / 60.0f, 8, 3);
    ASSERT_EQ(own.State(), ours.State()) << "step " << s;
  }
}

struct Arena {
  Box2DWorldBuilder b;
  Disabler listener;
  b2Body* paddle = nullptr;

  enum class Kind { resting, airborne, subStepping };

  explicit Arena(Kind kind) {
    b.world.SetContactListener(&listener);
    b.world.SetSubStepping(kind == Kind::subStepping);
    b2Body* ground = b.Body(b2_staticBody, {0, 0}, 0);
    b2PolygonShape box;
    if (kind != Kind::airborne) {
      box.SetAsBox(12, 0.5f);
      b.Add(ground, box);
    } else {
      b.world.SetGravity({0, 0});
    }
    // Thin walls, near and far, one a sensor.
    for (int i = 0; i < 5; ++i) {
      box.SetAsBox(0.01f, 2.0f, {-8.0f + 4.0f * static_cast<float>(i), 3.0f}, 0.05f * static_cast<float>(i));
      b.Add(ground, box, i == 3);
    }
    // Heaps of guns on the ground, some asleep.
    for (int i = 0; i < 6; ++i) {
      b2Body* gun = b.heap.Gun({-9.0f + 3.3f * static_cast<float>(i), 0.8f + 0.05f * static_cast<float>(i % 2)},
                               0.1f * static_cast<float>(i), 6 + i % 3, 4 + i % 4);
      b.bodies.push_back(gun);
      if (kind == Kind::airborne) gun->SetLinearVelocity({0.5f * static_cast<float>(i - 3), 0.0f});
      gun->SetAwake(i % 3 != 0);
    }
    // Fast boxes and circles, every other one a bullet, some spinning hard.
    for (int i = 0; i < 14; ++i) {
      b2Body* body = b.Body(b2_dynamicBody, {-10.0f + 1.5f * static_cast<float>(i), 2.0f + 0.7f * static_cast<float>(i % 4)},
                            0.3f * static_cast<float>(i));
      if (i % 3 == 0) {
        b2CircleShape circle;
        circle.m_radius = 0.05f + 0.02f * static_cast<float>(i % 2);
        b.Add(body, circle);
      } else {
        box.SetAsBox(0.04f + 0.1f * static_cast<float>(i % 2), 0.02f + 0.01f * static_cast<float>(i % 5));
        b.Add(body, box);
      }
      body->SetBullet(i % 2 == 0);
      const float sign = i % 2 ? 1.0f : -1.0f;
      body->SetLinearVelocity({sign * (60.0f + 13.0f * static_cast<float>(i)), -20.0f + 5.0f * static_cast<float>(i % 7)});
      body->SetAngularVelocity(i % 4 == 1 ? 40.0f : 0.0f);
    }
    // A kinematic paddle sweeping through the middle.
    paddle = b.Body(b2_kinematicBody, {0, 2.5f}, 0);
    box.SetAsBox(0.05f, 1.0f);
    b.Add(paddle, box);
    paddle->SetLinearVelocity({-45.0f, 0});
  }

  /// Fires the fast ones again now and then, so events go on all through.
  void Change(int step) {
    if (step % 20 != 10) return;
    for (size_t i = 0; i < b.bodies.size(); ++i) {
      b2Body* body = b.bodies[i];
      if (body->GetType() != b2_dynamicBody || body->GetFixtureList()->GetNext()) continue;  // not a gun
      const float sign = (i + static_cast<size_t>(step)) % 2 ? 1.0f : -1.0f;
      body->SetTransform({-10.0f + 0.9f * static_cast<float>(i % 23), 1.5f + 0.4f * static_cast<float>(i % 5)}, body->GetAngle());
      body->SetLinearVelocity({sign * 90.0f, -30.0f});
    }
    paddle->SetLinearVelocity(-paddle->GetLinearVelocity());
  }

  std::string State() const { return StateOf(b); }
};

TEST(SolveTOI, FindsTheSweepEventsBox2DsOwnFinds) {
  struct Case {
    const char* name;
    Arena::Kind kind;
  };
  const Case cases[] = {
      {"resting heaps", Arena::Kind::resting},
      {"all airborne (the solver reports nothing)", Arena::Kind::airborne},
      {"sub-stepping", Arena::Kind::subStepping},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arena own(c.kind), ours(c.kind);
    const auto before = SolveTOIHandled();
    StepSideBySide(own, ours, 240);
    if (HasFatalFailure()) return;
    EXPECT_GT(ours.listener.presolves, 200);
    if (!SolveTOITakenOver()) continue;
    const auto after = SolveTOIHandled();
    EXPECT_GE(after.calls, before.calls + 240);
    switch (c.kind) {
      case Arena::Kind::resting:
        EXPECT_GT(after.events, before.events + 200);  // events found by ours, many a step
        EXPECT_GT(after.boxesApart, before.boxesApart + 1000);  // times settled by the shapes' boxes
        break;
      case Arena::Kind::airborne:
        EXPECT_GT(after.handedOver, before.handedOver + 5);  // until the first touch
        break;
      case Arena::Kind::subStepping:
        EXPECT_GT(after.events, before.events + 20);
        EXPECT_GT(after.handedOver, before.handedOver + 20);  // the calls that go on from a sub-step
        break;
    }
  }
}

/// Notes every post-solve report (the sweep events' impulses go nowhere else) and turns off a few
/// contacts by name.
struct Recorder : b2ContactListener {
  std::string reports;
  void PreSolve(b2Contact* c, const b2Manifold*) override {
    if ((c->GetFixtureA()->GetUserData().pointer * 7 + c->GetFixtureB()->GetUserData().pointer) % 11 == 0) c->SetEnabled(false);
  }
  void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
    reports += std::to_string(c->GetFixtureA()->GetUserData().pointer) + "/" + std::to_string(c->GetFixtureB()->GetUserData().pointer);
    for (int32 i = 0; i < impulse->count; ++i) reports += " " + Bits({impulse->normalImpulses[i], impulse->tangentImpulses[i]});
    reports += "\n";
  }
};

/// Sweep events whose islands fill up: a bullet plank lying on a floor of many static boxes, bullets
/// heaped on it (moving neighbours an event takes in), a jointed pair (joints stay out of events),
/// a kinematic lift carrying a bullet, and fast boxes dropped on all of them again and again.
struct Crowd {
  Box2DWorldBuilder b;
  Recorder listener;
  std::vector<b2Body*> fast;
  b2Body* lift = nullptr;

  Crowd() {
    b.world.SetContactListener(&listener);
    b2Body* ground = b.Body(b2_staticBody, {0, 0}, 0);
    b2PolygonShape box;
    for (int i = 0; i < 48; ++i) {  // more contacts under the plank than an event holds
      box.SetAsBox(0.13f, 0.5f, {-6.0f + 0.25f * static_cast<float>(i), 0.0f}, 0.0f);
      b.Add(ground, box);
    }
    b2Body* plank = b.Body(b2_dynamicBody, {0, 0.56f}, 0);
    box.SetAsBox(5.5f, 0.05f);
    b.Add(plank, box);
    plank->SetBullet(true);
    for (int i = 0; i < 6; ++i) {
      b2Body* ball = b.Body(b2_dynamicBody, {-2.0f + 0.21f * static_cast<float>(i), 0.72f}, 0);
      b2CircleShape circle;
      circle.m_radius = 0.1f;
      b.Add(ball, circle);
      ball->SetBullet(i % 2 == 0);
    }
    b2Body* left = b.Body(b2_dynamicBody, {2.0f, 0.8f}, 0);
    b2Body* right = b.Body(b2_dynamicBody, {2.5f, 0.8f}, 0);
    box.SetAsBox(0.2f, 0.15f);
    b.Add(left, box);
    b.Add(right, box);
    right->SetBullet(true);
    b2RevoluteJointDef hinge;
    hinge.Initialize(left, right, {2.25f, 0.8f});
    b.world.CreateJoint(&hinge);
    b2DistanceJointDef rod;
    rod.Initialize(left, right, {2.0f, 0.9f}, {2.5f, 0.9f});
    b.world.CreateJoint(&rod);
    lift = b.Body(b2_kinematicBody, {-4.0f, 2.0f}, 0);
    box.SetAsBox(0.6f, 0.05f);
    b.Add(lift, box);
    lift->SetLinearVelocity({0.0f, 0.5f});
    b2Body* rider = b.Body(b2_dynamicBody, {-4.0f, 2.2f}, 0);
    box.SetAsBox(0.1f, 0.1f);
    b.Add(rider, box);
    rider->SetBullet(true);
    for (int i = 0; i < 5; ++i) {
      b2Body* body = b.Body(b2_dynamicBody, {0, 6}, 0);
      box.SetAsBox(0.05f + 0.02f * static_cast<float>(i % 2), 0.03f);
      b.Add(body, box);
      fast.push_back(body);
    }
  }

  /// Drops the fast boxes again: on the heap of bullets, the jointed pair, the lift, the plank.
  void Change(int step) {
    if (step % 15 != 0) return;
    const float xs[] = {-1.5f, 2.25f, -4.0f, 0.5f, 4.0f};
    for (size_t i = 0; i < fast.size(); ++i) {
      const float x = xs[(i + static_cast<size_t>(step / 15)) % 5] + 0.03f * static_cast<float>(i);
      fast[i]->SetTransform({x, 3.5f + 0.2f * static_cast<float>(i)}, 0.2f * static_cast<float>(i));
      fast[i]->SetLinearVelocity({(i % 2 ? 1.0f : -1.0f) * 5.0f, -150.0f});
      fast[i]->SetAngularVelocity(i % 3 == 0 ? 20.0f : 0.0f);
    }
    lift->SetLinearVelocity(-lift->GetLinearVelocity());
  }

  /// The step's reports, then the world.
  std::string State() { return std::exchange(listener.reports, std::string()) + StateOf(b); }
};

TEST(SolveTOI, SolvesCrowdedSweepEventsAsBox2DsOwnDoes) {
  Crowd own, ours;
  const auto before = SolveTOIHandled();
  StepSideBySide(own, ours, 300);
  if (HasFatalFailure()) return;
  if (!SolveTOITakenOver()) return;
  const auto after = SolveTOIHandled();
  EXPECT_GT(after.events, before.events + 40);
  EXPECT_GT(after.fullIslands, before.fullIslands + 3);  // the plank's events filled their islands
  EXPECT_GT(after.movingNeighbours, before.movingNeighbours + 3);  // and took in bullets resting on it
  EXPECT_GT(after.boxesApart, before.boxesApart + 1000);  // times settled by the shapes' boxes
  EXPECT_GT(after.neighboursApart, before.neighboursApart + 1000);  // and neighbours left where they were
}

/// A box pressed on a floor far off in a world without gravity: the solver reports, so ours goes
/// on past its first walk.
void PressedBoxFarOff(Box2DWorldBuilder& b) {
  b2PolygonShape box;
  box.SetAsBox(1, 0.1f);
  b.Add(b.Body(b2_staticBody, {10, 0}, 0), box);
  box.SetAsBox(0.1f, 0.1f);
  b.Add(b.Body(b2_dynamicBody, {10, 0.19f}, 0), box);
}

/// Bullets bouncing about a small walled cell, each crossing it a few times a step, with slow
/// boxes and a kinematic bar among them: a body meets several events a call, and between them a
/// bullet neighbour's event moves its shapes (its boxes are made anew) while the walls and the
/// bar keep theirs. What an event reads of a neighbour's side once a call must be of a neighbour
/// whose shapes no event of the call moves.
struct Pinball {
  Box2DWorldBuilder b;
  b2Body* bar = nullptr;

  Pinball() {
    b.world.SetGravity({0, 0});
    b2Body* walls = b.Body(b2_staticBody, {0, 0}, 0);
    b2PolygonShape box;
    for (const b2Vec2 at : {b2Vec2(0, -1.05f), b2Vec2(0, 1.05f)}) {
      box.SetAsBox(1.1f, 0.05f, at, 0);
      b.Add(walls, box)->SetRestitution(1.0f);
    }
    for (const b2Vec2 at : {b2Vec2(-1.05f, 0), b2Vec2(1.05f, 0)}) {
      box.SetAsBox(0.05f, 1.1f, at, 0);
      b.Add(walls, box)->SetRestitution(1.0f);
    }
    for (int i = 0; i < 16; ++i) {
      const float f = static_cast<float>(i);
      b2Body* body = b.Body(b2_dynamicBody, {-0.8f + 0.1f * f, (i % 2 ? 0.5f : -0.5f) + 0.02f * f}, 0.4f * f);
      if (i % 3 == 0) {
        b2CircleShape circle;
        circle.m_radius = 0.03f + 0.01f * static_cast<float>(i % 2);
        b.Add(body, circle)->SetRestitution(1.0f);
      } else {
        box.SetAsBox(0.03f + 0.01f * static_cast<float>(i % 4), 0.02f);
        b.Add(body, box)->SetRestitution(1.0f);
      }
      body->SetBullet(i % 4 != 3);  // a few slow plain boxes in the way
      const float speed = i % 4 == 3 ? 3.0f : 150.0f + 11.0f * f;
      body->SetLinearVelocity({speed * std::cos(0.7f * f + 0.3f), speed * std::sin(0.7f * f + 0.3f)});
      body->SetAngularVelocity(i % 5 == 1 ? 30.0f : 0.0f);
    }
    bar = b.Body(b2_kinematicBody, {0, 0}, 0);
    box.SetAsBox(0.02f, 0.4f);
    b.Add(bar, box);
    bar->SetLinearVelocity({12.0f, 0});
    PressedBoxFarOff(b);
  }

  void Change(int step) {
    if (step % 10 == 5) bar->SetLinearVelocity(-bar->GetLinearVelocity());
  }
  std::string State() const { return StateOf(b); }
};

TEST(SolveTOI, SolvesBulletsBouncingAboutACellAsBox2DsOwnDoes) {
  Pinball own, ours;
  const auto before = SolveTOIHandled();
  StepSideBySide(own, ours, 60);
  if (HasFatalFailure()) return;
  if (!SolveTOITakenOver()) return;
  const auto after = SolveTOIHandled();
  EXPECT_GT(after.events, before.events + 300);  // several a step
  EXPECT_GT(after.neighboursApart, before.neighboursApart + 300);  // neighbours' sides read and kept
}

/// A spinning rod is put to sleep and its shape made again where it stands (disabled and enabled):
/// its box then holds only where it stands, while its sweep still turns it through the step it
/// slept after. A slow bullet made beside it, clear of that box but in the turn's way, is swept
/// against the whole turn by Box2D (a sleeping body's sweep is read as it is).
struct Sleeper {
  Box2DWorldBuilder b;
  b2Body* rod = nullptr;

  Sleeper() {
    b.world.SetGravity({0, 0});
    rod = b.Body(b2_dynamicBody, {0, 0}, 0);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.02f);
    b.Add(rod, box);
    rod->SetAngularVelocity(50.0f);  // 0.83 of a radian a step
    PressedBoxFarOff(b);
  }

  void Change(int step) {
    if (step != 1) return;
    rod->SetAwake(false);
    rod->SetEnabled(false);
    rod->SetEnabled(true);
    b2Body* bullet = b.Body(b2_dynamicBody, {0.45f, 0.06f}, 0);
    b2PolygonShape box;
    box.SetAsBox(0.03f, 0.03f);
    b.Add(bullet, box);
    bullet->SetBullet(true);
    bullet->SetLinearVelocity({0, -0.6f});
  }

  std::string State() const { return StateOf(b); }
};

TEST(SolveTOI, SweepsABodyWhoseBoxesDoNotHoldItsSweepAsBox2DsOwnDoes) {
  Sleeper own, ours;
  const auto before = SolveTOIHandled();
  StepSideBySide(own, ours, 3);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(ours.rod->IsAwake());  // the rod's turn struck the bullet
  if (!SolveTOITakenOver()) return;
  EXPECT_GT(SolveTOIHandled().events, before.events);
}

/// A bullet rod turning about its middle beside a wall of its own static body, struck in the
/// middle of its turn by a bullet from above: there its end, bent out of its box by the turn, lies
/// within the wall's skin (never near enough for a sweep event of its own). The event must take
/// the wall in, as Box2D's own does. With a hub, the rod has a small box at its middle too, above
/// a block it stays clear of (its turn bends the hub by far less than the rod's end).
struct Spinner {
  Box2DWorldBuilder b;

  explicit Spinner(bool hub) {
    b.world.SetGravity({0, 0});
    b2PolygonShape box;
    box.SetAsBox(0.05f, 0.5f, {0.562f, 0}, 0);
    b.Add(b.Body(b2_staticBody, {0, 0}, 0), box);
    b2Body* rod = b.Body(b2_dynamicBody, {0, 0}, -0.4f);
    box.SetAsBox(0.5f, 0.02f);
    b.Add(rod, box);
    if (hub) {
      box.SetAsBox(0.03f, 0.03f);
      b.Add(rod, box);
      box.SetAsBox(0.05f, 0.03f);
      b.Add(b.Body(b2_staticBody, {0, -0.12f}, 0), box);
    }
    rod->SetBullet(true);
    rod->SetAngularVelocity(48.0f);  // from -0.4 to 0.4 in the first step
    b2Body* bullet = b.Body(b2_dynamicBody, {0, 0.5f}, 0);
    box.SetAsBox(0.03f, 0.03f);
    b.Add(bullet, box);
    bullet->SetBullet(true);
    bullet->SetLinearVelocity({0, -53.0f});  // on the rod half way through the step
    PressedBoxFarOff(b);
  }

  void Change(int) {}
  std::string State() const { return StateOf(b); }
};

TEST(SolveTOI, TakesInANeighbourATurnBendsNearAsBox2DsOwnDoes) {
  for (const bool hub : {false, true}) {
    SCOPED_TRACE(hub ? "with a hub" : "a bare rod");
    Spinner own(hub), ours(hub);
    const auto before = SolveTOIHandled();
    StepSideBySide(own, ours, 3);
    if (HasFatalFailure()) return;
    if (!SolveTOITakenOver()) continue;
    EXPECT_GT(SolveTOIHandled().events, before.events);
  }
}

/// A bullet cube at rest is struck from above half way through a step by another. Beside both a
/// rod (no bullet) turns about its middle: where the step began and where it ends its end is well
/// clear of them, but half way through its turn bends it out of its box to within both their
/// skins, never near enough for a sweep event of its own. Box2D's event advances the rod there
/// and takes it in with both its contacts, the second met with the rod already in the island.
/// The striker or the cube is made first (which of the event's two bodies' contacts go first).
struct TurnPastAStrike {
  Box2DWorldBuilder b;

  explicit TurnPastAStrike(bool strikerFirst) {
    b.world.SetGravity({0, 0});
    b2PolygonShape box;
    box.SetAsBox(0.03f, 0.03f);
    for (int i = 0; i < 2; ++i) {
      const bool striker = (i == 0) == strikerFirst;
      b2Body* body = b.Body(b2_dynamicBody, {0.545f, striker ? 0.5f : 0.0f}, 0);
      b.Add(body, box);
      body->SetBullet(true);
      if (striker) body->SetLinearVelocity({0, -53.0f});  // on the cube half way through the step
    }
    b2Body* rod = b.Body(b2_dynamicBody, {0, 0}, -0.4f);
    box.SetAsBox(0.5f, 0.03f);
    b.Add(rod, box);
    rod->SetAngularVelocity(48.0f);  // 0.8 of a radian a step, through 0 half way
    PressedBoxFarOff(b);
  }

  void Change(int) {}
  std::string State() const { return StateOf(b); }
};

TEST(SolveTOI, TakesInANeighbourThatTurnsNearTheStruckAsBox2DsOwnDoes) {
  for (const bool strikerFirst : {false, true}) {
    SCOPED_TRACE(strikerFirst ? "the striker made first" : "the cube made first");
    TurnPastAStrike own(strikerFirst), ours(strikerFirst);
    const auto before = SolveTOIHandled();
    StepSideBySide(own, ours, 3);
    if (HasFatalFailure()) return;
    if (!SolveTOITakenOver()) continue;
    const auto after = SolveTOIHandled();
    EXPECT_GT(after.events, before.events);
    EXPECT_GT(after.movingNeighbours, before.movingNeighbours);  // the rod taken in
  }
}

/// Boxes thrown across an empty world are put to sleep where the step left them, their sweeps
/// still running from where it began; a wall is made across each one's way back, clear of where
/// it stands, and a bullet fired through each box, the listener turning off every touch of a
/// bullet with a box: the strike wakes the box without moving it, and Box2D's walk then sweeps the
/// box's old sweep into its wall.
struct WokenSleepers {
  struct Through : b2ContactListener {
    void PreSolve(b2Contact* c, const b2Manifold*) override {
      const b2Body* a = c->GetFixtureA()->GetBody();
      const b2Body* b = c->GetFixtureB()->GetBody();
      if (a->GetType() == b2_dynamicBody && b->GetType() == b2_dynamicBody && a->IsBullet() != b->IsBullet())
        c->SetEnabled(false);
    }
  };
  Box2DWorldBuilder b;
  Through listener;
  std::vector<b2Body*> boxes;

  WokenSleepers() {
    b.world.SetGravity({0, 0});
    b.world.SetContactListener(&listener);
    b2PolygonShape box;
    box.SetAsBox(0.1f, 0.1f);
    for (int i = 0; i < 5; ++i) {
      b2Body* body = b.Body(b2_dynamicBody, {0, 3.0f * static_cast<float>(i)}, 0.2f * static_cast<float>(i));
      b.Add(body, box);
      body->SetLinearVelocity({30.0f + 3.0f * static_cast<float>(i), 0});  // half a metre a step
      body->SetAngularVelocity(i % 2 ? 6.0f : 0.0f);
      boxes.push_back(body);
    }
    PressedBoxFarOff(b);
  }

  void Change(int step) {
    if (step != 1) return;
    b2PolygonShape shape;
    for (size_t i = 0; i < boxes.size(); ++i) {
      b2Body* body = boxes[i];
      body->SetAwake(false);
      const b2Vec2 at = body->GetPosition();
      shape.SetAsBox(0.02f, 0.5f);
      b.Add(b.Body(b2_staticBody, at - b2Vec2(0.25f, 0), 0), shape);
      // Where the box's sweep puts it late in the step (0.8 of it: a tenth of a metre short of
      // where it stands).
      b2Body* bullet = b.Body(b2_dynamicBody, at + b2Vec2(0.02f * static_cast<float>(i) - 0.12f, 1.32f), 0);
      shape.SetAsBox(0.02f, 0.02f);
      b.Add(bullet, shape);
      bullet->SetBullet(true);
      bullet->SetLinearVelocity({0, -90.0f});
    }
  }

  std::string State() const { return StateOf(b); }
};

TEST(SolveTOI, SweepsABodyWokenByAStrikeAsBox2DsOwnDoes) {
  WokenSleepers own, ours;
  const auto before = SolveTOIHandled();
  StepSideBySide(own, ours, 4);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(ours.boxes[0]->IsAwake());
  if (!SolveTOITakenOver()) return;
  EXPECT_GE(SolveTOIHandled().events, before.events + 5);  // each box's with its wall
}

/// Bullets bounce off a wall back past where they were fired from, into sensors there: each
/// bounce's event makes the bullet's pair with its sensor, which Box2D's walk passes by.
struct BounceIntoSensors {
  Box2DWorldBuilder b;

  BounceIntoSensors() {
    b.world.SetGravity({0, 0});
    b2PolygonShape box;
    box.SetAsBox(0.05f, 4.0f);
    b2Body* ground = b.Body(b2_staticBody, {0, 0}, 0);
    b.Add(ground, box);
    b2CircleShape round;
    round.m_radius = 0.05f;
    for (int i = 0; i < 4; ++i) {
      const float y = -3.0f + 2.0f * static_cast<float>(i);
      box.SetAsBox(0.25f, 0.25f, {-1.15f, y}, 0);  // clear of the box the bullet's flight gets
      b.Add(ground, box, true);
      b2Body* bullet = b.Body(b2_dynamicBody, {-0.6f, y}, 0);
      b.Add(bullet, round)->SetRestitution(1.0f);
      bullet->SetBullet(true);
      bullet->SetLinearVelocity({100.0f + 5.0f * static_cast<float>(i), 0});  // at the wall a third of the way in
    }
    PressedBoxFarOff(b);
  }

  void Change(int) {}
  std::string State() const { return StateOf(b); }
};

TEST(SolveTOI, PassesBySensorsEventsMeetAsBox2DsOwnDoes) {
  BounceIntoSensors own, ours;
  const auto before = SolveTOIHandled();
  StepSideBySide(own, ours, 3);
  if (HasFatalFailure()) return;
  EXPECT_LT(ours.b.bodies[1]->GetLinearVelocity().x, 0.0f);  // bounced
  if (!SolveTOITakenOver()) return;
  EXPECT_GE(SolveTOIHandled().events, before.events + 4);
}

/// Fast boxes and circles, bullets and not, fired down onto a zigzag chain floor and across at an
/// edge wall: their sweeps meet the chain's segments one child at a time, each its own box, where
/// circles and polygons have one box each.
struct ChainFloor {
  Box2DWorldBuilder b;

  ChainFloor() {
    b2Body* ground = b.Body(b2_staticBody, {0, 0}, 0);
    b2Vec2 zigzag[24];
    for (int i = 0; i < 24; ++i) zigzag[i].Set(-6.0f + 0.5f * static_cast<float>(i), i % 2 ? 0.3f : 0.0f);
    b2ChainShape chain;
    chain.CreateChain(zigzag, 24, {-6.5f, 0.0f}, {6.5f, 0.3f});
    b.Add(ground, chain);
    b2EdgeShape wall;
    wall.SetTwoSided({6.0f, 0.0f}, {6.0f, 4.0f});
    b.Add(ground, wall);
    b2PolygonShape box;
    b2CircleShape round;
    round.m_radius = 0.04f;
    for (int i = 0; i < 16; ++i) {
      b2Body* body = b.Body(b2_dynamicBody, {-5.5f + 0.7f * static_cast<float>(i), 2.0f + 0.3f * static_cast<float>(i % 3)},
                            0.4f * static_cast<float>(i));
      if (i % 3 == 0) {
        b.Add(body, round);
      } else {
        box.SetAsBox(0.05f + 0.03f * static_cast<float>(i % 2), 0.02f);
        b.Add(body, box);
      }
      body->SetBullet(i % 2 == 0);
      body->SetLinearVelocity({i % 4 == 1 ? 90.0f : 3.0f * static_cast<float>(i % 5), -70.0f - 4.0f * static_cast<float>(i)});
      body->SetAngularVelocity(i % 5 == 2 ? 30.0f : 0.0f);
    }
    PressedBoxFarOff(b);
  }

  /// Throws them down again now and then.
  void Change(int step) {
    if (step % 15 != 7) return;
    for (size_t i = 0; i < b.bodies.size(); ++i) {
      b2Body* body = b.bodies[i];
      if (body->GetType() != b2_dynamicBody || body->GetPosition().x > 9.0f) continue;  // not the pressed box
      body->SetTransform({-5.7f + 0.73f * static_cast<float>(i % 16), 2.5f}, body->GetAngle());
      body->SetLinearVelocity({i % 3 ? 60.0f : -20.0f, -80.0f});
    }
  }

  std::string State() const { return StateOf(b); }
};

TEST(SolveTOI, SweepsShapesOntoAChainAndAnEdgeAsBox2DsOwnDoes) {
  ChainFloor own, ours;
  const auto before = SolveTOIHandled();
  StepSideBySide(own, ours, 90);
  if (HasFatalFailure()) return;
  if (!SolveTOITakenOver()) return;
  const auto after = SolveTOIHandled();
  EXPECT_GT(after.events, before.events + 30);
  EXPECT_GT(after.boxesApart, before.boxesApart + 300);
}

TEST_F(PhysicsFixture, EngineWorldsFindSweepEventsThroughOurs) {
  if (!SolveTOITakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own code runs";
  StaticBox({0, 0}, {20, 1});
  StaticBox({3, 2}, {0.02f, 3});
  DynamicBox({-3, 1}, {1, 1});  // resting: the solver reports
  BoxCollider* fast = DynamicBox({-1, 2}, {0.1f, 0.1f});
  auto* body = fast->GetComponent<RigidBody>();
  body->SetContinuous(true);
  body->SetVelocity({200, 0});
  const auto before = SolveTOIHandled();
  Frames(3);
  EXPECT_GT(SolveTOIHandled().events, before.events);
  EXPECT_LT(body->Position().x, 3.0f);  // stopped by the thin wall
}

// The sweeps' first walk of the list goes by the array the parking kept, after the contacts made
// since: a heap where boxes land, are destroyed, teleported and shot through between frames makes
// contacts in the solve after the parking and ends them in the next step's collide pass. Debug
// builds check at each contact of the walk that it is the list's next; the sweep events must come
// out as through the links (the wall stops every shot).
TEST_F(PhysicsFixture, FirstSweepWalkGoesByTheParkedArrayAsByTheList) {
  if (!SolveTOITakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own code runs";
  StaticBox({0, 0}, {20, 1});
  StaticBox({6, 3}, {0.02f, 5});
  BoxCollider* pad = StaticBox({-6, 1.2f}, {2, 0.5f});
  pad->SetTrigger(true);
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 40; ++i)
    boxes.push_back(&DynamicBox({-5.0f + 0.5f * static_cast<float>(i % 20), 0.9f + 0.5f * static_cast<float>(i / 20)}, {0.4f, 0.4f})->Owner());
  std::vector<RigidBody*> shots;
  const auto before = SolveTOIHandled();
  for (int f = 0; f < 60; ++f) {
    SCOPED_TRACE(f);
    if (f % 6 == 0) {
      BoxCollider* fast = DynamicBox({-2.0f + 0.1f * static_cast<float>(f % 12), 2.5f + 0.05f * static_cast<float>(f)}, {0.1f, 0.1f});
      RigidBody* body = fast->GetComponent<RigidBody>();
      body->SetContinuous(true);
      body->SetVelocity({240, 0});
      shots.push_back(body);
    }
    if (f % 9 == 4 && boxes.size() > 10) {
      Destroy(boxes[static_cast<size_t>(f) % boxes.size()]);
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(f) % boxes.size()));
    }
    if (f % 7 == 2) boxes[static_cast<size_t>(3 * f) % boxes.size()]->SetPosition(Vec2{-4.0f + 0.1f * static_cast<float>(f), 3.0f});
    if (f % 10 == 5) boxes.push_back(&DynamicBox({-3.0f + 0.2f * static_cast<float>(f % 20), 4.0f}, {0.4f, 0.4f})->Owner());
    Frames(1);
    for (const RigidBody* shot : shots) EXPECT_LT(shot->Position().x, 6.0f);  // stopped by the thin wall
  }
  const auto after = SolveTOIHandled();
  EXPECT_GT(after.events, before.events + 5);
  EXPECT_GT(after.keptWalks, before.keptWalks + 20);
}

// The sweeps' fresh start goes by the engine world's array of its bodies, made again whenever a
// body is made or destroyed. Most changes here end one body and make another between two steps,
// so the world's count of bodies stays and only the count of changes tells the array is stale:
// debug builds check the array against the list body for body (and AddressSanitizer any body it
// holds past its end); the shots must still be stopped by the wall.
TEST_F(PhysicsFixture, FreshSweepStartGoesByTheWorldsBodiesAsByTheList) {
  if (!SolveTOITakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own code runs";
  StaticBox({0, 0}, {20, 1});
  StaticBox({6, 3}, {0.02f, 5});
  std::vector<Collider*> walls, offWalls;
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 6; ++i) {
    walls.push_back(StaticBox({-8.0f + 1.5f * static_cast<float>(i), 6.0f}, {0.5f, 0.2f}));
    offWalls.push_back(StaticBox({-8.0f + 1.5f * static_cast<float>(i), 7.0f}, {0.5f, 0.2f}));
    offWalls.back()->SetEnabled(false);
    boxes.push_back(&DynamicBox({-5.0f + 0.6f * static_cast<float>(i), 0.9f}, {0.4f, 0.4f})->Owner());
  }
  auto take = []<class T>(std::vector<T>& from, size_t i) {
    T t = from[i % from.size()];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i % from.size()));
    return t;
  };
  struct Change {
    const char* what;
    std::function<void(size_t)> make;
  };
  const Change changes[] = {
      {"a wall's own body ends, another wall's is made",
       [&](size_t i) {
         Collider* off = take(walls, i);
         Collider* on = take(offWalls, i);
         off->SetEnabled(false);
         on->SetEnabled(true);
         offWalls.push_back(off);
         walls.push_back(on);
       }},
      {"a box ends, a box is made",
       [&](size_t i) {
         Destroy(take(boxes, i));
         boxes.push_back(&DynamicBox({-5.0f + 0.2f * static_cast<float>(i % 20), 3.0f}, {0.4f, 0.4f})->Owner());
       }},
      {"a box's body ends, its shape onto a body of its own",
       [&](size_t i) {
         SceneObject* o = take(boxes, i);
         o->GetComponent<RigidBody>()->SetEnabled(false);
         walls.push_back(o->GetComponent<BoxCollider>());
       }},
      {"a wall's own body ends, its shape onto a new body",
       [&](size_t i) {
         Collider* c = take(walls, i);
         if (RigidBody* rb = c->Owner().GetComponent<RigidBody>()) {
           rb->SetEnabled(true);
         } else {
           c->Owner().AddComponent<RigidBody>();
         }
         boxes.push_back(&c->Owner());
       }},
  };
  std::vector<RigidBody*> shots;
  const auto before = SolveTOIHandled();
  for (int f = 0; f < 48; ++f) {
    const Change& change = changes[static_cast<size_t>(f) % std::size(changes)];
    SCOPED_TRACE(change.what);
    SCOPED_TRACE(f);
    if (f % 4 == 1) {  // in the step of a change that keeps the count of bodies
      BoxCollider* fast = DynamicBox({-2.0f, 2.5f + 0.05f * static_cast<float>(f)}, {0.1f, 0.1f});
      RigidBody* body = fast->GetComponent<RigidBody>();
      body->SetContinuous(true);
      body->SetVelocity({240, 0});
      shots.push_back(body);
    }
    change.make(static_cast<size_t>(f) * 7);
    Frames(1);
    for (const RigidBody* shot : shots) EXPECT_LT(shot->Position().x, 6.0f);  // stopped by the thin wall
  }
  const auto after = SolveTOIHandled();
  EXPECT_GT(after.events, before.events + 5);
  EXPECT_GT(after.bodyArrayWalks, before.bodyArrayWalks + 40);
}

}  // namespace
}  // namespace physics_test
