// A fighter in a flying powered suit under the real war: the battle tick hands it
// to the airborne combat, which leases the suit a firing position beside and above
// the enemy (level with one that flies too); the suit flies there by itself, and
// its missiles fly from the air.
#include <cmath>
#include <limits>

#include "CombatantFixture.h"
#include "WarFixture.h"
#include "person/VeduvezThunderArmor.h"
#include "war/VeduvezCombatantAirborne.h"
#include "war/VeduvezWarCombatant.h"
#include "war/navigation/VeduvezBattleNavigation.h"
#include "weapons/VeduvezGun.h"

namespace war_test {
namespace {

Vec2 Primary(const VeduvezBody* b) { return VeduvezPart::RigidBodyOf(*b)->Position(); }

VeduvezWarCombatant* Ai(VeduvezBody* b) { return dynamic_cast<VeduvezWarCombatant*>(b->Combat()); }

TEST_F(WarFixture, AFlyingSuitTakesItsFiringPositionAndFiresFromTheAir) {
  struct Row {
    const char* name;
    const char* weapon;  // in the suited fighter's hand, or none (missiles only)
    bool enemyFlies;     // the enemy wears a suit too
  };
  const Row rows[] = {{"missiles", nullptr, false},
                      {"rifle", "automatic_rifle", false},
                      {"missiles against a flying enemy", nullptr, true}};
  war->Navigation()->SetPlanningSeconds(std::numeric_limits<double>::infinity());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const engine::Ref<VeduvezBody> fighter = Spawn("vonnel_person", {-8, 1.2f});
    const engine::Ref<VeduvezBody> enemy = Spawn("vonnel_person", {8, 1.2f});
    ASSERT_TRUE(fighter && enemy && Ai(fighter.Get()) && Ai(enemy.Get()));
    Steps(25);
    if (row.weapon) { ASSERT_NE(world->SpawnHeldFromCatalog(Index(row.weapon), fighter->Holding()), nullptr); }
    if (!row.weapon && !row.enemyFlies) {
      ASSERT_NE(world->SpawnHeldFromCatalog(Index("knife"), enemy->Holding()), nullptr);  // a suit with a blade fights on foot
    }
    ASSERT_NE(world->SpawnEquipped(Index("thunder_armor"), fighter.Get()), nullptr);
    if (row.enemyFlies) { ASSERT_NE(world->SpawnEquipped(Index("thunder_armor"), enemy.Get()), nullptr); }
    const engine::Ref<VeduvezThunderArmor> suit = fighter->ThunderArmor();
    ASSERT_NE(suit, nullptr);
    Steps(175);  // assembled and ignited at 1.8 s, then risen one body height
    ASSERT_TRUE(suit->ControllingFlight());
    const engine::Ref<VeduvezGun> gun = row.weapon ? combatant_test::CombatantFixture::HeldGun(fighter.Get()) : nullptr;
    if (row.weapon) { ASSERT_NE(gun, nullptr); }
    ASSERT_EQ(suit->SalvosFired(), 0);
    const float standing = Primary(enemy.Get()).y;

    war->Begin(0, nullptr, false);
    Steps(3);
    const engine::Ref<VeduvezWarCombatant> ai = Ai(fighter.Get());
    ASSERT_TRUE(ai);
    ASSERT_TRUE(ai->FlightControlled());
    ASSERT_EQ(ai->Target(), enemy);
    const float range = gun ? VeduvezWarCombatant::GunRange(*gun) : ai->ArmorRange();
    const float minimum = gun ? std::min(range * 0.6f, (gun->Breech() - gun->Muzzle()).Length() + 0.55f) : 3.0f;
    const Vec2 aim = ai->AttackPoint();
    const Vec2 offset = VeduvezCombatantAirborne::FiringOffset(range, minimum, 5, row.enemyFlies, 0, -1);
    ASSERT_TRUE(suit->HoldingTarget());
    // The missiles reach 16 at once (their range is far longer): the first salvo flew from the air.
    EXPECT_GT(suit->SalvosFired(), 0);
    if (!row.enemyFlies) {
      EXPECT_GT(Primary(fighter.Get()).y, standing + 1.5f) << "in the air";
    }
    const Vec2 hover = suit->HoverTarget();
    EXPECT_NEAR(hover.x, aim.x + offset.x, 0.2f);
    EXPECT_NEAR(hover.y, aim.y + offset.y, 0.2f);
    if (row.enemyFlies) {
      EXPECT_NEAR(hover.y, aim.y, 0.2f) << "level with a flying enemy";
    } else {
      EXPECT_GT(offset.y, 3) << "0.65 of a 5-unit body above the aim point";
    }
    // It flies toward the position by itself (sideways at up to 2 units a second).
    const float startX = Primary(fighter.Get()).x;
    Steps(20);
    EXPECT_GT(Primary(fighter.Get()).x - startX, 0.3f) << "the suit did not fly toward " << hover.x;
    EXPECT_TRUE(ai->FlightControlled());
    war->Clear();
    world->Clear();
    Steps(2);
  }
}

}  // namespace
}  // namespace war_test
