// Pooled rounds: slot reuse, flight, detonation at the end of the flight,
// penetration through people, ricochet odds and the muzzle pressed into a body.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "WeaponsFixture.h"
#include "body/VeduvezInjurySpec.h"
#include "engine/core/Random.h"
#include "weapons/VeduvezProjectile.h"
#include "weapons/VeduvezProjectilePool.h"
#include "weapons/VeduvezRangedWeaponProfile.h"
#include "person/VeduvezPersonHooks.h"
#include "engine/core/SceneObject.h"

namespace weapons_test {
namespace {

using engine::Vec2;

// Tests read wounds from injuries_, which Record fills through a subscription. A person has to be
// recorded before the round is launched, since wounds dealt earlier are not picked up.
struct Projectiles : WeaponsFixture {
  VeduvezProjectilePool* Pool() const { return world->ProjectilePool(); }
  /// Every injury a person's vitals accept, in order.
  std::vector<VeduvezInjurySpec> Record(VeduvezBody* person) {
    // The callback keeps a pointer to the map's value, not the person. Nodes of a std::map stay
    // put when others are inserted, so recording a second person leaves the first pointer valid.
    auto* out = &injuries_[person];
    person->Vitals()->PartInjured.Subscribe(
        [out](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) { out->push_back(spec); });
    return {};
  }
  std::map<VeduvezBody*, std::vector<VeduvezInjurySpec>> injuries_;
};

// No physics step runs in this test, so a slot changes hands only through the calls made here.
TEST_F(Projectiles, SlotsAreReusedRoundRobinAt96) {
  VeduvezProjectilePool* pool = Pool();
  ASSERT_EQ(pool->SlotCount(), VeduvezProjectilePool::Capacity);
  VeduvezProjectileProfile bullet;
  bullet.MuzzleSpeed = 0.001f;  // stays where it is while the test counts
  std::vector<VeduvezProjectile*> first;
  for (int i = 0; i < VeduvezProjectilePool::BulletCapacity; ++i)
    first.push_back(pool->Spawn(&bullet, service, {0, 20}, 0, nullptr, {}, false));
  EXPECT_EQ(pool->ActiveRounds(), 72);
  EXPECT_EQ(first.front(), pool->Slot(0));
  EXPECT_EQ(first.back(), pool->Slot(71));
  // Full: the 73rd takes over the slot at the cursor, the 74th the next one.
  EXPECT_EQ(pool->Spawn(&bullet, service, {0, 20}, 0, nullptr, {}, false), pool->Slot(0));
  EXPECT_EQ(pool->Spawn(&bullet, service, {0, 20}, 0, nullptr, {}, false), pool->Slot(1));
  EXPECT_EQ(pool->ActiveRounds(), 72);
  // Blast rounds have their own 24 slots.
  VeduvezProjectileProfile rocket = VeduvezRangedWeaponProfile::For("rocket_launcher")->Round;
  // Round was copied out of the weapon's profile, so slowing it here leaves the rocket launcher's
  // own entry unchanged.
  rocket.MuzzleSpeed = 0.001f;
  // Light rounds own slots 0 to 71 and blast rounds 72 to 95, so a rocket finds a free slot while
  // the light ones are full, and takes none from them.
  EXPECT_EQ(pool->Spawn(&rocket, service, {0, 20}, 0, nullptr, {}, false), pool->Slot(72));
  EXPECT_EQ(pool->ActiveRounds(), 73);
  // A freed light slot is found from the cursor on.
  pool->Slot(40)->Despawn();
  // The two takeovers left the cursor at slot 2. Slots 2 to 39 are still flying, so the search
  // passes them and stops at 40 instead of taking over a live round.
  EXPECT_EQ(pool->Spawn(&bullet, service, {0, 20}, 0, nullptr, {}, false), pool->Slot(40));
  // Releasing ends the live rounds, and later spawns return null. This has to come last, because
  // the pool launches nothing afterwards.
  pool->ReleaseResources();
  EXPECT_EQ(pool->Spawn(&bullet, service, {0, 20}, 0, nullptr, {}, false), nullptr);
  EXPECT_EQ(pool->ActiveRounds(), 0);
}

TEST_F(Projectiles, RocketExplodesAtTheEndOfItsRangeAndShellsVanish) {
  int blasts = 0;
  Vec2 where;
  // The blast hook is replaced by a counter that keeps the last centre. It captures locals by
  // reference, so the steps that can call it must run inside this test.
  service->Neighbours.ApplyRoundBlast = [&](VeduvezBody*, Vec2 c, float, float, float, const VeduvezBattleFaction&,
                                            bool) {
    ++blasts;
    where = c;
  };
  VeduvezProjectileProfile rocket = VeduvezRangedWeaponProfile::For("rocket_launcher")->Round;
  rocket.Range = 3;
  Pool()->Spawn(&rocket, service, {0, 20}, 0, nullptr, {}, false);
  // The shell differs from the rocket in its kind alone and has the same range of 3. It flies 5
  // units lower, so a blast of its own would raise the count to 2 and move the recorded centre to
  // y = 15.
  VeduvezProjectileProfile shell = rocket;
  shell.Kind = VeduvezRoundKind::CannonShell;
  Pool()->Spawn(&shell, service, {0, 15}, 0, nullptr, {}, false);
  Steps(20);
  EXPECT_EQ(blasts, 1);
  // Launched at x = 0 along angle 0 with a range of 3, the rocket has to burst at x = 3, not
  // wherever a physics step happens to end.
  EXPECT_NEAR(where.x, 3, 0.01f);
  EXPECT_NEAR(where.y, 20, 0.01f);
  EXPECT_EQ(Pool()->ActiveRounds(), 0);
}

TEST_F(Projectiles, GrenadeHeadingFollowsItsFall) {
  VeduvezProjectileProfile grenade = VeduvezRangedWeaponProfile::For("grenade_launcher")->Round;
  VeduvezProjectile* round = Pool()->Spawn(&grenade, service, {0, 20}, 0, nullptr, {}, false);
  Steps(10);
  // The pointer refers to a pool slot that outlives the flight, so the angle says something about
  // flight only while the round is alive.
  ASSERT_TRUE(round->Alive());
  // After 0.2 s at 18 units/s under gravity the heading points below the horizon by atan(g t / v).
  EXPECT_LT(round->Angle(), -5);
  EXPECT_GT(round->Angle(), -10);
}

TEST_F(Projectiles, RicochetOddsByGrazingAngle) {
  struct Case {
    float degrees, chance;
  };
  const float rad = 3.14159265f / 180;
  // The angle is taken from the surface, not from its normal. From 12 degrees the chance is 0.8 *
  // (1 - angle / 32): 0.5 at 12, 0.3 at 20, nearly 0 at 31.9. The rows at 10 and 11.5 pin the
  // lower cut-off, those at 40 and 90 the zero beyond 32.
  for (const Case& c : {Case{20, 0.3f}, Case{10, 0}, Case{11.5f, 0}, Case{12, 0.8f * (1 - 12.0f / 32)}, Case{31.9f, 0.8f * (1 - 31.9f / 32)},
                        Case{40, 0}, Case{90, 0}}) {
    const Vec2 d(std::cos(-c.degrees * rad), std::sin(-c.degrees * rad));  // falling onto a floor
    EXPECT_NEAR(VeduvezProjectile::RicochetProbability(d, {0, 1}), c.chance, 1e-4f) << c.degrees;
  }
}

TEST_F(Projectiles, RifleRoundWoundsTwoPeopleInLine) {
  VeduvezBody* a = Spawn("vonnel_person", {0, 1.6f});
  VeduvezBody* b = Spawn("vonnel_person", {1.2f, 1.6f});
  ASSERT_TRUE(a && b);
  Freeze(a);
  Freeze(b);
  Record(a);
  Record(b);
  Steps(1);
  VeduvezProjectileProfile round = VeduvezRangedWeaponProfile::For("sniper_rifle")->Round;
  const Vec2 chest = PartOf(a, 1)->OwnerPtr()->Position().xy();
  // The round starts 4 units left of the first chest and flies level, so it meets person a before
  // b, who stands 1.2 units further on.
  Pool()->Spawn(&round, service, chest - Vec2(4, 0), 0, nullptr, {}, false);
  Steps(5);
  ASSERT_FALSE(injuries_[a].empty());
  ASSERT_FALSE(injuries_[b].empty());
  const VeduvezInjurySpec& first = injuries_[a].front();
  EXPECT_EQ(first.Kind, VeduvezInjuryKind::Puncture);
  EXPECT_TRUE(first.Projectile);
  EXPECT_FLOAT_EQ(first.Strength, 1);  // the first piece met gets the full budget
  EXPECT_FLOAT_EQ(first.SurfaceDose, 145);
  // The second person is met with what the first left: a weaker wound.
  EXPECT_LT(injuries_[b].front().Strength, 1);
  EXPECT_GT(injuries_[b].front().Strength, 0);
}

TEST_F(Projectiles, FleshChordSpendsBudget) {
  // Flesh costs 0.8 per unit: a rifle round (2.3) through a chest chord of 0.5 keeps 1.9.
  VeduvezBody* a = Spawn("vonnel_person", {0, 1.6f});
  ASSERT_TRUE(a);
  Freeze(a);
  Steps(1);
  VeduvezPart* chest = PartOf(a, 1);
  const Vec2 c = chest->OwnerPtr()->Position().xy();
  // The chord is measured along the very line the round will fly, before it is fired.
  const float chord = VeduvezProjectile::PartChord(chest, c - Vec2(2, 0), {1, 0});
  VeduvezProjectileProfile rifle = VeduvezProjectileProfile::CreateRifleProfile();
  VeduvezProjectile* round = Pool()->Spawn(&rifle, service, c - Vec2(2, 0), 0, nullptr, {}, false);
  Steps(3);
  EXPECT_TRUE(round->Visited().count(chest->InstanceId()));
  const float expected = 2.3f - 0.8f * chord;
  // With a chord of 0 the expected budget would be the full 2.3, and a round that spent nothing
  // would pass the next check.
  EXPECT_GT(chord, 0.1f);
  // An upper bound, not an equality: the round may cross other parts of the person as well, and
  // each would take its own share.
  EXPECT_LE(round->Budget(), expected + 1e-4f);
}

TEST_F(Projectiles, GroundStopsARound) {
  VeduvezProjectileProfile bullet;
  VeduvezProjectile* round = Pool()->Spawn(&bullet, service, {0, 2}, -60, nullptr, {}, false);
  Steps(10);
  EXPECT_FALSE(round->Alive());
  // The slot's object keeps the place where the round ended, so its height can still be read after
  // the round is gone.
  EXPECT_NEAR(round->OwnerPtr()->Position().y, 0, 0.05f);
}

TEST_F(Projectiles, MuzzlePressedIntoAPersonWoundsAtOnce) {
  VeduvezBody* p = Spawn("vonnel_person", {0, 1.6f});
  ASSERT_TRUE(p);
  Freeze(p);
  Record(p);
  VeduvezBody* g = Spawn("automatic_rifle", {0, 10});
  ASSERT_TRUE(g && g->Gun());
  Freeze(g);
  Steps(1);
  // Put the barrel through the chest: breech behind, muzzle inside.
  VeduvezGun* gun = g->Gun();
  const Vec2 chest = PartOf(p, 1)->OwnerPtr()->Position().xy();
  // Shifting the gun by this offset puts the middle of its barrel, halfway from breech to muzzle,
  // on the chest's centre.
  const Vec2 offset = chest - (gun->Breech() + gun->Muzzle()) * 0.5f;
  VeduvezPart::RigidBodyOf(*g)->SetPosition(VeduvezPart::RigidBodyOf(*g)->Position() + offset);
  // The rigid body and the scene object are moved by the same offset, so both hold the new place
  // before the next step.
  g->OwnerPtr()->SetPosition(g->OwnerPtr()->Position().xy() + offset);
  Steps(1);
  const VeduvezHit shot = service->Trace(*gun, gun->Direction());
  EXPECT_TRUE(shot.Obstructed);
  // A time one second ahead puts the next shot time in the past, so the shot leaves inside this
  // call. No step follows, so the wound checked below must come from the trigger pull itself.
  gun->SetTrigger(true, engine::Time::time() + 1);
  ASSERT_FALSE(injuries_[p].empty());
  EXPECT_FLOAT_EQ(injuries_[p].front().Strength, 1);
  EXPECT_EQ(world->ProjectilePool()->ActiveRounds(), 0);  // resolved at once, nothing flies
}

}  // namespace
}  // namespace weapons_test

