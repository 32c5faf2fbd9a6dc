// Vehicle weapons: every armed kind carries its weapons; rate, heat, the rocket
// reload, recoil, aim limits, obstruction and release.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ArmedFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace vehicles_test {
namespace {

using engine::Vec2;

// Expected figures for one armed kind, compared field by field with the spawned weapon. The
// minimum and maximum are barrel elevations in degrees; a null `second` means the vehicle must
// have no secondary weapon at all.
struct ArmedRow {
  const char* id;
  const char* barrel;
  VeduvezRoundKind kind;
  float rate, range, minimum, maximum;
  const char* second;  // the gunship's dorsal cannon, else null
};

TEST_F(ArmedFixture, EveryArmedKindSpawnsWithItsWeaponsAndTheOthersWithNone) {
  const std::vector<ArmedRow> rows = {
      {"armored_car", "Vehicle weapon", VeduvezRoundKind::Bullet, 10, 160, -45, 45, nullptr},
      {"heavy_tank", "Vehicle weapon", VeduvezRoundKind::CannonShell, 0.5f, 160, -45, 45, nullptr},
      {"combat_helicopter_vehicle", "Vehicle weapon", VeduvezRoundKind::Rocket, 4, 90, -65, 25, nullptr},
      {"hover_ship_vehicle", "Vehicle weapon", VeduvezRoundKind::Rocket, 4, 90, -65, 25, nullptr},
      {"jet_fighter_vehicle", "Vehicle weapon", VeduvezRoundKind::Rocket, 4, 90, -65, 25, nullptr},
      {"gunship_vehicle", "Gunship twin autocannon", VeduvezRoundKind::Bullet, 8, 100, -65, 30, "Gunship dorsal cannon"},
  };
  for (const ArmedRow& row : rows) {
    // The rows share one spawn point, so the vehicle of the previous row has to go before the next
    // one appears there.
    world->Clear();
    VeduvezBody* v = Spawn(row.id, {0, 8});
    ASSERT_TRUE(v && v->Vehicle()) << row.id;
    VeduvezVehicleWeapon* w = Weapon(v);
    ASSERT_TRUE(w) << row.id;
    EXPECT_TRUE(Combat(v)) << row.id;
    EXPECT_EQ(w->Barrel()->Name(), row.barrel) << row.id;
    // The barrel hangs under the primary piece, so its local position is measured from the
    // chassis. The recoil test relies on this when it compares that position with the pivot.
    EXPECT_EQ(w->Barrel()->Parent(), v->Primary()->OwnerPtr()) << row.id;
    EXPECT_EQ(w->Profile().Kind, row.kind) << row.id;
    EXPECT_FLOAT_EQ(w->Profile().RoundsPerSecond, row.rate) << row.id;
    EXPECT_FLOAT_EQ(w->Profile().Range, row.range) << row.id;
    EXPECT_FLOAT_EQ(w->Profile().GravityScale, 0) << row.id;
    EXPECT_FLOAT_EQ(w->MinimumElevation(), row.minimum) << row.id;
    EXPECT_FLOAT_EQ(w->MaximumElevation(), row.maximum) << row.id;
    // The barrel is a chassis piece of its own with a collider on the chassis body.
    auto* part = w->Barrel()->GetComponent<VeduvezPart>();
    ASSERT_TRUE(part) << row.id;
    EXPECT_EQ(part->VehiclePartIndex, 0);
    EXPECT_EQ(part->RigidBody.Get(), Chassis(v));
    EXPECT_EQ(w->Collider()->AttachedRigidBody(), Chassis(v));
    EXPECT_EQ(w->BarrelRenderer()->SortingOrder(), 9);
    // The barrel's collider sits on the chassis body, yet the centre of mass must still be the one
    // from the profile; a shift would change how the vehicle balances.
    EXPECT_EQ(Chassis(v)->CenterOfMass(), v->Vehicle()->Profile().CenterOfMass()) << row.id;
    if (row.second) {
      ASSERT_TRUE(v->Vehicle()->SecondaryWeapon());
      EXPECT_EQ(v->Vehicle()->SecondaryWeapon()->Barrel()->Name(), row.second);
      EXPECT_EQ(v->Vehicle()->SecondaryWeapon()->Profile().Kind, VeduvezRoundKind::CannonShell);
      EXPECT_FLOAT_EQ(v->Vehicle()->SecondaryWeapon()->MinimumElevation(), -40);
    } else {
      EXPECT_FALSE(v->Vehicle()->SecondaryWeapon()) << row.id;
    }
  }
  for (const char* id : {"jeep", "supercar", "white_supercar", "helicopter", "bread_bus", "truck"}) {
    VeduvezBody* v = Spawn(id, {0, 8});
    ASSERT_TRUE(v && v->Vehicle()) << id;
    // Both lookups must come back null: an unarmed kind gets neither a weapon nor the combat
    // component that the armed rows require.
    EXPECT_FALSE(Weapon(v) || Combat(v)) << id;
    world->Remove(v);
  }
}

TEST_F(ArmedFixture, EveryArmedWeaponFiresARoundAndRecoils) {
  for (const char* id : {"armored_car", "heavy_tank", "combat_helicopter_vehicle", "hover_ship_vehicle",
                         "jet_fighter_vehicle", "gunship_vehicle"}) {
    SCOPED_TRACE(id);
    world->Clear();
    VeduvezBody* v = Spawn(id, {0, 8});
    ASSERT_TRUE(v);
    Seconds(1.2);
    // The secondary slot is null except on the gunship, hence the skip inside the loop.
    for (VeduvezVehicleWeapon* w : {v->Vehicle()->Weapon(), v->Vehicle()->SecondaryWeapon()}) {
      if (!w) continue;
      // Both baselines are taken anew for each weapon, because the gunship's first gun has already
      // added a round and kicked the chassis when the dorsal cannon gets its turn.
      const int rounds = Pool()->ActiveRounds();
      const Vec2 velocity = Chassis(v)->Velocity();
      ASSERT_TRUE(w->CanFire());
      ASSERT_TRUE(w->TryFire());
      EXPECT_EQ(Pool()->ActiveRounds(), rounds + 1);
      EXPECT_FLOAT_EQ(w->Recoil(), w->MountNumbers().VisualRecoil);
      // The wait is the inverse of the rate: 10 rounds a second gives 0.1 s, half a round a second
      // gives 2 s. No step has run since the shot, so the full wait is still left.
      EXPECT_NEAR(w->SecondsToNextShot(), 1 / w->Profile().RoundsPerSecond, 1e-3f);
      // The kick pushes the chassis back along the barrel.
      EXPECT_LT(Vec2::Dot(Chassis(v)->Velocity() - velocity, w->Direction()), 0);
      EXPECT_FALSE(w->TryFire());
    }
  }
}

TEST_F(ArmedFixture, RocketPodsFireSixAQuarterSecondApartAlternatingPodsThenReload) {
  VeduvezBody* v = Spawn("combat_helicopter_vehicle", {0, 6});
  Steps(40);
  VeduvezVehicleWeapon* w = Weapon(v);
  EXPECT_EQ(w->RocketStatus(), "火箭 6/6");
  std::vector<double> shots;
  std::vector<int> pods;
  int before = w->RocketsLeft();
  pods.push_back(w->NextPod());
  w->SetManualTrigger(true, false);
  // Pulling the trigger may launch a rocket before any step runs, and this line records that shot.
  // The pod noted above is not popped, so the list of six matches only if the first rocket leaves
  // at once.
  if (w->RocketsLeft() != before) shots.push_back(engine::Time::time());
  // The step limit ends the loop when a weapon stops firing, so the test fails on the shot count
  // instead of hanging.
  for (int i = 0; i < 200 && shots.size() < 6; ++i) {
    before = w->RocketsLeft();
    // The pod is read before the step because a shot moves on to the next one. A step that spends
    // no rocket takes its entry back out, which leaves one entry per shot.
    pods.push_back(w->NextPod());
    Steps(1);
    if (w->RocketsLeft() != before) shots.push_back(engine::Time::time());
    else pods.pop_back();
  }
  ASSERT_EQ(shots.size(), 6u);
  // A quarter second is twelve and a half steps of 0.02 s, so a real gap comes out as 0.24 or 0.26
  // s; the tolerance allows for one step.
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.25, 0.021) << i;
  EXPECT_EQ(pods, (std::vector<int>{0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(w->RocketsLeft(), 0);
  EXPECT_EQ(w->RocketStatus(), "火箭装填中");
  Seconds(2.8);
  EXPECT_EQ(w->RocketStatus(), "火箭装填中");
  EXPECT_EQ(w->RocketsLeft(), 0);  // held trigger, still no shot
  // The trigger is let go before the reload ends, since a held one would fire as soon as the pods
  // are full and the status would no longer read 6/6. The reload thus ends between 2.8 and about
  // 3.1 s after the last shot.
  w->SetManualTrigger(false, false);
  Seconds(0.3);
  EXPECT_EQ(w->RocketStatus(), "火箭 6/6");
}

TEST_F(ArmedFixture, TwinAutocannonHeatsToALockAndUnlocksAtThirtyFive) {
  VeduvezBody* v = Spawn("gunship_vehicle", {0, 6});
  Steps(40);
  VeduvezVehicleWeapon* gun = Weapon(v);
  ASSERT_TRUE(gun->TwinAutocannon());
  EXPECT_EQ(gun->GunshipStatus(), "机炮 0%");
  gun->SetManualTrigger(true, false);
  EXPECT_FLOAT_EQ(gun->Heat(), 6);
  float last = gun->Heat();
  int rises = 0;
  for (int i = 0; i < 600 && !gun->Overheated(); ++i) {
    Steps(1);
    if (gun->Heat() > last) ++rises;
    last = gun->Heat();
  }
  ASSERT_TRUE(gun->Overheated());
  EXPECT_FLOAT_EQ(gun->Heat(), 100);
  // Without cooling, 100 / 6 means the 17th shot reaches the lock, which is 16 rises after the
  // first shot. More than 20 rises shows that heat drains between shots too.
  EXPECT_GT(rises, 20);
  EXPECT_EQ(gun->GunshipStatus(), "机炮冷却");
  // Locked: nothing fires until the heat has fallen to 35.
  while (gun->Overheated()) {
    const float h = gun->Heat();
    EXPECT_FALSE(gun->TryFire());
    Steps(1);
    // The fall is checked only while the lock holds: the step that opens it also fires, so the
    // heat goes up there, for example from 34.8 to 40.8.
    if (gun->Overheated()) {
      EXPECT_LT(gun->Heat(), h);
    }
  }
  // The frame that unlocked it fired again at once (the trigger is held): 35 or less, plus one shot.
  EXPECT_LE(gun->Heat() - VeduvezVehicleWeapon::HeatPerShot, 35);
  // The lower bound shows that the lock opened on the first step at or below 35 and not some time
  // later.
  EXPECT_GT(gun->Heat() - VeduvezVehicleWeapon::HeatPerShot, 34);
  gun->SetManualTrigger(false, true);
  Seconds(0.5);
  EXPECT_EQ(gun->GunshipStatus(), "机炮 " + std::to_string(static_cast<int>(std::nearbyint(gun->Heat()))) + "%");
  EXPECT_LT(gun->Heat(), 35);
}

TEST_F(ArmedFixture, DorsalCannonFiresEveryFourSecondsAndCountsDown) {
  VeduvezBody* v = Spawn("gunship_vehicle", {0, 6});
  Steps(40);
  VeduvezVehicleWeapon* cannon = v->Vehicle()->SecondaryWeapon();
  ASSERT_TRUE(cannon && cannon->HeavyGun());
  EXPECT_EQ(cannon->GunshipStatus(), "重炮就绪");
  EXPECT_TRUE(cannon->TryFire());
  EXPECT_EQ(cannon->GunshipStatus(), "重炮 4.0s");
  EXPECT_FALSE(cannon->TryFire());
  Seconds(1.5);
  EXPECT_EQ(cannon->GunshipStatus(), "重炮 2.5s");
  EXPECT_FALSE(cannon->TryFire());
  // Together with the 1.5 s above this makes 4.02 s, just past the four second wait.
  Seconds(2.52);
  EXPECT_EQ(cannon->GunshipStatus(), "重炮就绪");
  EXPECT_TRUE(cannon->TryFire());
}

TEST_F(ArmedFixture, ACannonShotKicksTheTankBackAndPullsTheBarrelIn) {
  VeduvezBody* v = Spawn("heavy_tank", {0, 6});
  Steps(60);
  VeduvezVehicleWeapon* w = Weapon(v);
  const float vx = Chassis(v)->Velocity().x;
  const int rounds = Pool()->ActiveRounds();
  ASSERT_TRUE(w->TryFire());
  EXPECT_EQ(Pool()->ActiveRounds(), rounds + 1);
  // The barrel points towards positive x, so the kick shows as a drop in the x velocity.
  EXPECT_LT(Chassis(v)->Velocity().x, vx - 0.02f);  // 7 units of impulse against the barrel
  EXPECT_FLOAT_EQ(w->Recoil(), 0.22f);
  EXPECT_FALSE(w->TryFire());  // half a round a second
  // The shot sets the recoil value at once, but the barrel is looked at after a step, when that
  // value has been applied to its position.
  Steps(1);
  const Vec2 rest = v->Vehicle()->Profile().LocalPoint(VeduvezVehicleWeapon::PivotPixel(v->Vehicle()->Profile(), false));
  EXPECT_LT(w->Barrel()->LocalPosition().x, rest.x - 0.1f);
  Seconds(0.2);
  // The whole 0.22 of recoil is gone within 0.22 s of the shot, long before the next round is due
  // at 2 s.
  EXPECT_FLOAT_EQ(w->Recoil(), 0);
  EXPECT_NEAR(w->Barrel()->LocalPosition().x, rest.x, 1e-4f);
}

TEST_F(ArmedFixture, AimClampsToTheLimitsAndTheAircraftCorrectionIsFloored) {
  VeduvezBody* tank = Spawn("heavy_tank", {-20, 6});
  VeduvezBody* heli = Spawn("combat_helicopter_vehicle", {20, 6});
  Steps(40);
  VeduvezVehicleWeapon* t = Weapon(tank);
  const Vec2 breech = t->Breech();
  struct Case {
    Vec2 offset;
    float expected;
  };
  // Steep offsets are cut to the limits: (10, 30) asks for about 71.6 degrees and gets 45. Within
  // them the angle is the plain arctangent, so (10, 5) gives 26.565.
  for (const Case& c : std::vector<Case>{{{10, -30}, -45}, {{10, 30}, 45}, {{10, 0}, 0}, {{10, 10}, 45}, {{10, 5}, 26.565f}}) {
    t->AimAt(breech + c.offset);
    EXPECT_NEAR(t->DesiredElevation(), c.expected, 0.6f) << c.offset.x << "," << c.offset.y;
  }
  // The pods' barrel turns so that the line through the firing pod meets the point.
  VeduvezVehicleWeapon* h = Weapon(heli);
  h->AimAt(h->Breech());  // on the pivot: the distance floor keeps the sine at the clamp
  EXPECT_TRUE(std::isfinite(h->DesiredElevation()));
  EXPECT_GE(h->DesiredElevation(), -65);
  EXPECT_LE(h->DesiredElevation(), 25);
  h->AimAt(h->Breech() + Vec2(20, 0));
  const float pod0 = h->ActiveMuzzleOffset().y;
  EXPECT_LT(pod0, 0);
  // The firing pod lies below the barrel's axis, so the barrel has to tip up by the arcsine of
  // offset over distance. An offset of -0.5 at 20 units, for example, would need about 1.43
  // degrees.
  EXPECT_NEAR(h->DesiredElevation(), -std::asin(pod0 / 20) * engine::kRad2Deg, 0.05f);
  // Non-finite aim points are ignored.
  h->SetManualAimPoint({NAN, 3});
  EXPECT_FALSE(h->HasManualAim());
}

TEST_F(ArmedFixture, ABarrelInsideAWallDoesNotFireNorSpendItsRate) {
  VeduvezBody* v = Spawn("heavy_tank", {0, 6});
  Steps(60);
  VeduvezVehicleWeapon* w = Weapon(v);
  // The wall is centred halfway along the barrel, so the weapon has to check the stretch from
  // breech to muzzle and not just the muzzle point.
  const Vec2 mid = (w->Breech() + w->Muzzle()) * 0.5f;
  auto* wall = engine::SceneObject::Create("Wall");
  wall->SetPosition(mid);
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.0f});
  Steps(1);
  const int rounds = Pool()->ActiveRounds();
  EXPECT_FALSE(w->TryFire());
  // A blocked shot must not start the wait. If it did, the shot after the wall is gone would be
  // refused for 2 s and the last check would fail.
  EXPECT_FLOAT_EQ(w->SecondsToNextShot(), 0);
  EXPECT_EQ(Pool()->ActiveRounds(), rounds);
  engine::Destroy(wall);
  Steps(1);
  EXPECT_TRUE(w->TryFire());
}

TEST_F(ArmedFixture, ReleasingTheTriggerKeepsAnAIAngleButDropsAManualAim) {
  VeduvezBody* v = Spawn("heavy_tank", {0, 6});
  Steps(60);
  VeduvezVehicleWeapon* w = Weapon(v);
  // Idle weapon: an angle set by AimAt stays when an unused trigger is let go.
  w->AimAt(w->Breech() + Vec2(10, 5));
  const float aimed = w->DesiredElevation();
  // This makes sure the aim took effect, about 26.6 degrees; with an angle of zero the next
  // comparison would prove nothing.
  ASSERT_GT(aimed, 20);
  w->SetManualTrigger(false, false);
  EXPECT_FLOAT_EQ(w->DesiredElevation(), aimed);
  // After manual use the barrel goes back to rest.
  w->SetManualAimPoint(w->Breech() + Vec2(10, 5));
  EXPECT_TRUE(w->HasManualAim());
  // The same call as before now resets the angle, because a manual aim point was set in between.
  w->SetManualTrigger(false, false);
  EXPECT_FALSE(w->HasManualAim());
  EXPECT_FLOAT_EQ(w->DesiredElevation(), 0);
  // The manual aim follows the point while the barrel slews at 45 degrees a second.
  w->SetManualAimPoint(w->Breech() + Vec2(10, 10));
  Seconds(0.5);
  // Half a second at 45 degrees a second gives 22.5. No step has run since the first aim, so the
  // barrel starts from rest; the tolerance covers more than one step of 0.9 degrees.
  EXPECT_NEAR(w->Elevation(), 22.5f, 1.5f);
  Seconds(1);
  EXPECT_NEAR(w->Elevation(), 45, 0.01f);
}

TEST_F(ArmedFixture, AWeaponThatCannotFireStaysSilentAndAWreckIsDarkened) {
  VeduvezBody* v = Spawn("armored_car", {0, 6});
  Steps(60);
  VeduvezVehicleWeapon* w = Weapon(v);
  v->SetIsBeingDragged(true);
  EXPECT_FALSE(w->CanFire());
  w->SetManualTrigger(true, false);
  // A pull made while the weapon cannot fire is not remembered, so no shot follows when the
  // dragging ends.
  EXPECT_FALSE(w->ManualTrigger());
  v->SetIsBeingDragged(false);
  engine::Time::SetTimeScale(0);
  EXPECT_FALSE(w->CanFire());
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(w->CanFire());
  bool lost = true;
  // The hook reads `lost` by reference, so changing the variable later changes the answer without
  // setting the hook again.
  v->Vehicle()->Damage.TotalLoss = [&lost] { return lost; };
  EXPECT_FALSE(w->TryFire());
  Steps(1);
  const engine::Color tint = w->BarrelRenderer()->GetColor();
  EXPECT_NEAR(tint.r, 75 / 255.0f, 1e-4f);
  EXPECT_NEAR(tint.g, 72 / 255.0f, 1e-4f);
  EXPECT_NEAR(tint.b, 65 / 255.0f, 1e-4f);
  lost = false;
  // An aircraft with a dead engine cannot fire.
  VeduvezBody* jet = Spawn("jet_fighter_vehicle", {20, 6});
  Steps(20);
  EXPECT_TRUE(Weapon(jet)->CanFire());
  jet->Vehicle()->KillEngine();
  EXPECT_FALSE(Weapon(jet)->CanFire());
}

TEST_F(ArmedFixture, ReleaseRunsOnceAndRemovalReleases) {
  VeduvezBody* v = Spawn("hover_ship_vehicle", {0, 6});
  Steps(10);
  VeduvezVehicleWeapon* w = Weapon(v);
  int wearReleased = 0;
  w->ReleaseWear = [&wearReleased] { ++wearReleased; };
  // The reference turns null once the barrel object is destroyed, which lets the test see that
  // after the release without touching a dead pointer.
  engine::Ref<engine::SceneObject> barrel(w->Barrel());
  w->ReleaseResources();
  w->ReleaseResources();
  EXPECT_EQ(wearReleased, 1);
  EXPECT_TRUE(w->Released());
  EXPECT_FALSE(w->CanFire());
  EXPECT_FALSE(w->TryFire());
  Steps(1);
  EXPECT_FALSE(barrel.Get());
  VeduvezBody* car = Spawn("armored_car", {10, 6});
  Steps(1);
  engine::Ref<VeduvezVehicleWeapon> gun(Weapon(car));
  world->Remove(car);
  // Removal may already have destroyed the weapon, in which case the reference is null; if it
  // still exists, it must at least be released.
  EXPECT_TRUE(!gun.Get() || gun->Released());
}

}  // namespace
}  // namespace vehicles_test
