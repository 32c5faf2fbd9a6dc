// Gun combat rules: the engagement ranges, the hold and resume hysteresis,
// the minimum range, and when Shoot pulls the trigger.
#include "CombatantFixture.h"
#include "person/VeduvezVonnelPerson.h"

namespace combatant_test {
namespace {

TEST_F(CombatantFixture, GunRangesAreCappedByKind) {
  engine::Ref<VeduvezBody> f = Person(0);
  Frames(20);
  struct Case {
    const char* id;
    float range, speed, lifetime, expected;
  } cases[] = {
      {"automatic_rifle", 30, 100, 2, 12},  // capped at the rifle range
      {"automatic_rifle", 10, 100, 2, 8.5f},
      {"automatic_rifle", 72, 4, 2, 6.8f},  // a slow round's flight limits it
      {"pistol", 6, 100, 2, 5.1f},
      {"pistol", 30, 100, 2, 8},
      {"shotgun", 30, 100, 2, 6},
  };
  for (const Case& c : cases) {
    engine::Ref<VeduvezBody> item = Give(f, c.id);
    ASSERT_TRUE(item) << c.id;
    const engine::Ref<VeduvezGun> gun = item->Gun();
    gun->Profile.Range = c.range;
    gun->Profile.MuzzleSpeed = c.speed;
    gun->Profile.MaxLifetime = c.lifetime;
    EXPECT_NEAR(VeduvezWarCombatant::GunRange(*gun), c.expected, 1e-4f) << c.id << " " << c.range;
    world->Remove(item.Get());
    Frames(1);
  }
}

TEST_F(CombatantFixture, AGunnerHoldsInsideTheStopRangeAndWalksOnBeyondTheResumeRange) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(30, e);
  const engine::Ref<VeduvezGun> gun = HeldGun(f);
  ASSERT_TRUE(gun);
  // Range 12, minimum 1: stop at 7.8, resume beyond 9.
  struct Step {
    float distance;
    bool holding;
  } steps[] = {{7.9f, false}, {7.75f, true}, {8.5f, true}, {8.95f, true}, {9.1f, false}, {8.5f, false}, {3, true}};
  for (const Step& s : steps) {
    const Vec2 at = VeduvezPart::RigidBodyOf(*f)->Position() + Vec2(s.distance, 0);
    Probe::Ground(Ai(f), gun.Get(), at, 12, 1);
    EXPECT_EQ(Probe::Holding(Ai(f)), s.holding) << s.distance;
  }
  // Closer than the minimum: the position is given up once, not again while moving away.
  const Vec2 close = VeduvezPart::RigidBodyOf(*f)->Position() + Vec2(0.5f, 0);
  Probe::Ground(Ai(f), gun.Get(), close, 12, 1);
  EXPECT_EQ(Probe::AttackFailures(Ai(f)), 1);
  EXPECT_TRUE(Probe::Repositioning(Ai(f)));
  Probe::Ground(Ai(f), gun.Get(), close, 12, 1);
  EXPECT_EQ(Probe::AttackFailures(Ai(f)), 1);
}

TEST_F(CombatantFixture, TheTriggerIsPulledOnlyOnAClearAlignedLine) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(30, e);
  const engine::Ref<VeduvezGun> gun = HeldGun(f);
  ASSERT_TRUE(gun);
  struct Case {
    const char* what;
    Vec2 point;
    bool fires;
  };
  const Vec2 d = gun->Direction(), m = gun->Muzzle(), b = gun->Breech();
  const Case cases[] = {
      {"along the bore", m + d * 5, true},
      {"at the breech", b + d * 0.05f, false},
      {"behind the gun", b - d * 3, false},
      {"hardly ahead of the muzzle", m + d * 0.05f, false},
      {"not a number", {NAN, 1}, false},
  };
  for (const Case& c : cases) {
    gun->SetBattleTrigger(false, 0);
    gun->SetAimDirection(d);
    Probe::Shoot(Ai(f), gun.Get(), c.point);
    EXPECT_EQ(gun->TriggerHeld, c.fires) << c.what;
  }
}

}  // namespace
}  // namespace combatant_test
