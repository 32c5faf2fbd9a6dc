// Fire control of a gun: cadence, barrel spin-up, heat and overheating, wear.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "weapons/VeduvezProjectile.h"
#include "weapons/VeduvezProjectilePool.h"
#include "support/ContentPacks.h"
#include "support/FakeWar.h"

namespace weapons_test {
namespace {

struct GunFireControl : WeaponsFixture {
  VeduvezGun* Gun(const char* id, engine::Vec2 at = {0, 10}) {
    testsupport::InstallContentPacks({"gatling_pack"});
    VeduvezBody* b = Spawn(id, at);
    EXPECT_TRUE(b && b->Gun()) << id;
    if (!b || !b->Gun()) return nullptr;
    Freeze(b);
    return b->Gun();
  }
};

TEST_F(GunFireControl, CadenceKeepsItsPhaseAcrossCalls) {
  VeduvezGun* gun = Gun("machine_gun");
  ASSERT_TRUE(gun);
  gun->SetTrigger(true, 0.0);  // fires at once: the next shot time lies in the past
  EXPECT_EQ(gun->ShotsFired, 1);
  struct Case {
    double now;
    bool fires;
    double next;
  };
  // 12.5 rounds per second: one shot every 0.08 s, on the schedule, not on the call.
  for (const Case& c : {Case{0.05, false, 0.08}, Case{0.081, true, 0.16}, Case{0.159, false, 0.16},
                        Case{0.17, true, 0.24}, Case{1.0, true, 1.08}}) {
    EXPECT_EQ(gun->TickFire(c.now), c.fires) << c.now;
    EXPECT_NEAR(gun->NextShotTime(), c.next, 1e-9) << c.now;
  }
  EXPECT_EQ(gun->ShotsFired, 4);
  gun->SetTrigger(false, 1.2);
  EXPECT_FALSE(gun->TickFire(2.0));
}

TEST_F(GunFireControl, GatlingSpinsUpBeforeItFires) {
  VeduvezGun* gun = Gun("gatling_gun");
  ASSERT_TRUE(gun);
  struct Case {
    float barrel;
    bool fires;
    double interval;
  };
  double now = 10;
  for (const Case& c : {Case{0.29f, false, 0}, Case{0.3f, true, 1 / (24 * (0.35 + 0.65 * 0.3))},
                        Case{1.0f, true, 1 / 24.0}}) {
    gun->BarrelSpeed = c.barrel;
    gun->SetTrigger(true, now);
    EXPECT_EQ(gun->ShotsFired > 0, c.fires) << c.barrel;
    if (c.fires) {
      EXPECT_NEAR(gun->NextShotTime() - now, c.interval, 1e-6) << c.barrel;
    }
    gun->ShotsFired = 0;
    now += 5;
  }
  // Held, the barrel reaches 0.3 after 0.18 s of spin-up: 9 or 10 steps of 0.02 s.
  gun = Gun("gatling_gun", {5, 10});
  gun->SetTrigger(true, engine::Time::time());
  int steps = 0;
  while (gun->ShotsFired == 0 && steps < 40) {
    Steps(1);
    ++steps;
  }
  EXPECT_GE(steps, 9);
  EXPECT_LE(steps, 11);
}

TEST_F(GunFireControl, GatlingOverheatsUnderContinuousFireAndUnlocksBelow300) {
  VeduvezGun* gun = Gun("gatling_gun");
  ASSERT_TRUE(gun);
  gun->SetTrigger(true, engine::Time::time());
  double lockedAt = -1;
  for (int i = 0; i < 600 && lockedAt < 0; ++i) {
    Steps(1);
    if (gun->Overheated) lockedAt = engine::Time::time();
  }
  // 168 heat per second from shots, 48 lost to cooling: a net 120 per second, locked at 900.
  ASSERT_GT(lockedAt, 0);
  EXPECT_GE(gun->Heat, 900);
  EXPECT_NEAR(lockedAt, 0.6 + 900 / 120.0, 1.2);
  const int shots = gun->ShotsFired;
  while (gun->Overheated) Steps(1);
  EXPECT_LT(gun->Heat, 300);
  EXPECT_GT(gun->Heat, 250);
  EXPECT_EQ(gun->ShotsFired, shots);  // nothing fired while locked...
  EXPECT_TRUE(gun->TriggerHeld);      // ...and the trigger is still held, so it resumes by itself
  for (int i = 0; i < 60; ++i) Steps(1);
  EXPECT_GT(gun->ShotsFired, shots);
}

TEST_F(GunFireControl, CoolingAndHitsTable) {
  VeduvezGun* gun = Gun("sniper_rifle");
  ASSERT_TRUE(gun);
  gun->Heat = gun->Profile.OverheatAt;
  gun->Overheated = true;
  struct Cool {
    float amount, heat;
    bool locked;
  };
  const float start = gun->Heat;
  for (const Cool& c : {Cool{-5, start, true}, Cool{std::numeric_limits<float>::infinity(), start, true},
                        Cool{start - gun->Profile.UnlockAt, gun->Profile.UnlockAt, true},
                        Cool{1, gun->Profile.UnlockAt - 1, false}}) {
    gun->Cool(c.amount);
    EXPECT_FLOAT_EQ(gun->Heat, c.heat);
    EXPECT_EQ(gun->Overheated, c.locked);
  }
  // Hits take half their damage off the durability (180); at 0 the gun breaks for good.
  gun->ApplyProjectileHit(100, {0, 10});
  EXPECT_FLOAT_EQ(gun->Durability, 130);
  gun->ApplyProjectileHit(-3, {0, 10});
  EXPECT_FLOAT_EQ(gun->Durability, 130);
  bool battle = true;
  test_war::Install(*world, {.Active = [&] { return battle; }});
  gun->ApplyProjectileHit(1000, {0, 10});
  EXPECT_FLOAT_EQ(gun->Durability, 130);
  battle = false;
  gun->SetTrigger(true, 100);
  gun->ApplyProjectileHit(1000, {0, 10});
  EXPECT_TRUE(gun->Broken);
  EXPECT_FALSE(gun->TriggerHeld);
  gun->SetTrigger(true, 200);
  EXPECT_FALSE(gun->TriggerHeld);
  EXPECT_FALSE(gun->TickFire(300));
}

TEST_F(GunFireControl, ShotsFlyFromThePoolAndPelletsAreCapped) {
  VeduvezGun* gun = Gun("shotgun");
  ASSERT_TRUE(gun);
  VeduvezProjectilePool* pool = world->ProjectilePool();
  ASSERT_TRUE(pool);
  gun->SetTrigger(true, 0);
  EXPECT_EQ(pool->ActiveRounds(), 8);
  gun->Profile.ProjectilesPerShot = 200;
  EXPECT_TRUE(gun->TickFire(100));
  EXPECT_EQ(pool->ActiveRounds(), VeduvezProjectilePool::BulletCapacity);  // 96 launched, the light slots hold 72
}

TEST_F(GunFireControl, BattleRecoilIsAFifth) {
  VeduvezGun* a = Gun("revolver", {-10, 10});
  VeduvezGun* b = Gun("revolver", {10, 10});
  ASSERT_TRUE(a && b);
  for (VeduvezGun* g : {a, b}) VeduvezPart::RigidBodyOf(*g->Owner.Get())->SetType(engine::BodyType::Dynamic);
  for (VeduvezGun* g : {a, b}) VeduvezPart::RigidBodyOf(*g->Owner.Get())->SetGravityScale(0);
  // A shot resolved at once kicks the gun back; under battle control by a fifth.
  b->BattleControlled = true;
  for (VeduvezGun* g : {a, b}) service->Resolve(*g, g->Direction(), VeduvezHit::Empty(g->Muzzle()));
  const float va = VeduvezPart::RigidBodyOf(*a->Owner.Get())->Velocity().Length();
  const float vb = VeduvezPart::RigidBodyOf(*b->Owner.Get())->Velocity().Length();
  ASSERT_GT(va, 0);
  EXPECT_NEAR(vb / va, 0.2f, 0.01f);
}

}  // namespace
}  // namespace weapons_test
