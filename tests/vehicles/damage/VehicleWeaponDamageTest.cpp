// The damage model and the vehicle weapons: barrel wear made on the first hit,
// flushed by the weapon and released with it; the barrel colliders; stopping;
// and a battle's forced defeat spending the vehicle through its damage model.
#include <gtest/gtest.h>

#include <vector>

#include "DamageFixture.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "vehicles/damage/VeduvezVehicleWear.h"
#include "support/FakeVehicleTargets.h"
#include "support/FakeWar.h"

namespace damage_test {
namespace {

using engine::Vec2;
using WeaponDamage = DamageFixture;

std::vector<VeduvezVehicleWear*> Wears(VeduvezVehicleDamageHooks& hooks, VeduvezBody& vehicle) {
  std::vector<VeduvezVehicleWear*> out;
  hooks.WeaponWear(vehicle, [&out](VeduvezVehicleWear& w) { out.push_back(&w); });
  return out;
}

TEST_F(WeaponDamage, EachBarrelGetsOneWearLayerThatTheWeaponFlushesAndReleases) {
  VeduvezBody* gunship = Parked("gunship_vehicle", {0, 6});
  ASSERT_TRUE(gunship);
  Steps(1);
  VeduvezVehicle* v = gunship->Vehicle();
  ASSERT_TRUE(v->Weapon() && v->SecondaryWeapon());
  std::vector<VeduvezVehicleWear*> wears = Wears(*hooks, *gunship);
  ASSERT_EQ(wears.size(), 2u);
  EXPECT_EQ(wears[0]->Renderer(), v->Weapon()->BarrelRenderer());
  EXPECT_EQ(wears[1]->Renderer(), v->SecondaryWeapon()->BarrelRenderer());
  EXPECT_EQ(wears[0]->Zones(), VeduvezVehicleWearZones::WeaponShell);
  EXPECT_EQ(&wears[0]->Base(), v->Weapon()->BarrelPixels().get());  // shared, not copied
  EXPECT_EQ(Wears(*hooks, *gunship), wears);                         // made once
  // A dent is uploaded by the weapon's own frame.
  const Vec2 onBarrel = (v->Weapon()->Breech() + v->Weapon()->Muzzle()) * 0.5f;
  wears[0]->ApplyImpact(onBarrel, 20);
  ASSERT_TRUE(wears[0]->Dirty());
  Steps(1);
  EXPECT_FALSE(wears[0]->Dirty());
  EXPECT_GE(wears[0]->Uploads(), 1);
  // Colliders while the weapons live; nothing once released.
  EXPECT_EQ(hooks->BarrelCollider(*gunship, 0), v->Weapon()->Collider());
  EXPECT_EQ(hooks->BarrelCollider(*gunship, 1), v->SecondaryWeapon()->Collider());
  v->SecondaryWeapon()->ReleaseResources();
  EXPECT_EQ(hooks->BarrelCollider(*gunship, 1), nullptr);
  EXPECT_EQ(Wears(*hooks, *gunship).size(), 1u);
  // The armored car has one barrel and no second collider.
  VeduvezBody* car = Parked("armored_car", {-30, 6});
  Steps(1);
  EXPECT_EQ(Wears(*hooks, *car).size(), 1u);
  EXPECT_EQ(hooks->BarrelCollider(*car, 1), nullptr);
}

TEST_F(WeaponDamage, StoppingAVehicleStopsItsWeapons) {
  VeduvezBody* tank = Spawn("heavy_tank", {0, 6});
  Steps(30);
  VeduvezVehicleWeapon* w = tank->Vehicle()->Weapon();
  w->SetBattleTrigger(true);
  w->SetManualAimPoint(w->Breech() + Vec2(10, 10));
  ASSERT_TRUE(w->HasManualAim());
  hooks->StopWeapons(*tank);
  EXPECT_FALSE(w->BattleTrigger());
  EXPECT_FALSE(w->HasManualAim());
  EXPECT_FLOAT_EQ(w->DesiredElevation(), 0);
}

TEST_F(WeaponDamage, AVehicleThatTimesOutInABattleIsSpentByItsDamageModel) {
  constexpr uint32_t war = 5;
  VeduvezVehicleBattle* b = VeduvezVehicleBattle::Of(world);
  ASSERT_TRUE(b);
  test_war::Answers rules;
  rules.Fighting = [](const VeduvezBattleFaction& f) { return f.War == war && f.Round == 1; };
  test_war::AnswerVehicleTargets(rules, *b);
  test_war::Install(*world, rules);
  battle = true;
  VeduvezBody* enemy = Spawn("vonnel_person", {30, 1.2f});
  enemy->BattleOrigin = {war, 1, 1};
  VeduvezBody* car = Spawn("armored_car", {-30, 6});
  Steps(20);
  const float full = car->VehicleHealth()->BattleCondition();
  EXPECT_GT(full, 1);
  b->Begin(war, 1, [](VeduvezBody&) { return 0; });
  const double begun = engine::Time::time();
  VeduvezVehicleCombat* ai = car->Vehicle()->Combat();
  EXPECT_TRUE(ai->Enlisted());
  for (int i = 0; i < 300 && !car->Vehicle()->Damage.Lost(); ++i) Steps(1);  // 5 s without a shot
  EXPECT_TRUE(car->Vehicle()->Damage.Lost());
  EXPECT_FALSE(ai->Enlisted());
  EXPECT_NEAR(engine::Time::time() - begun, 5.0, 0.05);
  test_war::Peace(*world);
}

}  // namespace
}  // namespace damage_test
