// Headless picture of damage on the ground: an armoured car whose panels are
// shot through, cracked and torn, and a jeep with its glass shot out, its door
// blown off and a wheel torn away.
#include <gtest/gtest.h>

#include "DamageFixture.h"

#include <filesystem>
#include <memory>
#include <string>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezCombatEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "maps/ZavozUzozuzor.h"
#include "props/VeduvezProps.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicles.h"
#include "vehicles/damage/VeduvezVehicleDamage.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "vehicles/damage/VeduvezVehicleWreck.h"
#include "body/VeduvezCharacterVitals.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

namespace {

using engine::Vec2;
using H = VeduvezVehicleHealth;

// Builds a small world in a headless window, damages vehicles in it and saves pictures of the
// result as PNG files. The constructor makes the window, the camera, the scenery and the object
// world in that order, and the tests then spawn their vehicles into that world. Time passes in
// whole frames of 0.02 s through Seconds, so damage is dealt between waits and its delayed effects
// are checked after them. Shoot switches the camera on for a single frame, which also moves the
// scene on by 0.02 s.
struct DamageScene {
  // Declared before the engine and so destroyed after it, since members go in reverse order.
  std::unique_ptr<engine::Window> window;
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  engine::Camera* camera = nullptr;
  VeduvezObjectWorld* world = nullptr;

  DamageScene() {
    std::string err;
    window = engine::Window::Create(true, 1200, 450, "vehicle damage", err);
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a missing window is recorded
    // here and the simulation still runs; Shoot then stops at its own check.
    EXPECT_TRUE(window) << err;
    auto* camObj = engine::SceneObject::Create("Veduvez Camera");
    camObj->SetPosition(engine::Vec3{0, 4, -10});
    camera = camObj->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);
    camera->SetOrthographicSize(7.5f);
    camera->SetEnabled(false);
    engine::SceneObject::Create("Pixel Scenery")->AddComponent<ZavozUzozuzor>()->Initialize(camera, 0);
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::VehicleDamage);
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame: 0.3 s gives 15 frames and 1.5 s gives 75. Less than
    // 0.01 s runs none.
    for (int i = 0, n = static_cast<int>(s * 50 + 0.5); i < n; ++i) engine.RunFrame(0.02);
  }
  void Shoot(const std::string& name) {
    camera->SetEnabled(true);
    engine.RunFrame(0.02);
    camera->SetEnabled(false);
    const auto out = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "vehicles" / name;
    std::filesystem::create_directories(out.parent_path());
    engine::PixelImage img;
    // A failed ASSERT returns from this helper alone: no file is written, but the calling test
    // goes on.
    ASSERT_TRUE(window && window->Capture(img));
    EXPECT_TRUE(engine::WritePngFile(out.string(), img));
  }
};

