#pragma once
// The props tests' world: a long flat ground under an object world installed by the sandbox up to
// its props stage, stepped a frame of `frameSeconds` at a time.
#include <gtest/gtest.h>

#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "sandbox/VeduvezSandbox.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace props_test {

struct PropsWorld : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  VeduvezObjectWorld* world = nullptr;
  double frameSeconds = 0.02;

  void SetUp() override {
    auto* ground = engine::SceneObject::Create("Ground");
    ground->SetPosition(engine::Vec2(0, -2));
    ground->AddComponent<engine::BoxCollider>()->SetSize({140, 4});
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::Props);
  }
  VeduvezBody* Spawn(const char* id, engine::Vec2 at) { return world->Spawn(VeduvezObjectCatalog::IndexOf(id), at); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(frameSeconds);
  }
};

}  // namespace props_test
