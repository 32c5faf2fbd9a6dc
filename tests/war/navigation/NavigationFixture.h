#pragma once
// A sandbox world for the planner: 0.02 s steps, the world box's walls and
// ceiling, optionally a flat floor whose top is y = 0, hand-made static
// blocks as terrain, and default people as fighters. The planner's real-time
// budget is lifted so the tests count work, not time.
#include <gtest/gtest.h>

#include <limits>

#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "war/navigation/VeduvezBattleNavigation.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace navigation_test {

using engine::Vec2;
using Nav = VeduvezBattleNavigation;

struct NavigationFixture : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  engine::Ref<VeduvezObjectWorld> world;
  Nav nav;
  bool floor = true;

  void SetUp() override {
    if (floor) Block({0, -2}, {140, 4});
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    nav.SetPlanningSeconds(std::numeric_limits<double>::infinity());
  }
  /// A static block of terrain (no owner: scenery).
  static engine::Ref<engine::SceneObject> Block(Vec2 center, Vec2 size, float angle = 0) {
    auto* o = engine::SceneObject::Create("Terrain");
    o->SetPosition(center);
    o->SetRotation(angle);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }
  static int Row(const char* id) { return VeduvezObjectCatalog::IndexOf(id); }
  /// A default person dropped with its feet near `feet` and left to stand.
  engine::Ref<VeduvezBody> Fighter(Vec2 feet) { return world->Spawn(Row("vonnel_person"), feet + Vec2(0, 2.6f)); }
  /// Attack from the fighter's chest at the enemy's standing chest, within `range`.
  static Nav::AttackGoal ChestGoal(VeduvezBody& fighter, VeduvezBody& enemy, float range) {
    Nav::AttackGoal goal;
    goal.Point = Nav::FootPoint(enemy) + Nav::StandingOffset(enemy);
    goal.OriginOffset = Nav::StandingOffset(fighter);
    goal.SightOrigin = Nav::FootPoint(fighter) + goal.OriginOffset;
    goal.Range = goal.PreferredRange = range;
    return goal;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }
  /// Frames with one planning slice each until the request is done; false when it never was.
  bool Plan(const Nav::RequestPtr& request, int maxFrames = 400) {
    for (int i = 0; i < maxFrames && !request->Done; ++i) {
      engine.RunFrame(0.02);
      nav.Tick();
    }
    return request->Done;
  }
  /// A check run to its end outside the slice; the queries it charged.
  int Queries(Nav::Task task) {
    const int before = nav.QueriesThisFrame();
    Nav::RunToEnd(std::move(task));
    return nav.QueriesThisFrame() - before;
  }
  void BuildGraph() {
    nav.EnsureGraph();
    for (int i = 0; i < 100 && nav.Building(); ++i) {
      engine.RunFrame(0.02);
      nav.Tick();
    }
    ASSERT_TRUE(nav.CurrentGraph());
  }
};

struct OpenTerrain : NavigationFixture {
  OpenTerrain() { floor = false; }
};

}  // namespace navigation_test
