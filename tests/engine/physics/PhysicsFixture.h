/*
 * Each test gets a fresh engine and works on the physics world that engine makes current. The
 * builders create an object, place it, add a rigid body if one is wanted and then the collider,
 * which they return as the way back to the object and its body. Nothing moves until the test runs
 * frames. The logging component stores callbacks in arrival order for a test to read afterwards.
 */
#pragma once
// A small world for the physics tests: an engine with 0.02 s steps and
// helpers that make boxes and circles.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace physics_test {

using namespace engine;

struct PhysicsFixture : ::testing::Test {
  Engine engine{EngineConfig{0.02f, 1}};
  // Must stay below `engine`: members are initialised in declaration order, and Current() answers
  // for the engine just constructed.
  PhysicsWorld& world = PhysicsWorld::Current();

  /// A box object; with a body when `type` is given.
  BoxCollider* Box(Vec2 pos, Vec2 size, const BodyType* type = nullptr, int layer = 0, float rotation = 0) {
    SceneObject* o = SceneObject::Create("box");
    o->SetLayer(layer);
    o->SetPosition(pos);
    o->SetRotation(rotation);
    // A null `type` means no rigid body at all, which is how StaticBox gets its static shape.
    if (type) o->AddComponent<RigidBody>()->SetType(*type);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    return c;
  }
  BoxCollider* StaticBox(Vec2 pos, Vec2 size, int layer = 0) { return Box(pos, size, nullptr, layer); }
  BoxCollider* DynamicBox(Vec2 pos, Vec2 size, int layer = 0) {
    BodyType t = BodyType::Dynamic;
    return Box(pos, size, &t, layer);
  }
  CircleCollider* Circle(Vec2 pos, float radius, bool dynamic = false, int layer = 0) {
    SceneObject* o = SceneObject::Create("circle");
    o->SetLayer(layer);
    o->SetPosition(pos);
    if (dynamic) o->AddComponent<RigidBody>();
    auto* c = o->AddComponent<CircleCollider>();
    c->SetRadius(radius);
    return c;
  }
  // The default dt matches the engine's step, so Frames(60) covers 1.2 s of game time.
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
};

/// Records every contact callback its object receives.
struct ContactLog : Component {
  struct Entry {
    char kind;  // 'E', 'S', 'X' for collisions; 'e', 's', 'x' for triggers
    Collider* other;
    Collision record;
  };
  std::vector<Entry> entries;
  void OnCollisionEnter(const Collision& c) override { entries.push_back({'E', c.otherCollider, c}); }
  void OnCollisionStay(const Collision& c) override { entries.push_back({'S', c.otherCollider, c}); }
  void OnCollisionExit(const Collision& c) override { entries.push_back({'X', c.otherCollider, c}); }
  void OnTriggerEnter(Collider& o) override { entries.push_back({'e', &o, {}}); }
  void OnTriggerStay(Collider& o) override { entries.push_back({'s', &o, {}}); }
  // The entry keeps what the handle resolves to during the callback; the handle itself is kept
  // too, so a test can resolve it again later.
  void OnTriggerExit(const Ref<Collider>& o) override {
    entries.push_back({'x', o.Get(), {}});
    exitHandles.push_back(o);
  }
  std::vector<Ref<Collider>> exitHandles;
  int Count(char kind) const {
    int n = 0;
    for (auto& e : entries) n += e.kind == kind;
    return n;
  }
};

}  // namespace physics_test
