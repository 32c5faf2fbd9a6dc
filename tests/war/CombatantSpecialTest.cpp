// The special attack as a fighter's weapon, and a dropped weapon picked back up.
#include <algorithm>
#include <cmath>

#include "CombatantFixture.h"
#include "engine/core/Time.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"

namespace combatant_test {
namespace {

// An attack that starts on any target in range and stays busy until told.
struct ReadyAttack : test_war::Attack {
  const char* TypeName() const override { return "ReadyAttack"; }
  // The fighter starts 14 from its enemy, so with a reach of 6 it has to close about 8 before this
  // attack can be used.
  float Range = 6;
  int Started = 0;
  float BattleRange() const override { return Range; }
  bool CanBattleTarget(const VeduvezBody*) const override { return true; }
  // Refuses until a test sets Startable. An accepted start sets Busy and nothing here clears it,
  // so the test also decides when the attack ends.
  bool TryAttack(VeduvezBody&) override {
    if (!Startable) return false;
    Busy = true;
    Phase = "突进中";
    ++Started;
    return true;
  }
};

TEST_F(CombatantFixture, AFighterWithoutAWeaponFightsWithItsSpecialAttack) {
  engine::Ref<VeduvezBody> f = Person(0);
  engine::Ref<VeduvezBody> e = Person(14);
  Frames(25);
  const engine::Ref<ReadyAttack> attack = f->Owner().AddComponent<ReadyAttack>();
  f->SetSpecialAttack(engine::Ref<VeduvezCharacterAttack>(attack));
  attack->Cooldown = 1;
  Begin();
  Ai(f).Join(0);
  Ai(e).Join(1);
  EXPECT_TRUE(Ai(f).UsesSpecialAttack());
  Frames(5);
  EXPECT_EQ(Ai(f).StateReason(), "接近特殊攻击位置") << "14 away with a range of 6";
  // Into range: it waits out the cooldown with the attack's own text, then starts.
  for (int i = 0; i < 600 && Ai(f).State() != State::Waiting; ++i) Frames(1);
  ASSERT_EQ(Ai(f).State(), State::Waiting);
  EXPECT_EQ(Ai(f).StateReason(), attack->AvailabilityMessage());
  attack->Cooldown = 0;
  attack->Startable = true;
  Frames(4);
  // Startable stays true over these four frames and TryAttack counts every accepted call, so
  // exactly 1 also shows that a running attack is not started again.
  EXPECT_EQ(attack->Started, 1);
  EXPECT_TRUE(Ai(f).BattleSpecialActive());
  EXPECT_FALSE(Ai(f).ManuallyControlled()) << "the AI's own attack";
  EXPECT_EQ(Ai(f).StateReason(), "特殊攻击 · 突进中");
  // Its end gives a short grace against contact damage and a fresh decision.
  attack->Busy = attack->Startable = false;
  attack->Cooldown = 2;
  Frames(2);
  EXPECT_FALSE(Ai(f).BattleSpecialActive());
  // CollisionGraceUntil is a point in game time, not a duration, hence the comparison with the
  // current time.
  EXPECT_GT(Ai(f).CollisionGraceUntil(), static_cast<float>(engine::Time::time()) + 0.2f);
}

TEST_F(CombatantFixture, ADroppedGunIsFetchedWhenNearAndGivenUpWhenFar) {
  struct Case {
    float away;
    bool fetched;
  } cases[] = {{4, true}, {6.5f, false}};
  for (const Case& c : cases) {
    engine::Ref<VeduvezBody> e;
    engine::Ref<VeduvezBody> f = Duel(14, e);
    const engine::Ref<VeduvezGun> held = HeldGun(f);
    ASSERT_TRUE(held);
    // The body is taken from the held gun before the release, while the fighter's grip still leads
    // to it.
    const engine::Ref<VeduvezBody> gun(held->Owner.Get());
    f->Holding()->ReleaseAll();
    const float feet = VeduvezBattleNavigation::FootPoint(*f).x;
    const engine::Ref<engine::RigidBody> rb = VeduvezPart::RigidBodyOf(*gun);
    // Scene object and rigid body are both moved, so the two agree on where the gun lies.
    rb->Owner().SetPosition(Vec2(feet - c.away, 0.3f));
    rb->SetPosition(Vec2(feet - c.away, 0.3f));
    bool retrieving = false, pickedUp = false;
    float nearest = c.away;
    for (int i = 0; i < 400; ++i) {
      Frames(1);
      // Both flags latch, since retrieving may last only part of the 400 frames. Comparing with
      // held means another gun would not count.
      pickedUp = pickedUp || HeldGun(f) == held;
      retrieving = retrieving || Ai(f).State() == State::Retrieving;
      nearest = std::min(nearest, std::abs(VeduvezBattleNavigation::FootPoint(*f).x - VeduvezPart::RigidBodyOf(*gun)->Position().x));
    }
    EXPECT_EQ(retrieving, c.fetched) << c.away;
    EXPECT_EQ(Ai(f).Routed(), !c.fetched) << "a weapon out of reach routs the fighter at once; " << c.away;
    EXPECT_EQ(pickedUp, c.fetched) << "a gun on the floor is taken up from beside it; " << c.away;
    if (c.fetched) {
      // For the near case the gap must have shrunk from 4 to under 3 at some frame.
      EXPECT_LT(nearest, c.away - 1) << "walked toward it";
    }
    // Each case builds a new duel in the same world, so this one's bodies and round must be gone
    // first.
    for (const engine::Ref<VeduvezBody>& b : {f, e, gun}) world->Remove(b.Get());
    End();
    Frames(1);
  }
}

}  // namespace
}  // namespace combatant_test
