// Headless pictures of a helicopter: hovering at full spool (the rotor must read
// as a rotor) and its wreck after the reveal (no rotor over the fragments)
// (build/debug/test-output/vehicles/helicopter_*.png).
#include <gtest/gtest.h>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleHelicopter.h"
#include "vehicles/VehicleScene.h"
#include "vehicles/damage/VeduvezVehicleWreck.h"
#include "world/VeduvezObjectWorld.h"

namespace {

using engine::Vec2;

bool Drawn(const engine::SceneObject* o) {
  const engine::SpriteRenderer* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
  return r && r->Enabled() && o->ActiveInHierarchy() && r->GetColor().a > 0.004f;
}

TEST(HelicopterLookScenes, HoveringAtFullSpoolAndItsWreckAfterTheReveal) {
  // No damage model: the stand-in below writes the helicopter off.
  vehicles_test::VehicleScene s;
  VeduvezBody* heli = s.world->Spawn(VeduvezObjectCatalog::IndexOf("helicopter"), {0, 3});
  ASSERT_TRUE(heli && heli->Vehicle());
  VeduvezVehicle* vehicle = heli->Vehicle();
  s.Seconds(0.5);
  ASSERT_TRUE(s.world->SpawnDriver(VeduvezObjectCatalog::IndexOf("vonnel_person"), heli));
  ASSERT_TRUE(vehicle->SetLift(1));
  s.Seconds(2.2);
  vehicle->SetLift(0);
  s.Seconds(1.5);
  VeduvezVehicleHelicopter* flight = vehicle->Helicopter();
  ASSERT_TRUE(flight && flight->Airborne());
  ASSERT_FLOAT_EQ(flight->RotorSpeed(), 1);
  EXPECT_TRUE(Drawn(flight->MainRotor()->Blades()));
  EXPECT_TRUE(Drawn(flight->MainRotor()->Disc()));
  const Vec2 at = VeduvezPart::RigidBodyOf(*heli)->Position();
  s.Shoot("helicopter_hover_full_spool.png", at + Vec2(0, 2.5f), 8);  // the whole ship, rotor disc and all

  // Written off where it hovers: after the reveal nothing of the rotor turns up again.
  vehicle->Damage.TotalLoss = [] { return true; };
  VeduvezVehicleWreckRegistry::Of(s.world)->PreparationSeconds = 1e9;
  VeduvezVehicleWreck::Begin(heli, s.world);
  engine::Ref<VeduvezVehicleWreck> wreck(heli->Owner().GetComponent<VeduvezVehicleWreck>());
  ASSERT_TRUE(wreck.Get());
  for (int i = 0; i < 600 && wreck.Get() && !wreck->Separated(); ++i) s.Seconds(1.0 / 60);
  ASSERT_TRUE(wreck.Get() && wreck->Separated());
  s.Seconds(0.5);
  for (auto* rotor : {flight->MainRotor(), flight->TailRotor()})
    for (engine::SceneObject* o : {rotor->Blades(), rotor->Disc(), rotor->Hub()}) EXPECT_FALSE(Drawn(o)) << rotor->Label();
  s.Shoot("helicopter_wreck_revealed.png", at + Vec2(0, -1), 8);
}

}  // namespace