namespace weapons_test {
namespace {

TEST_F(Projectiles, SuitSalvoThroughThePersonLayerFansAndBends) {
  VeduvezBody* wearer = Spawn("vonnel_person", {0, 1.6f});
  ASSERT_TRUE(wearer);
  const VeduvezPersonHooks& hooks = world->PersonHooks();
  ASSERT_TRUE(hooks.SpawnMissileSalvo && hooks.SuitMissileProfile);
  EXPECT_FLOAT_EQ(hooks.SuitMissileProfile().Range, 85);  // the rocket launcher's rounds
  ASSERT_TRUE(hooks.SpawnMissileSalvo({0, 12}, 180, {20, 12}, *wearer, {}, false));
  EXPECT_EQ(Pool()->MissileCount(), 6);
  for (int j = 0; j < 6; ++j) {
    VeduvezProjectile* m = nullptr;
    for (VeduvezProjectile* p : Pool()->OwnerPtr()->GetComponentsInChildren<VeduvezProjectile>())
      if (p->OwnerPtr()->Name() == "Armor missile " + std::to_string(j)) m = p;
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->Curved());
    // Six missiles 30 degrees apart run from 105 to 255, centred on the launch angle of 180. They
    // start out facing away from the target at x = 20, so their paths have to bend back.
    EXPECT_NEAR(m->Angle(), 105 + 30 * j, 1e-3f);
    // Point 128 of each curve lies on the target, so the fan closes there whatever angle a missile
    // left at.
    EXPECT_NEAR((m->CurvePoint(128) - Vec2(20, 12)).Length(), 0, 1e-3f);
  }
  // A second salvo while three still fly makes three new missile objects.
  for (VeduvezProjectile* p : Pool()->OwnerPtr()->GetComponentsInChildren<VeduvezProjectile>())
    if (p->OwnerPtr()->Name() == "Armor missile 0" || p->OwnerPtr()->Name() == "Armor missile 1" ||
        p->OwnerPtr()->Name() == "Armor missile 2")
      p->Despawn();
  ASSERT_TRUE(hooks.SpawnMissileSalvo({0, 12}, 180, {20, 12}, *wearer, {}, false));
  // Three of the six objects are free, so the second salvo reuses those and adds three: 6 + 3 = 9.
  // Without reuse there would be 12.
  EXPECT_EQ(Pool()->MissileCount(), 9);
}

TEST_F(Projectiles, HeldGunAnswersTheHands) {
  VeduvezBody* gun = Spawn("pistol", {0, 8});
  ASSERT_TRUE(gun && gun->Gun());
  const VeduvezPersonHooks& hooks = world->PersonHooks();
  float rotation = 0;
  // Until an aim direction is set the hook returns false. Afterwards it writes the angle in
  // degrees through its second argument, so straight up (0, 1) reads 90.
  EXPECT_FALSE(hooks.GunAim(*gun, rotation));
  gun->Gun()->SetAimDirection({0, 1});
  ASSERT_TRUE(hooks.GunAim(*gun, rotation));
  EXPECT_NEAR(rotation, 90, 1e-3f);
  hooks.GunFlip(*gun);
  EXPECT_FALSE(hooks.GunFacingRight(*gun));
  EXPECT_TRUE(hooks.GunIsPistol(*gun));
  EXPECT_TRUE(hooks.GunBattleUsable(*gun));
  // Half of this damage is far beyond the gun's durability, so it breaks and stops being usable.
  // No battle is set up here, which matters because a gun takes no wear while one is active.
  gun->Gun()->ApplyProjectileHit(1e6f, {0, 8});
  EXPECT_FALSE(hooks.GunBattleUsable(*gun));
}

}  // namespace
}  // namespace weapons_test
