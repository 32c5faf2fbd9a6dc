// A fighter in the powered suit fights with its missiles: the trigger is held
// while the fighter approaches or attacks an enemy within the missiles' reach,
// and not while it is staggered.
#include "CombatantFixture.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"

namespace combatant_test {
namespace {

struct CombatantSuit : CombatantFixture {
  VeduvezBody* fighter = nullptr;
  VeduvezBody* enemy = nullptr;
  VeduvezThunderArmor* suit = nullptr;

  /// The suited fighter at 0 and an enemy at x, both in the round; the fighter chose the enemy.
  void Face(float x) {
    fighter = Person(0);
    enemy = Person(x);
    Frames(25);
    VeduvezBody* item = world->SpawnEquipped(Row("thunder_armor"), fighter);
    ASSERT_NE(item, nullptr);
    suit = fighter->ThunderArmor();
    ASSERT_NE(suit, nullptr);
    Frames(100);  // the suit assembles and ignites in 1.8 s
    ASSERT_TRUE(suit->CanAttack());
    Begin();
    Ai(fighter).Join(0);
    Ai(enemy).Join(1);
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

}  // namespace
}  // namespace combatant_test
