// Our ResetMassData takes Box2D's calls and gives every body the mass, inertia, centre and velocity
// Box2D's own gives, while it takes a polygon's mass from what it kept. Two bodies are built alike
// and put through the same changes, one under Box2D's own code: shapes made and destroyed while the
// body spins (each reset moves its velocity), a density set, a shape's vertices changed in place,
// a fixture made again where a freed one was, fixed rotation, and kinematic and back.
#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Box2DWorldBuilder.h"
#include "PhysicsFixture.h"
#include "engine/physics/internal/KeptMass.h"

namespace physics_test {
namespace {

using engine::physics_detail::KeptMassHandled;
using engine::physics_detail::LibraryResetMass;
using engine::physics_detail::ResetMassTakenOver;

std::string State(const b2Body& body) {
  b2MassData md;
  body.GetMassData(&md);
  const b2Vec2 w = body.GetWorldCenter();
  const b2Vec2 v = body.GetLinearVelocity();
  return Bits({body.GetMass(), body.GetInertia(), md.center.x, md.center.y, md.I, w.x, w.y, v.x, v.y,
               body.GetAngularVelocity()});
}

b2PolygonShape Box(float hx, float hy, b2Vec2 at, float angle) {
  b2PolygonShape s;
  s.SetAsBox(hx, hy, at, angle);
  return s;
}

b2Fixture* Add(b2Body* body, const b2Shape& shape, float density) {
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = density;
  return body->CreateFixture(&fd);
}

/// One run of changes; the body's state after each goes into `seen`.
void RunChanges(std::vector<std::string>& seen) {
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.position.Set(812.25f, -37.5f);
  bd.angle = 2.3f;
  bd.angularVelocity = -7.3f;
  bd.linearVelocity.Set(1.5f, -0.25f);
  b2Body* body = world.CreateBody(&bd);
  auto note = [&] { seen.push_back(State(*body)); };

  // A gun's worth of parts, every vertex count, one weightless and one round.
  std::vector<b2Fixture*> parts;
  for (int i = 0; i < 12; ++i) {
    const float k = static_cast<float>(i);
    parts.push_back(Add(body, Box(0.05f + 0.03f * k, 0.02f + 0.011f * k, {0.13f * k - 0.7f, 0.07f * k}, 0.37f * k),
                        i == 5 ? 0.0f : 0.6f + 0.17f * k));
    note();
  }
  for (int n = 3; n <= b2_maxPolygonVertices; ++n) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (int j = 0; j < n; ++j) {
      const float a = 6.2831853f * static_cast<float>(j) / static_cast<float>(n) + 0.1f * static_cast<float>(n);
      v[j].Set(0.3f * std::cos(a) - 0.4f, 0.2f * std::sin(a) + 0.05f * static_cast<float>(n));
    }
    b2PolygonShape p;
    p.Set(v, n);
    parts.push_back(Add(body, p, 1.3f));
    note();
  }
  b2CircleShape round;
  round.m_radius = 0.07f;
  round.m_p.Set(-0.2f, 0.31f);
  parts.push_back(Add(body, round, 2.0f));
  note();

  // Asked again with nothing changed: the kept masses.
  body->ResetMassData();
  note();

  // A density set: the same vertices, another mass.
  parts[3]->SetDensity(4.5f);
  body->ResetMassData();
  note();

  // Vertices changed in place: the same fixture and density, another mass.
  static_cast<b2PolygonShape*>(parts[7]->GetShape())->SetAsBox(0.4f, 0.03f, {0.1f, -0.2f}, 1.1f);
  body->ResetMassData();
  note();

  // Shapes moved one at a time, as a held gun turning round moves them.
  for (size_t i = 0; i < parts.size(); i += 3) {
    body->DestroyFixture(parts[i]);
    note();
    parts[i] = Add(body, Box(0.04f, 0.09f, {0.5f - 0.1f * static_cast<float>(i), -0.03f}, -0.2f), 0.9f);
    note();
  }

  // A new body whose fixtures take the freed ones' addresses, with other shapes.
  world.DestroyBody(body);
  bd.angularVelocity = 5.1f;
  body = world.CreateBody(&bd);
  for (int i = 0; i < 16; ++i) {
    const float k = static_cast<float>(i);
    Add(body, Box(0.2f - 0.01f * k, 0.015f + 0.004f * k, {0.05f * k, -0.09f * k}, -0.21f * k), 1.0f + 0.05f * k);
    note();
  }

