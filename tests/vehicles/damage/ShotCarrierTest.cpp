// Which colliders a shot may meet: a shooter's own carrier (his body, the glider
// he rides, the vehicle he sits in) is passed in peace and in war; seated people,
// armour and intact vehicles only through their own tracers; allies and the
// eliminated only while a battle runs, and not by water or foam.
#include <string>
#include <vector>

#include "DamageFixture.h"
#include "support/FakeWar.h"
#include "engine/physics/Collider.h"
#include "person/VeduvezHolding.h"
#include "vehicles/VeduvezFootGlider.h"
#include "weapons/VeduvezGun.h"

namespace damage_test {
namespace {

using engine::Vec2;

struct ShotCarrierTest : DamageFixture {
  static constexpr uint32_t War = 5;
  VeduvezBody* shooter = nullptr;  // holds the pistol
  VeduvezBody* pistol = nullptr;
  VeduvezBody* other = nullptr;    // a stranger, later the shooter's ally
  VeduvezBody* enemy = nullptr;    // eliminated once the battle runs
  VeduvezBody* wearer = nullptr;
  VeduvezBody* helmet = nullptr;   // worn by `wearer`
  VeduvezBody* looseHelmet = nullptr;
  VeduvezBody* jeep = nullptr;
  VeduvezBody* driver = nullptr;   // seated in the jeep
  VeduvezBody* glider = nullptr;
  VeduvezBody* rider = nullptr;    // rides the glider

