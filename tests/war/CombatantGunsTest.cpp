// Gun combat rules: the engagement ranges, the hold and resume hysteresis,
// the minimum range, and when Shoot pulls the trigger.
#include "CombatantFixture.h"

#include <utility>
#include <vector>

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

TEST_F(CombatantFixture, EitherClosedLineOfFireBlocksTheShot) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(6, e);
  const engine::Ref<VeduvezGun> gun = HeldGun(f);
  ASSERT_TRUE(gun);
  // A small post a third of the way along the owner's line, the muzzle's, both or neither; the lines are
  // apart there by more than the post, so each post closes only its own line.
  struct Case {
    const char* what;
    bool owner, muzzle, blocked;
  } cases[] = {
      {"both open", false, false, false},
      {"the owner's line closed", true, false, true},
      {"the muzzle's line closed", false, true, true},
      {"both closed", true, true, true},
  };
  for (const Case& c : cases) {
    const Vec2 position = VeduvezPart::RigidBodyOf(*f)->Position(), muzzle = gun->Muzzle();
    const Vec2 point = VeduvezPart::RigidBodyOf(*e)->Position();
    ASSERT_GT((position - muzzle).Length(), 0.15f);
    std::vector<engine::SceneObject*> posts;
    for (const auto& [closes, from] : {std::pair{c.owner, position}, std::pair{c.muzzle, muzzle}}) {
      if (!closes) continue;
      engine::SceneObject* post = engine::SceneObject::Create("Post");
      post->SetPosition(from + (point - from) / 3);
      post->AddComponent<engine::BoxCollider>()->SetSize({0.04f, 0.04f});
      posts.push_back(post);
    }
    // The rule as written: both lines are looked at.
    const bool old = !(nav.Visible(position, point, e.Get()) && nav.Visible(muzzle, point, e.Get()));
    EXPECT_EQ(old, c.blocked) << c.what;
    Probe::Ground(Ai(f), gun.Get(), point, 12, 1);
    EXPECT_EQ(Probe::ShotBlocked(Ai(f)), c.blocked) << c.what;
    for (engine::SceneObject* post : posts) engine::Destroy(post);
    Frames(1);
  }
}

}  // namespace
}  // namespace combatant_test
