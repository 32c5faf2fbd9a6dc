// Headless: an armoured car and a heavy tank on the sandbox backdrop during a
// battle, blown up by C4 charges around them until the damage model writes
// them off: the car cooks off and burns, the tank is wrecked, and both break
// up. Pictures of the burning hulks, the breakup and the fragments on the
// ground (build/debug/test-output/vehicles/wreck_*.png).
#include <gtest/gtest.h>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/physics/RigidBody.h"
#include "props/VeduvezExplosive.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VehicleScene.h"
#include "vehicles/damage/VeduvezVehicleDamage.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "vehicles/damage/VeduvezVehicleWreck.h"
#include "vehicles/damage/VeduvezVehicleWreckFire.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

namespace {

using engine::Vec2;

// The armed vehicle scene, wider, with the damage model, the wreck and a running battle.
struct WreckScene : vehicles_test::VehicleScene {
  WreckScene() : VehicleScene(960, 540) {
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::VehicleDamage);
    // The war referee's stand-in: a battle is running, so the armed car cooks off.
    VeduvezVehicleDamageHooks::Of(*world)->BattleActive = [] { return true; };
  }
  void Shoot(const std::string& name) { VehicleScene::Shoot(name, {-10, 10}, 21); }
};

TEST(WreckScenes, ACarAndATankBlownUpBurnAndBreakIntoFragments) {
  WreckScene s;
  VeduvezBody* car = s.world->Spawn(VeduvezObjectCatalog::IndexOf("armored_car"), {-34, 3});
  VeduvezBody* tank = s.world->Spawn(VeduvezObjectCatalog::IndexOf("heavy_tank"), {14, 4});
  ASSERT_TRUE(car && tank && car->Vehicle() && tank->Vehicle());
  s.Seconds(1);
  // A real-time share would let the machine's load decide in which frames the wrecks reveal: here each frame
  // prepares until every wreck waits for the next one (the one-upload-per-frame gate), the same on any machine.
  VeduvezVehicleWreckRegistry::Of(s.world)->PreparationSeconds = 1e9;
  // Charges around each, set off by taps, round after round until both are written off.
  int rounds = 0;
  for (; rounds < 8 && !(car->VehicleHealth()->TotalLoss() && tank->VehicleHealth()->TotalLoss()); ++rounds) {
    for (VeduvezBody* v : {car, tank}) {
      if (v->VehicleHealth()->TotalLoss()) continue;
      const Vec2 c = v->Primary()->OwnerPtr()->Position().xy();
      for (float dx : {-4.0f, 0.0f, 4.0f}) {
        VeduvezBody* c4 = s.world->Spawn(VeduvezObjectCatalog::IndexOf("c4"), c + Vec2(dx, 2.5f));
        ASSERT_TRUE(c4 && c4->Explosive());
        c4->Explosive()->Activate();
      }
    }
    s.Seconds(0.6);
  }
  ASSERT_TRUE(car->VehicleHealth()->TotalLoss() && tank->VehicleHealth()->TotalLoss()) << rounds << " rounds";
  EXPECT_TRUE(car->VehicleHealth()->CookedOff());
  VeduvezVehicleWreck* carWreck = car->Owner().GetComponent<VeduvezVehicleWreck>();
  VeduvezVehicleWreck* tankWreck = tank->Owner().GetComponent<VeduvezVehicleWreck>();
  ASSERT_TRUE(carWreck && tankWreck);
  s.Seconds(0.45);
  s.Shoot("wreck_burning.png");
  // The preparation runs under its budget over the next frames; the two reveal in different frames.
  int frames = 0;
  while (!(carWreck->Separated() && tankWreck->Separated()) && frames < 60 * 20) {
    s.engine->RunFrame(1.0 / 60.0);
    ++frames;
  }
  ASSERT_TRUE(carWreck->Separated() && tankWreck->Separated()) << frames << " frames";
  // SeparatedAt is each wreck's own age, so compare how long ago each revealed.
  EXPECT_NE(carWreck->Age() - carWreck->SeparatedAt(), tankWreck->Age() - tankWreck->SeparatedAt());
  s.Seconds(0.25);
  s.Shoot("wreck_breakup.png");
  s.Seconds(2.5);
  s.Shoot("wreck_fragments_burning.png");
  // The physical fragments lie on the ground, inside the world box.
  int resting = 0;
  for (VeduvezVehicleWreck* w : {carWreck, tankWreck})
    for (const auto& f : w->Fragments())
      if (engine::RigidBody* b = f.Body.Get()) {
        EXPECT_GT(b->Position().y, -0.5f);
        EXPECT_LT(std::abs(b->Position().x), 64.0f);
        resting += b->Velocity().Length() < 1.5f;
      }
  EXPECT_GT(resting, 10);
}

}  // namespace