  body->SetFixedRotation(true);
  note();
  body->SetFixedRotation(false);
  note();
  body->SetType(b2_kinematicBody);
  note();
  body->SetType(b2_dynamicBody);
  note();
}

TEST(KeptMass, ResetsAsBox2DsOwnDoes) {
  const auto before = KeptMassHandled();
  std::vector<std::string> ours;
  RunChanges(ours);
  const auto after = KeptMassHandled();
  std::vector<std::string> library;
  {
    LibraryResetMass own;
    RunChanges(library);
  }
  const auto untouched = KeptMassHandled();
  ASSERT_EQ(ours.size(), library.size());
  for (size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(ours[i], library[i]) << "after change " << i;
  EXPECT_EQ(untouched.resets, after.resets) << "Box2D's own code was asked for";
  if (ResetMassTakenOver()) {
    EXPECT_GT(after.kept, before.kept) << "no mass was taken from what was kept";
    EXPECT_GT(after.measured, before.measured);
  }
}

// Shapes moved one at a time on a spinning body, as a held gun turning round moves its own: each
// move destroys and makes a fixture (each resetting the mass) and updates the mass after each, where
// ours leaves out a reset that would change nothing. Against Box2D's own resets throughout, to the
// bit, with signed zeros in the velocity and the spin, where a repeated reset would turn -0 to +0.
TEST_F(PhysicsFixture, ShapesMovedOnASpinningBodyLeaveItAsBox2DsOwnResetsDo) {
  struct Case {
    const char* what;
    Vec2 velocity;
    float spin;  // degrees per second
    bool centreSet = false;  // a centre of mass below the shapes' own: the mass update moves it back
  };
  const Case cases[] = {
      {"at rest", {0, 0}, 0},
      {"signed zeros, turning one way", {-0.0f, -0.0f}, 90},
      {"signed zeros, turning the other way", {-0.0f, -0.0f}, -90},
      {"a spin of -0", {-0.0f, -0.0f}, -0.0f},
      {"a spin of +0", {-0.0f, -0.0f}, 0.0f},
      {"a spin of -0, the centre set", {-0.0f, -0.0f}, -0.0f, true},
      {"a spin of +0, the centre set", {-0.0f, -0.0f}, 0.0f, true},
      {"moving and turning", {1.5f, -2.25f}, 400},
      {"moving and turning, the centre set", {1.5f, -2.25f}, 400, true},
  };
  Physics::SetGravity({0, 0});
  auto run = [&](const Case& c, bool library) {
    std::optional<LibraryResetMass> own;
    if (library) own.emplace();
    std::vector<std::string> seen;
    BoxCollider* first = DynamicBox({3.25f, -1.5f}, {0.3f, 0.1f});
    std::vector<BoxCollider*> shapes{first};
    // Shapes above and below the middle, so that a change moves the centre up or down.
    for (int i = 1; i < 6; ++i) {
      auto* box = first->Owner().AddComponent<BoxCollider>();
      box->SetSize({0.05f + 0.02f * static_cast<float>(i), 0.04f});
      box->SetOffset({0.1f * static_cast<float>(i) - 0.2f, 0.03f * static_cast<float>(i) - 0.08f});
      shapes.push_back(box);
    }
    RigidBody* body = first->AttachedRigidBody();
    if (c.centreSet) body->SetCenterOfMass({0.05f, -0.3f});
    Frames(1);
    // Each change starts from the case's velocity and spin, signed zeros and all.
    auto set = [&] {
      body->SetVelocity(c.velocity);
      body->SetAngularVelocity(c.spin);
    };
    auto note = [&] {
      const Vec2 v = body->Velocity();
      const Vec2 w = body->WorldCenterOfMass();
      seen.push_back(Bits({v.x, v.y, body->AngularVelocity(), body->Mass(), body->Inertia(), w.x, w.y}));
    };
    set();
    note();
    // Turned round: every shape's offset mirrored, one at a time, and back.
    for (int pass = 0; pass < 2; ++pass)
      for (BoxCollider* shape : shapes) {
        const Vec2 at = shape->Offset();
        set();
        shape->SetOffset({-at.x, at.y});
        note();
      }
    // Shapes switched off and on: a fixture destroyed alone, then made alone.
    for (BoxCollider* shape : shapes) {
      set();
      shape->SetEnabled(false);
      note();
      set();
      shape->SetEnabled(true);
      note();
    }
    Frames(1);
    note();
    Destroy(&first->Owner());
    Frames(1);
    return seen;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = KeptMassHandled();
    const std::vector<std::string> ours = run(c, false);
    if (ResetMassTakenOver()) {
      EXPECT_GT(KeptMassHandled().resets, before.resets) << "ours was not asked";
      EXPECT_GT(KeptMassHandled().repeats, before.repeats) << "no repeated reset was left out";
    }
    const std::vector<std::string> library = run(c, true);
    ASSERT_EQ(ours.size(), library.size());
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(ours[i], library[i]) << "after change " << i;
  }
}

}  // namespace
}  // namespace physics_test
