#pragma once
// A sandbox world with the weapons, props, vehicles and vehicle damage installed:
// 0.02 s steps, a flat floor whose top is y = 0, and helpers to spawn vehicles
// that stand still (kinematic) so hits land where the test aims them.
#include <gtest/gtest.h>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezCombatEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "props/VeduvezProps.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleProfile.h"
#include "vehicles/VeduvezVehicles.h"
#include "vehicles/damage/VeduvezVehicleDamage.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "weapons/VeduvezWeaponService.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "support/ContentPacks.h"
#include "sandbox/VeduvezSandbox.h"
#include "support/TestWorld.h"

namespace damage_test {

struct DamageFixture : ::testing::Test {
  engine::Engine engine{testsupport::WorldEngine()};
  VeduvezObjectWorld* world = nullptr;
  VeduvezVehicleDamageHooks* hooks = nullptr;
  bool battle = false;

  void SetUp() override {
    testsupport::MakeFloor();
    world = testsupport::MakeWorld();
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::VehicleDamage);
    testsupport::InstallContentPacks({"combat_helicopter", "gunship", "hover_ship", "jet_fighter"});
    hooks = VeduvezVehicleDamageHooks::Of(*world);
    hooks->BattleActive = [this] { return battle; };
  }
  static int Index(const std::string& id) { return VeduvezObjectCatalog::IndexOf(id); }
  VeduvezBody* Spawn(const std::string& id, engine::Vec2 at = {0, 3}) { return world->Spawn(Index(id), at); }
  /// A vehicle held in place (every piece kinematic) so that aimed points stay put.
  VeduvezBody* Parked(const std::string& id, engine::Vec2 at = {0, 3}) {
    VeduvezBody* b = Spawn(id, at);
    if (b)
      for (const auto& ref : *b->Parts())
        if (VeduvezPart* p = ref.Get())
          if (auto* rb = p->RigidBody.Get()) rb->SetType(engine::BodyType::Kinematic);
    return b;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }
  VeduvezWeaponService* Service() const { return world->Owner().GetComponent<VeduvezWeaponService>(); }
  static VeduvezVehicleHealth* Health(VeduvezBody* b) { return b ? b->VehicleHealth() : nullptr; }
  static VeduvezPart* PartOf(VeduvezBody* b, int i) { return (*b->Parts())[static_cast<size_t>(i)].Get(); }
  static engine::Vec2 PositionOf(VeduvezPart* p) { return p->OwnerPtr()->Position().xy(); }
};

}  // namespace damage_test
