#pragma once
// A sandbox world with the weapons installed: an engine with 0.02 s steps, the
// world on "Veduvez Objects", a floor whose top is y = 0, and spawning helpers.
#include <gtest/gtest.h>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezWeaponService.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"
#include "support/TestWorld.h"

namespace weapons_test {

struct WeaponsFixture : ::testing::Test {
  engine::Engine engine{testsupport::WorldEngine()};
  VeduvezObjectWorld* world = nullptr;
  VeduvezWeaponService* service = nullptr;
  engine::SceneObject* ground = nullptr;

  void SetUp() override {
    ground = testsupport::MakeFloor()->OwnerPtr();
    world = testsupport::MakeWorld();
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::Weapons);
    service = world->Owner().GetComponent<VeduvezWeaponService>();
  }
  static int Index(const char* id) { return VeduvezObjectCatalog::IndexOf(id); }
  VeduvezBody* Spawn(const char* id, engine::Vec2 at) { return world->Spawn(Index(id), at); }
  /// A body held still in the air (kinematic pieces), so a test decides what moves.
  static void Freeze(VeduvezBody* b) {
    for (const auto& ref : *b->Parts())
      if (VeduvezPart* p = ref.Get())
        if (auto* rb = p->RigidBody.Get()) rb->SetType(engine::BodyType::Kinematic);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }
  static VeduvezPart* PartOf(VeduvezBody* b, int i) { return (*b->Parts())[static_cast<size_t>(i)].Get(); }
};

}  // namespace weapons_test
