#pragma once
// A sandbox world for the object-world tests: an engine with 0.02 s steps, the
// world on "Veduvez Objects" and a floor whose top is y = 0.
#include <gtest/gtest.h>

#include "body/VeduvezPart.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "world/VeduvezObjectWorld.h"
#include "support/TestWorld.h"

namespace world_test {

struct WorldFixture : ::testing::Test {
  engine::Engine engine{testsupport::WorldEngine()};
  VeduvezObjectWorld* world = nullptr;

  void SetUp() override {
    testsupport::MakeFloor();
    world = testsupport::MakeWorld();
  }
  static int Index(const char* id) { return VeduvezObjectCatalog::IndexOf(id); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  static VeduvezPart* PartOf(VeduvezBody* b, int i) { return (*b->Parts())[i].Get(); }
};

}  // namespace world_test
