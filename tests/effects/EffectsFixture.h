#pragma once
// A world with the combat effects installed: an engine with 0.02 s steps, a
// floor whose top is y = 0 and the effect service on the world's object.
#include <gtest/gtest.h>

#include "effects/VeduvezBlastFeedback.h"
#include "effects/VeduvezCombatEffects.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"
#include "support/TestWorld.h"

namespace effects_test {

struct EffectsFixture : ::testing::Test {
  engine::Engine engine{testsupport::WorldEngine()};
  VeduvezObjectWorld* world = nullptr;
  VeduvezShooting* fx = nullptr;
  engine::BoxCollider* ground = nullptr;

  void SetUp() override {
    ground = testsupport::MakeFloor();
    world = testsupport::MakeWorld();
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::CombatEffects);
    fx = world->Shooting();
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
  /// Live effects of one kind in the pool.
  int LiveOfKind(int kind) {
    int n = 0;
    for (int i = 0; i < VeduvezShooting::EffectLimit; ++i)
      if (auto* e = fx->SlotEffect(i); e && e->Live() && e->Kind == kind) ++n;
    return n;
  }
};

}  // namespace effects_test
