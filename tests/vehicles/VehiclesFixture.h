#pragma once
// A sandbox world with the vehicles installed: an engine with 0.02 s steps, the world on
// "Veduvez Objects", a flat floor whose top is y = 0, and spawning helpers.
#include <gtest/gtest.h>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicles.h"
#include "world/VeduvezObjectWorld.h"
#include "support/ContentPacks.h"
#include "sandbox/VeduvezSandbox.h"
#include "support/TestWorld.h"

namespace vehicles_test {

struct VehiclesFixture : ::testing::Test {
  engine::Engine engine{testsupport::WorldEngine()};
  VeduvezObjectWorld* world = nullptr;

  void SetUp() override {
    testsupport::MakeFloor();
    world = testsupport::MakeWorld();
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::Vehicles);
    // The four aircraft come from content packs.
    testsupport::InstallContentPacks({"combat_helicopter", "gunship", "hover_ship", "jet_fighter"});
  }
  static int Index(const std::string& id) { return VeduvezObjectCatalog::IndexOf(id); }
  VeduvezBody* Spawn(const std::string& id, engine::Vec2 at) { return world->Spawn(Index(id), at); }
  /// A vehicle resting on the floor with a seated vonnel driver.
  VeduvezBody* Driven(const std::string& id, VeduvezBody** driver = nullptr, float x = 0) {
    VeduvezBody* v = Spawn(id, {x, 6});
    Steps(40);
    VeduvezBody* d = v ? world->SpawnDriver(Index("vonnel_person"), v) : nullptr;
    if (driver) *driver = d;
    // The tank's driver climbs in through the hatch first.
    if (d && v->Vehicle()->Hatch()) Steps(90);
    return v;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }
  static engine::RigidBody* Chassis(VeduvezBody* b) { return VeduvezPart::RigidBodyOf(*b); }
  static VeduvezPart* PartOf(VeduvezBody* b, int i) { return (*b->Parts())[static_cast<size_t>(i)].Get(); }
};

}  // namespace vehicles_test
