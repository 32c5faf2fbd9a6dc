// Headless armed scenes: a tank fires its cannon at a jeep (muzzle flash, shell
// in flight, the blast on the car), and a crewed tank and armored car fight
// each other under their combat AI in a battle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "weapons/VeduvezProjectile.h"
#include "weapons/VeduvezProjectilePool.h"
#include "VehicleScene.h"
#include "support/FakeVehicleTargets.h"
#include "support/FakeWar.h"

namespace vehicles_test {
namespace {

int Row(const char* id) { return VeduvezObjectCatalog::IndexOf(id); }

TEST(VehicleFireScenes, ATankFiresItsCannonAtAJeep) {
  VehicleScene s;
  VeduvezBody* tank = s.world->Spawn(Row("heavy_tank"), {-22, 8});
  VeduvezBody* jeep = s.world->Spawn(Row("jeep"), {16, 6});
  ASSERT_TRUE(tank && jeep);
  s.Seconds(1);
  ASSERT_TRUE(s.world->SpawnDriver(Row("vonnel_person"), tank));
  ASSERT_TRUE(s.world->SpawnDriver(Row("vonnel_person"), jeep));
  s.Seconds(1.5);
  for (int i = 0; i < 300 && tank->Vehicle()->HatchBusy(); ++i) s.Seconds(1.0 / 60);  // the driver climbs in
  VeduvezVehicleWeapon* cannon = tank->Vehicle()->Weapon();
  ASSERT_TRUE(cannon->CanFire());
  engine::RigidBody* car = VeduvezPart::RigidBodyOf(*jeep);
  const Vec2 carBefore = car->Position();
  const VeduvezBounds box = VeduvezPart::BoundsOf(*jeep);
  const Vec2 aim(box.Center.x, box.Center.y);
  // The panel's way: drag the aim onto the car, let the barrel come round, then fire.
  cannon->SetManualAimPoint(aim);
  s.Seconds(1);
  EXPECT_TRUE(cannon->Aligned(aim));
  const int rounds = s.world->ProjectilePool()->ActiveRounds();
  cannon->SetManualTrigger(true, true);
  cannon->SetManualTrigger(false, true);
  EXPECT_EQ(s.world->ProjectilePool()->ActiveRounds(), rounds + 1);
  const Vec2 centre(-8, 13);
  s.Shoot("tank_fires_1_muzzle.png", centre, 18);
  s.Seconds(0.12);
  s.Shoot("tank_fires_2_shell.png", centre, 18);
  // The shell goes off on the jeep and throws it.
  for (int i = 0; i < 60 && s.world->ProjectilePool()->ActiveRounds() > rounds; ++i) s.Seconds(1.0 / 60);
  EXPECT_EQ(s.world->ProjectilePool()->ActiveRounds(), rounds);
  const Vec2 impact(box.Center.x - box.Extents.x, box.Center.y);
  s.Shoot("tank_fires_3_blast.png", impact, 7);
  s.Seconds(0.5);
  EXPECT_GT((car->Position() - carBefore).Length() + std::fabs(car->Rotation()), 0.05f);
  s.Shoot("tank_fires_4_after.png", impact, 7);
}

TEST(VehicleFireScenes, ACrewedTankAndArmoredCarFightUnderTheirCombatAI) {
  VehicleScene s;
  VeduvezBody* tank = s.world->Spawn(Row("heavy_tank"), {-30, 8});
  VeduvezBody* car = s.world->Spawn(Row("armored_car"), {30, 8});
  ASSERT_TRUE(tank && car);
  s.Seconds(1);
  ASSERT_TRUE(car->Vehicle()->Flip());  // facing the tank
  VeduvezBody* blue = s.world->SpawnDriver(Row("vonnel_person"), tank);
  VeduvezBody* red = s.world->SpawnDriver(Row("vonnel_person"), car);
  ASSERT_TRUE(blue && red);
  s.Seconds(1.5);
  constexpr uint32_t war = 3;
  blue->BattleOrigin = {war, 1, 0};
  red->BattleOrigin = {war, 1, 1};
  VeduvezVehicleBattle* battle = VeduvezVehicleBattle::Of(s.world);
  test_war::Answers rules;
  rules.Fighting = [](const VeduvezBattleFaction& f) { return f.War == war && f.Round == 1; };
  rules.Friendly = [battle](const VeduvezBattleFaction& f, const VeduvezBody* body) {
    const VeduvezBattleFaction other = battle->FactionOf(body);
    return other.HasSide() && other == f;
  };
  test_war::AnswerVehicleTargets(rules, *battle);
  test_war::Install(*s.world, rules);
  battle->Begin(war, 1, [](VeduvezBody& v) { return VeduvezPart::RigidBodyOf(v)->Position().x < 0 ? 0 : 1; });
  VeduvezVehicleCombat* tankAi = tank->Vehicle()->Combat();
  VeduvezVehicleCombat* carAi = car->Vehicle()->Combat();
  const double start = tankAi->LastShotAt();
  s.Seconds(0.4);
  EXPECT_EQ(tankAi->Status(), "自动接敌与射击");
  EXPECT_EQ(tankAi->Target(), car);
  EXPECT_EQ(carAi->Target(), tank);
  const Vec2 centre(-5, 14);
  s.Shoot("vehicle_battle_1.png", centre, 24);
  for (int i = 0; i < 240 && tankAi->LastShotAt() <= start; ++i) s.Seconds(1.0 / 60);
  EXPECT_GT(tankAi->LastShotAt(), start);
  EXPECT_GT(carAi->LastShotAt(), start);
  s.Shoot("vehicle_battle_2.png", centre, 24);
  s.Seconds(0.5);
  s.Shoot("vehicle_battle_3.png", centre, 24);
  battle->Finish();
  test_war::Peace(*s.world);
}

// Aimed high, the first round leaves along the raised barrel, not level. The dark dashed strip that stays
// level under a raised car gun is the roof weapon fittings of the hull, not a round.
TEST(VehicleFireScenes, TheFirstRoundLeavesARaisedBarrelAlongIt) {
  VehicleScene s;
  VeduvezProjectilePool* pool = s.world->ProjectilePool();
  for (const char* id : {"armored_car", "heavy_tank"}) {
    const bool car = std::string(id) == "armored_car";
    VeduvezBody* v = s.world->Spawn(Row(id), {car ? -24.0f : 10.0f, 6});
    ASSERT_TRUE(v);
    s.Seconds(1);
    ASSERT_TRUE(s.world->SpawnDriver(Row("vonnel_person"), v));
    s.Seconds(1.5);
    for (int i = 0; i < 300 && v->Vehicle()->HatchBusy(); ++i) s.Seconds(1.0 / 60);
    VeduvezVehicleWeapon* gun = v->Vehicle()->Weapon();
    ASSERT_TRUE(gun && gun->CanFire()) << id;
    gun->SetManualAimPoint(gun->Muzzle() + Vec2(10, 10));
    s.Seconds(1.5);
    const float barrel = std::atan2(gun->Direction().y, gun->Direction().x) * 57.29578f;
    EXPECT_GT(barrel, 20.0f) << id;
    std::vector<bool> before;
    for (int i = 0; i < pool->SlotCount(); ++i) before.push_back(pool->Slot(i)->Alive());
    gun->SetManualTrigger(true, true);
    gun->SetManualTrigger(false, true);
    int fired = 0;
    for (int i = 0; i < pool->SlotCount(); ++i)
      if (pool->Slot(i)->Alive() && !before[static_cast<size_t>(i)]) {
        ++fired;
        EXPECT_NEAR(pool->Slot(i)->Angle(), barrel, 2.5f) << id;  // within the gun's spread
        EXPECT_NEAR(Vec2::Distance(pool->Slot(i)->Owner().Position().xy(), gun->Muzzle()), 0, 0.05f) << id;
      }
    EXPECT_EQ(fired, 1) << id;
    if (car) {
      s.Seconds(0.1);
      s.Shoot("car_fires_raised.png", gun->Muzzle() + Vec2(4, 3), 9);
    }
  }
}

}  // namespace
}  // namespace vehicles_test
