// A fighter in the powered suit fights with its missiles: the trigger is held
// while the fighter approaches or attacks an enemy within the missiles' reach,
// and not while it is staggered or smoke hides the enemy.
#include "CombatantFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezExplosiveEffects.h"

namespace combatant_test {
namespace {

struct CombatantSuit : CombatantFixture {
  engine::Ref<VeduvezBody> fighter;
  engine::Ref<VeduvezBody> enemy;
  engine::Ref<VeduvezThunderArmor> suit;

  /// Fits a suit on the person and lets it assemble and ignite (1.8 s); it then hovers.
  VeduvezThunderArmor* Dress(VeduvezBody* person) {
    engine::Ref<VeduvezBody> item = world->SpawnEquipped(Row("thunder_armor"), person);
    EXPECT_NE(item, nullptr);
    return item ? person->ThunderArmor() : nullptr;
  }
  /// The suited fighter at 0 and an enemy at x, not yet in a round.
  void Dressed(float x) {
    fighter = Person(0);
    enemy = Person(x);
    Frames(25);
    suit = Dress(fighter.Get());
    ASSERT_NE(suit, nullptr);
    Frames(100);  // the suit assembles and ignites in 1.8 s
    ASSERT_TRUE(suit->CanAttack());
  }
  void Enlist() {
    Begin();
    Ai(fighter).Join(0);
    Ai(enemy).Join(1);
  }
  /// The suited fighter at 0 and an enemy at x, both in the round.
  void Face(float x) {
    Dressed(x);
    Enlist();
  }
  /// Steps in which the suit's trigger was held, over n steps.
  int HeldOver(int n) {
    int held = 0;
    for (int i = 0; i < n; ++i) {
      Frames(1);
      if (suit->TriggerHeld()) ++held;
    }
    return held;
  }
  static Vec2 Primary(const VeduvezBody* b) { return VeduvezPart::RigidBodyOf(*b)->Position(); }
};

TEST_F(CombatantSuit, TheMissilesWaitOutAStaggerAndThenFlyAtTheEnemy) {
  Face(9);
  ASSERT_GT(Ai(fighter).ArmorRange(), 9);
  Probe::PickTarget(Ai(fighter), false);
  ASSERT_EQ(Ai(fighter).Target(), enemy);
  // Stunned for 0.8 s from the first step of the round: no missile while it lasts.
  fighter->Person()->ApplyElectricalStagger(0.8f);
  EXPECT_EQ(HeldOver(38), 0);
  // Once it has worn off the suit fires at the enemy 9 away.
  int steps = 0;
  while (!suit->TriggerHeld() && steps < 60) steps += HeldOver(1) ? 0 : 1;
  ASSERT_TRUE(suit->TriggerHeld()) << "the suit never fired at an enemy 9 away";
  EXPECT_EQ(Ai(fighter).Target(), enemy);
  EXPECT_LE(steps, 15);
}

// Smoke laid between them before the round: no missile at the living enemy while the cloud
// lasts, and once it has thinned away the suit fires within a second and a half.
TEST_F(CombatantSuit, NoMissileFliesWhileSmokeHidesTheEnemy) {
  Dressed(8);
  Frames(75);  // the suit rises one body height and hovers
  ASSERT_TRUE(suit->ControllingFlight());
  const Vec2 between = (Primary(fighter.Get()) + Primary(enemy.Get())) * 0.5f;
  world->ExplosiveEffects()->AddSmoke(between, 3, 4);
  Frames(80);  // the cloud grows to its full size in 1.2 s
  ASSERT_TRUE(world->ExplosiveEffects()->BlocksSight(Primary(fighter.Get()), Primary(enemy.Get())));
  Enlist();
  EXPECT_EQ(HeldOver(75), 0);
  EXPECT_EQ(suit->SalvosFired(), 0);
  EXPECT_EQ(Ai(fighter).Target(), nullptr);
  EXPECT_EQ(Ai(fighter).StateReason(), "空中等待敌人");
  ASSERT_FALSE(enemy->Vitals()->IsDead());
  // The cloud ends 4 s after it was laid.
  for (int i = 0; i < 300 && world->ExplosiveEffects()->BlocksSight(Primary(fighter.Get()), Primary(enemy.Get())); ++i) Frames(1);
  ASSERT_FALSE(world->ExplosiveEffects()->BlocksSight(Primary(fighter.Get()), Primary(enemy.Get())));
  int steps = 0;
  while (suit->SalvosFired() == 0 && steps < 75) {
    Frames(1);
    ++steps;
  }
  EXPECT_GT(suit->SalvosFired(), 0) << "the suit never fired once the smoke had gone";
}

}  // namespace
}  // namespace combatant_test