  void SetUp() override {
    DamageFixture::SetUp();
    shooter = Spawn("vonnel_person", {-20, 2.6f});
    other = Spawn("vonnel_person", {-14, 2.6f});
    enemy = Spawn("vonnel_person", {-8, 2.6f});
    wearer = Spawn("vonnel_person", {-2, 2.6f});
    looseHelmet = Spawn("medieval_helmet", {4, 1});
    jeep = Parked("jeep", {16, 3});
    glider = Spawn("foot_glider", {34, 1});
    rider = Spawn("vonnel_person", {38, 2.6f});
    Steps(30);
    ASSERT_TRUE(shooter && other && enemy && wearer && looseHelmet && jeep && glider && rider);
    pistol = world->SpawnHeldFromCatalog(Index("pistol"), shooter->Holding());
    helmet = world->SpawnEquipped(Index("medieval_helmet"), wearer);
    driver = world->SpawnDriver(Index("vonnel_person"), jeep);
    ASSERT_TRUE(pistol && helmet && driver && driver->SeatedIn());
    ASSERT_TRUE(glider->FootGlider()->TryBoard(rider, true));
    Steps(5);
    ASSERT_EQ(glider->FootGlider()->Rider(), rider);
  }
  /// A referee whose round 1 of war 5 runs, sides by battle origin, with one fighter out of it.
  struct Referee : test_war::Referee {
    engine::Ref<VeduvezBody> Out;
    bool IgnoresEliminated(const VeduvezBattleFaction&, const VeduvezBody* b) const override {
      return b && b == Out.Get();
    }
  };
  /// The shooter and `other` fight for blue, the enemy for red and is out of the round.
  void BeginBattle() {
    shooter->BattleOrigin = other->BattleOrigin = {War, 1, 0};
    enemy->BattleOrigin = {War, 1, 1};
    auto* referee = world->Owner().AddComponent<Referee>();
    referee->Answer.Fighting = [](const VeduvezBattleFaction& f) { return f.War == War && f.Round == 1; };
    referee->Answer.Friendly = [](const VeduvezBattleFaction& f, const VeduvezBody* body) {
      return body && f.HasSide() && body->BattleOrigin.War == f.War && body->BattleOrigin.Team == f.Team;
    };
    referee->Out = enemy;
    world->SetWar(engine::Ref<VeduvezWarReferee>(referee));
  }
  static engine::Collider* ColliderOf(VeduvezBody* b, int piece = 0) {
    VeduvezPart* p = PartOf(b, piece);
    return p ? p->Collider.Get() : nullptr;
  }
};

TEST_F(ShotCarrierTest, AcceptRulesInPeaceAndInBattle) {
  struct Row {
    const char* what;
    VeduvezBody* body;
    int piece;
    VeduvezBody* by;  // the shooter, or none
    bool peace, battle, battleWithAllies;
  };
  const std::vector<Row> rows = {
      {"own chest", shooter, 1, shooter, false, false, false},
      {"own head", shooter, 0, shooter, false, false, false},
      {"a stranger, then an ally", other, 1, shooter, true, false, true},
      {"an enemy out of the round", enemy, 1, shooter, true, false, true},
      {"a worn helmet's item", helmet, 0, shooter, false, false, false},
      {"a loose helmet", looseHelmet, 0, shooter, false, false, false},
      {"a seated driver", driver, 1, shooter, false, false, false},
      {"an intact jeep", jeep, 0, shooter, false, false, false},
      {"a glider someone else rides", glider, 0, shooter, true, true, true},
      {"the glider its rider rides", glider, 0, rider, false, false, false},
      {"the rider's own chest", rider, 1, rider, false, false, false},
      {"a stranger with no shooter", other, 1, nullptr, true, true, true},
  };
  VeduvezWeaponService* s = Service();
  auto check = [&](const char* phase, bool Row::*expected, bool allies) {
    for (const Row& r : rows) {
      engine::Collider* c = ColliderOf(r.body, r.piece);
      ASSERT_TRUE(c) << r.what;
      EXPECT_EQ(s->Accept(c, pistol, nullptr, r.by, {}, allies), r.*expected) << phase << ": " << r.what;
    }
  };
  check("peace", &Row::peace, false);
  // Water and foam query with allies even in peace: the carrier is still passed.
  check("peace, with allies", &Row::battleWithAllies, true);
  BeginBattle();
  check("battle", &Row::battle, false);
  check("battle, with allies", &Row::battleWithAllies, true);
}

TEST_F(ShotCarrierTest, CarriersAreHolderBearerRiderAndVehicle) {
  VeduvezWeaponService* s = Service();
  EXPECT_TRUE(s->SameCarrier(pistol, shooter));
  EXPECT_TRUE(s->SameCarrier(helmet, wearer));
  EXPECT_TRUE(s->SameCarrier(glider, rider));
  EXPECT_TRUE(s->SameCarrier(driver, jeep));
  EXPECT_FALSE(s->SameCarrier(shooter, other));
  EXPECT_FALSE(s->SameCarrier(looseHelmet, wearer));
  EXPECT_FALSE(s->SameCarrier(jeep, nullptr));
}

TEST_F(ShotCarrierTest, AShotBackThroughTheHolderPassesHim) {
  // In peace the pistol fires back across its own holder and on at the stranger behind him.
  const Vec2 muzzle = pistol->Gun()->Muzzle();
  const Vec2 chest = PartOf(shooter, 1)->OwnerPtr()->Position().xy();
  const Vec2 toChest = (chest - muzzle).Normalized();
  const VeduvezHit hit = Service()->Trace(*pistol->Gun(), toChest);
  VeduvezPart* met = VeduvezWeaponService::PieceOf(hit.Collider.Get());
  EXPECT_FALSE(met && met->Owner.Get() == shooter) << "the shot met its own holder";
  // A blade's sweep from the shooter's hand through his own chest is not stopped by it.
  VeduvezHit sweep;
  Service()->QuerySegment(pistol, muzzle, toChest, (chest - muzzle).Length() + 0.3f, nullptr, sweep, nullptr, shooter,
                          {});
  met = VeduvezWeaponService::PieceOf(sweep.Collider.Get());
  EXPECT_FALSE(met && met->Owner.Get() == shooter) << "the sweep was stopped by its bearer";
}

}  // namespace
}  // namespace damage_test