TEST(VehicleDamageScene, ShotUpArmourAndATornJeep) {
  DamageScene scene;
  VeduvezObjectWorld* world = scene.world;
  auto seconds = [&](double s) { scene.Seconds(s); };
  VeduvezBody* car = world->Spawn(VeduvezObjectCatalog::IndexOf("armored_car"), {-9, 6});
  VeduvezBody* jeep = world->Spawn(VeduvezObjectCatalog::IndexOf("jeep"), {9.5f, 6});
  ASSERT_TRUE(car && jeep);
  seconds(1.5);
  H* c = car->VehicleHealth();
  H* j = jeep->VehicleHealth();
  // A burst of rounds across the armoured car's flank, then a heavy panel hit.
  const Vec2 middle = (*car->Parts())[0]->OwnerPtr()->Position().xy();
  for (int i = 0; i < 14; ++i) {
    // The rounds start 5 above the chassis piece, from 4.5 to its left (i = 0) to 4.6 to its right
    // (i = 13).
    const Vec2 from = middle + Vec2{-4.5f + 0.7f * static_cast<float>(i), 5};
    VeduvezHit hit;
    // Rounds that meet nothing, or something without vehicle health, are dropped. The traced layer
    // is passed on so that the shot lands on the surface the ray met.
    if (c->Trace(from, {0, -1}, 12, hit, nullptr, nullptr) && hit.VehicleHealth.Get())
      c->AbsorbShot(hit.VehicleModule, hit.Point, {0, -1}, 420, hit.VehicleLayer);
  }
  // Surface -2 - k stands for panel k, so panel 3 is -5. The mark adds 0.7 fatigue to a plate with
  // a total of 210, enough to tear it; a fender has 0.65 of that total, gets about 1.08 and falls
  // off.
  for (int k = 0; k < c->ArmorCount(); k += 3) c->MarkArmor(-2 - k, {500, 500}, {0, -1}, 0.7f * 210, false);
  // The first pass marked a point far away, which tires a panel without a dent or crack. This one
  // strikes the centre with a light 4 / 210 = 0.02 more; panels that have already fallen ignore
  // it.
  for (int k = 0; k < c->ArmorCount(); k += 3)
    c->MarkArmor(-2 - k, c->Armor(k).Wear->Renderer()->Owner().Position().xy(), {0, -1}, 4, false);
  // The jeep: glass shot out, the door blown off, the front wheel torn away.
  j->AbsorbShot(H::Glass, j->ModuleCenter(H::Glass), {1, 0}, 420, std::nullopt);
  j->ReceivePressure(H::Door, j->ModuleCenter(H::Door), {1, 0.3f}, 60, std::nullopt, 0);
  for (int k = 0; k < 2; ++k)
    j->AbsorbShot(2, (*jeep->Parts())[2]->OwnerPtr()->Position().xy(), {1, 0}, 420, std::nullopt);
  seconds(0.4);
  EXPECT_TRUE(j->DoorRemoved());
  ASSERT_TRUE(j->DoorDebrisPart());
  EXPECT_TRUE(j->DoorDebrisPart()->Renderer->Enabled());
  EXPECT_TRUE(j->WheelDetached(2));
  EXPECT_TRUE(j->GlassShattered());
  int torn = 0;
  // Stage 2 is torn and stage 3 fallen off, so both count here.
  for (int k = 0; k < c->ArmorCount(); ++k) torn += c->Armor(k).Stage >= 2 ? 1 : 0;
  EXPECT_GT(torn, 0);

  scene.Shoot("damage_shot_up.png");
}

TEST(VehicleDamageScene, AnArmouredCarCooksOffInABattleAndBreaksUp) {
  DamageScene scene;
  auto* hooks = VeduvezVehicleDamageHooks::Of(*scene.world);
  hooks->BattleActive = [] { return true; };
  // Headless frames under the sanitizers are slow: give the breakup room to prepare within the scene.
  VeduvezVehicleWreckRegistry::Of(scene.world)->PreparationSeconds = 1;
  VeduvezBody* car = scene.world->Spawn(VeduvezObjectCatalog::IndexOf("armored_car"), {0, 6});
  ASSERT_TRUE(car);
  scene.Seconds(1.5);
  VeduvezBody* driver = scene.world->SpawnDriver(VeduvezObjectCatalog::IndexOf("vonnel_person"), car);
  ASSERT_TRUE(driver);
  scene.Seconds(0.5);
  // The driver must already be seated, as his death is checked below as a result of this defeat.
  ASSERT_TRUE(car->VehicleHealth()->DefeatInBattle());
  scene.Seconds(0.3);
  EXPECT_TRUE(driver->Vitals()->IsDead());
  EXPECT_TRUE(car->Owner().GetComponent<VeduvezVehicleWreck>());
  scene.Shoot("damage_cook_off.png");
  // With the 0.3 s above and the frame taken by Shoot, 1.82 simulated seconds have passed since
  // the defeat when the breakup is checked.
  scene.Seconds(1.5);
  const VeduvezVehicleWreck* wreck = car->Owner().GetComponent<VeduvezVehicleWreck>();
  ASSERT_TRUE(wreck);
  EXPECT_TRUE(wreck->Separated());
  EXPECT_TRUE(car->VehicleHealth()->HullFragmented());
  scene.Shoot("damage_cook_off_breakup.png");
}

}  // namespace
