#pragma once
// A sandbox world with one default person standing on a floor whose top is y = 0,
// stepped 0.02 s per frame (one physics step per frame).
#include <gtest/gtest.h>

#include "body/VeduvezPart.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "world/VeduvezObjectWorld.h"
#include "support/TestWorld.h"

namespace person_test {

struct SandboxWorld : ::testing::Test {
  engine::Engine engine{testsupport::WorldEngine()};
  VeduvezObjectWorld* world = nullptr;
  VeduvezBody* person = nullptr;

  void SetUp() override {
    testsupport::MakeFloor();
    world = testsupport::MakeWorld();
    person = world->Spawn(Row("vonnel_person"), {0, 2.6f});
    Frames(20);
  }
  static int Row(const char* id) { return VeduvezObjectCatalog::IndexOf(id); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }
  VeduvezPart* Piece(int i) const { return (*person->Parts())[static_cast<size_t>(i)].Get(); }
  bool Registered(VeduvezBody* b) const {
    for (const auto& r : world->Bodies())
      if (r.Get() == b) return true;
    return false;
  }
};

}  // namespace person_test
