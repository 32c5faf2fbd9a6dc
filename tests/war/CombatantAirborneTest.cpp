// The battle AI on a foot glider: the unarmed rider flees, the melee rider
// closes in over the ground, the gunner takes a firing position in the air,
// and a recovery wish in the air counts as a failed position.
#include <gtest/gtest.h>

#include <cmath>

#include "CombatantFixture.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezFootGlider.h"
#include "war/VeduvezCombatantAirborne.h"

namespace combatant_test {
namespace {

using A = VeduvezCombatantAirborne;

struct CombatantAirborne : CombatantFixture {
  engine::Ref<VeduvezFootGlider> glider;

  /// A rider (blue) on a glider at x, airborne past its take-off, holding `weapon` (or nothing), and an
  /// enemy (red) with a knife at enemyX.
  engine::Ref<VeduvezBody> Rider(float x, float enemyX, const char* weapon, engine::Ref<VeduvezBody>& enemy) {
    engine::Ref<VeduvezBody> board = world->Spawn(Row("foot_glider"), {x, 1});
    engine::Ref<VeduvezBody> rider = Person(x);
    enemy = Person(enemyX);
    Frames(10);
    glider = board ? board->FootGlider() : nullptr;
    EXPECT_TRUE(glider && glider->TryBoard(rider.Get(), true));
    if (weapon) Give(rider, weapon);
    Give(enemy, "knife");
    Begin();
    Ai(rider).Join(0);
    Frames(100);  // past the take-off
    // A knock taken on the way up must have worn off before the think under test.
    for (int i = 0; i < 200 && rider->Person()->StaggerRemaining() > 0; ++i) Frames(1);
    // The enemy joins only now (a gunner would have shot it down on the way up) and is chosen.
    Ai(enemy).Join(1);
    Frames(10);
    EXPECT_TRUE(glider && glider->ControllingFlight() && !glider->TakingOff());
    return rider;
  }
  static VeduvezGripPoint* Melee(VeduvezBody* person) {
    VeduvezGripPoint *gun = nullptr, *melee = nullptr;
    person->Holding()->BattleWeapons(gun, melee);
    return melee;
  }
  static Vec2 ChestOf(VeduvezBody* b) { return (*b->Parts())[1].Get()->RigidBody.Get()->Position(); }
};

TEST_F(CombatantAirborne, AnUnarmedRiderFleesSidewaysOrHoldsOnceFarEnough) {
  engine::Ref<VeduvezBody> enemy;
  engine::Ref<VeduvezBody> rider = Rider(0, 3, nullptr, enemy);
  ASSERT_TRUE(glider);
  Probe::GliderGround(Ai(rider), nullptr);
  EXPECT_EQ(Ai(rider).Target(), enemy);
  EXPECT_TRUE(Ai(rider).Routed());
  EXPECT_EQ(Ai(rider).State(), State::Fleeing);
  EXPECT_EQ(Ai(rider).StateReason(), "贴地撤离敌人");
  const float x = ChestOf(rider.Get()).x;
  EXPECT_NEAR(glider->Destination().x, x - A::FleeStep, 0.05f);  // away from the enemy on its right
  EXPECT_TRUE(glider->GroundMode());
  // Nine or more away it holds where the glider is.
  enemy->Person()->RecoverBattlePose({x + 12, 0});
  Probe::GliderGround(Ai(rider), nullptr);
  EXPECT_NEAR(glider->Destination().x, VeduvezPart::RigidBodyOf(*glider->Owner())->Position().x, 0.05f);
}

TEST_F(CombatantAirborne, AMeleeRiderClosesInBesideTheEnemyAndCloserAfterAFailure) {
  engine::Ref<VeduvezBody> enemy;
  engine::Ref<VeduvezBody> rider = Rider(-5, 0, "knife", enemy);
  ASSERT_TRUE(glider);
  const engine::Ref<VeduvezGripPoint> knife = Melee(rider.Get());
  ASSERT_NE(knife, nullptr);
  const float reach = rider->Holding()->BattleMeleeRange(knife.Get());
  Probe::GliderGround(Ai(rider), knife.Get());
  EXPECT_EQ(Ai(rider).State(), State::Approaching);
  const float aimX = ChestOf(enemy.Get()).x;
  EXPECT_NEAR(glider->Destination().x, aimX - 0.65f * reach, 0.05f);
  Probe::SetAttackFailures(Ai(rider), 1);
  Probe::GliderGround(Ai(rider), knife.Get());
  EXPECT_NEAR(glider->Destination().x, aimX - 0.45f * reach, 0.05f);
}

TEST_F(CombatantAirborne, ARecoveryWishInTheAirCountsAsAFailedPosition) {
  engine::Ref<VeduvezBody> enemy;
  engine::Ref<VeduvezBody> rider = Rider(-5, 0, "knife", enemy);
  ASSERT_TRUE(glider);
  Probe::GliderGround(Ai(rider), Melee(rider.Get()));
  ASSERT_EQ(Probe::AttackFailures(Ai(rider)), 0);
  Probe::WantRecovery(Ai(rider));
  Probe::GliderGround(Ai(rider), Melee(rider.Get()));
  EXPECT_FALSE(Probe::RecoveryWanted(Ai(rider)));
  EXPECT_EQ(Probe::AttackFailures(Ai(rider)), 1);
}

TEST_F(CombatantAirborne, AGunnerOnAGliderTakesAFiringPositionBesideAndAboveTheEnemy) {
  engine::Ref<VeduvezBody> enemy;
  engine::Ref<VeduvezBody> rider = Rider(-14, 0, "automatic_rifle", enemy);
  ASSERT_TRUE(glider);
  const engine::Ref<VeduvezGun> gun = HeldGun(rider);
  ASSERT_NE(gun, nullptr);
  Probe::Airborne(Ai(rider), gun.Get());
  EXPECT_EQ(Ai(rider).Target(), enemy);
  EXPECT_FALSE(glider->GroundMode());
  // The glider flies the rider's chest to the position: on the rider's (left) side, above the aim.
  const Vec2 chest = glider->Destination() + Vec2(0, glider->ChestHeight());
  const Vec2 aim = ChestOf(enemy.Get());
  const float range = VeduvezWarCombatant::GunRange(*gun);
  EXPECT_LT(chest.x, aim.x);
  EXPECT_GT(chest.y, aim.y + 0.5f);
  EXPECT_NEAR((chest - aim).Length(), A::StandOffShare * range, 0.1f);
  // It has been flying there on its own meanwhile: once within range (and in sight) it fires on the way.
  const float distance = (ChestOf(rider.Get()) - aim).Length();
  if (distance <= range)
    EXPECT_EQ(Ai(rider).StateReason(), "空中瞄准射击");
  else
    EXPECT_EQ(Ai(rider).StateReason(), "飞向空中射击位置");
}

}  // namespace
}  // namespace combatant_test
