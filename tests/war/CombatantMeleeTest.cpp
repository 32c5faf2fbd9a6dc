// Melee strikes of the battle AI: the candidates a swing may hit, the blow on
// the earliest piece a sweep touches, and what keeps a blow from landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CombatantFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "common/VeduvezBounds.h"
#include "effects/VeduvezShooting.h"
#include "effects/VeduvezShotAudio.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "body/VeduvezInjurySpec.h"
#include "person/VeduvezVonnelPerson.h"
#include "support/ContentPacks.h"
#include "war/VeduvezBattleTargets.h"

namespace combatant_test {
namespace {

using Melee = VeduvezBattleMelee;

struct CombatantMelee : CombatantFixture {
  static Vec2 Chest(VeduvezBody* b) { return (*b->Parts())[1].Get()->RigidBody.Get()->Position(); }
  static VeduvezGripPoint* Grip(VeduvezBody* item) { return item ? item->GripPoint() : nullptr; }
  static void FaceRight(VeduvezBody* b, bool right = true) {
    if (b->Person()->FacingRight() != right) b->Person()->Flip();
  }
  /// A still blade across the body's chest.
  static Melee::Sweep AcrossChest(VeduvezBody* b) {
    const Vec2 c = Chest(b);
    const Melee::Blade blade{{c.x - 0.3f, c.y}, {c.x + 0.3f, c.y}, 0.02f};
    return {blade, blade};
  }
  /// The fighter at 0 with a knife, facing right, its swing started at `at`.
  VeduvezBody* Swinging(VeduvezBody* f, VeduvezBody* knife, Vec2 at) {
    FaceRight(f);
    f->Holding()->SetBattleSwing(Grip(knife), at);
    EXPECT_TRUE(f->Holding()->OwnsBattleSwing(Grip(knife)));
    return f;
  }
  /// Counts the cuts the body takes from the team into `out`.
  static void CutsBy(VeduvezBody* victim, int team, std::vector<int>* out) {
    victim->Vitals()->PartInjured.Subscribe([out, team](int, const VeduvezInjurySpec& s, const VeduvezInjuryOutcome&) {
      if (s.Kind == VeduvezInjuryKind::Cut && s.Faction.Team == team) out->push_back(1);
    });
  }
  struct CarDuel {
    engine::Ref<VeduvezBody> f, weapon, car;
  };
  /// The fighter at 0 holding `weapon` (team 0) and an armoured car at 15 driven by team 1, the round and
  /// the vehicles' battle begun. Empty where a step of the setup failed.
  CarDuel AgainstAnEnemyCar(const char* weapon) {
    engine::Ref<VeduvezBody> f = Person(0);
    engine::Ref<VeduvezBody> driver = Person(40);
    engine::Ref<VeduvezBody> car = world->Spawn(Row("armored_car"), {15, 1.6f});
    Frames(40);
    engine::Ref<VeduvezBody> held = Give(f, weapon);
    EXPECT_NE(held, nullptr);
    if (!held || !car) return {};
    Begin();
    Ai(f).Join(0);
    Ai(driver).Join(1);
    EXPECT_TRUE(car->Vehicle()->TrySeat(driver.Get(), false));
    const engine::Ref<VeduvezVehicleBattle> vehicles = world->Owner().GetComponent<VeduvezVehicleBattle>();
    EXPECT_NE(vehicles, nullptr);
    if (!vehicles || !car->Vehicle()->Driver()) return {};
    vehicles->Begin(referee->InstanceId(), round, [](VeduvezBody&) { return 1; });
    return {f, held, car};
  }
  /// A still blade into the hull's near end, at the height of the strike origin; the swing starts at
  /// `SwingAt`.
  static Melee::Blade IntoTheHull(VeduvezBody* f, VeduvezBody* car) {
    const VeduvezBounds box = car->Primary()->WorldBounds();
    const float y = std::max(Chest(f).y - 0.35f, box.Min().y + 0.8f);
    return {{box.Min().x - 0.3f, y}, {box.Min().x + 0.4f, y}, 0.05f};
  }
  static Vec2 SwingAt(const Melee::Blade& blade) { return {blade.Heel.x + 0.6f, blade.Heel.y}; }
  static VeduvezBody* HeldMelee(VeduvezBody* person) {
    VeduvezGripPoint *gun = nullptr, *melee = nullptr;
    person->Holding()->BattleWeapons(gun, melee);
    return melee && melee->Part() ? melee->Part()->Owner.Get() : nullptr;
  }
};

TEST_F(CombatantMelee, TheTargetAndTheSevenNearestEnemiesAreTheCandidates) {
  engine::Ref<VeduvezBody> f = Person(0);
  std::vector<engine::Ref<VeduvezBody>> enemies;
  for (int i = 0; i < 9; ++i) enemies.push_back(Person(1.5f + 1.5f * static_cast<float>(i)));
  engine::Ref<VeduvezBody> ally = Person(-1.5f);
  Frames(25);
  engine::Ref<VeduvezBody> knife = Give(f, "knife");
  Begin();
  Ai(f).Join(0);
  Ai(ally).Join(0);
  for (const auto& e : enemies) Ai(e).Join(1);
  Ai(f).ChangeTarget(enemies.back().Get());  // the farthest is the target
  Ai(f).PrepareMeleeStrike(*Grip(knife.Get()));
  const std::vector<engine::Ref<VeduvezBody>> expected = {enemies[8], enemies[0], enemies[1], enemies[2],
                                              enemies[3], enemies[4], enemies[5], enemies[6]};
  EXPECT_EQ(Probe::MeleeCandidates(Ai(f)), expected);  // the ally and the eighth nearest are left out

  // The left-out enemy is never struck by this swing, even with the blade through its chest.
  Swinging(f.Get(), knife.Get(), Chest(enemies[7].Get()));
  Ai(f).ChangeTarget(enemies.back().Get());
  Ai(f).PrepareMeleeStrike(*Grip(knife.Get()));
  const float before = VeduvezBattleTargets::Condition(enemies[7].Get());
  EXPECT_FALSE(Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), AcrossChest(enemies[7].Get())));
  EXPECT_FLOAT_EQ(VeduvezBattleTargets::Condition(enemies[7].Get()), before);
}

TEST_F(CombatantMelee, AKnifeBlowCutsStaggersAndCountsAsProgressOncePerSwing) {
  engine::Ref<VeduvezBody> enemy;
  engine::Ref<VeduvezBody> f = Duel(1.2f, enemy, "knife");
  engine::Ref<VeduvezBody> knife = HeldMelee(f.Get());
  ASSERT_NE(knife, nullptr);
  std::vector<int> cuts;
  CutsBy(enemy.Get(), 0, &cuts);
  Swinging(f.Get(), knife.Get(), Chest(enemy.Get()));
  const float before = VeduvezBattleTargets::Condition(enemy.Get());
  const int progressBefore = progress;
  ASSERT_TRUE(Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), AcrossChest(enemy.Get())));
  EXPECT_EQ(cuts.size(), 1u);
  EXPECT_LT(VeduvezBattleTargets::Condition(enemy.Get()), before);
  EXPECT_GT(progress, progressBefore);
  EXPECT_GT(enemy->Person()->StaggerRemaining(), 0);
  // The same swing never strikes the same body twice.
  EXPECT_FALSE(Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), AcrossChest(enemy.Get())));
  EXPECT_EQ(cuts.size(), 1u);
  // The next swing (a chain starts one too) may.
  Ai(f).PrepareMeleeStrike(*Grip(knife.Get()));
  EXPECT_TRUE(Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), AcrossChest(enemy.Get())));
  EXPECT_EQ(cuts.size(), 2u);
}

TEST_F(CombatantMelee, BlowsBehindThroughWallsOrWithoutASwingDoNotLand) {
  struct Case {
    const char* name;
    float enemyX;
    bool wall, swing, facingRight;
  };
  const Case cases[] = {
      {"in front", 1.2f, false, true, true},
      {"behind the striker", -1.2f, false, true, true},
      {"through a wall", 1.6f, true, true, true},
      {"no swing of this weapon", 1.2f, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<VeduvezBody> f = Person(0);
    engine::Ref<VeduvezBody> enemy = Person(c.enemyX);
    engine::Ref<engine::SceneObject> wall;
    if (c.wall) {
      wall = engine::SceneObject::Create("wall");
      wall->SetPosition(Vec2(0.8f, 2));
      wall->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 4});
    }
    Frames(25);
    engine::Ref<VeduvezBody> knife = Give(f, "knife");
    Begin();
    Ai(f).Join(0);
    Ai(enemy).Join(1);
    Ai(f).ChangeTarget(enemy.Get());
    FaceRight(f.Get(), c.facingRight);
    if (c.swing) Swinging(f.Get(), knife.Get(), Chest(enemy.Get()));
    Ai(f).PrepareMeleeStrike(*Grip(knife.Get()));
    const bool landed = Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), AcrossChest(enemy.Get()));
    EXPECT_EQ(landed, std::string(c.name) == "in front");
    End();
    world->Remove(f.Get());
    world->Remove(enemy.Get());
    if (wall) engine::Destroy(wall.Get());
    Frames(2);
  }
}

TEST_F(CombatantMelee, SimultaneousContactsStrikeTheNearerAndAClearlyEarlierOneWins) {
  engine::Ref<VeduvezBody> f = Person(0);
  engine::Ref<VeduvezBody> near = Person(1.0f);
  engine::Ref<VeduvezBody> far = Person(1.9f);
  Frames(25);
  engine::Ref<VeduvezBody> knife = Give(f, "knife");
  Begin();
  Ai(f).Join(0);
  Ai(near).Join(1);
  Ai(far).Join(1);
  Ai(f).ChangeTarget(far.Get());
  Swinging(f.Get(), knife.Get(), Chest(far.Get()));
  std::vector<int> nearCuts, farCuts;
  CutsBy(near.Get(), 0, &nearCuts);
  CutsBy(far.Get(), 0, &farCuts);
  // One still blade through both chests: both at time 0, the nearer is struck.
  const Vec2 a = Chest(near.Get()), b = Chest(far.Get());
  const Melee::Blade both{{a.x - 0.2f, a.y}, {b.x + 0.2f, b.y}, 0.02f};
  ASSERT_TRUE(Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), {both, both}));
  EXPECT_EQ(nearCuts.size(), 1u);
  EXPECT_EQ(farCuts.size(), 0u);
  // A blade that starts on the far chest and only then swings down onto the near one strikes the far one.
  Ai(f).PrepareMeleeStrike(*Grip(knife.Get()));
  const Melee::Blade onFar{{b.x - 0.1f, b.y}, {b.x + 0.1f, b.y}, 0.02f};
  const Melee::Blade onNear{{a.x - 0.1f, a.y}, {a.x + 0.1f, a.y}, 0.02f};
  ASSERT_TRUE(Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), {onFar, onNear}));
  EXPECT_EQ(farCuts.size(), 1u);
  EXPECT_EQ(nearCuts.size(), 1u);
}

TEST_F(CombatantMelee, ACandidateRemovedMidSwingIsPassedOver) {
  engine::Ref<VeduvezBody> f = Person(0);
  engine::Ref<VeduvezBody> gone = Person(1.2f);
  engine::Ref<VeduvezBody> other = Person(3.5f);
  Frames(25);
  engine::Ref<VeduvezBody> knife = Give(f, "knife");
  Begin();
  Ai(f).Join(0);
  Ai(gone).Join(1);
  Ai(other).Join(1);
  Ai(f).ChangeTarget(gone.Get());
  Swinging(f.Get(), knife.Get(), Chest(gone.Get()));
  ASSERT_EQ(Probe::MeleeCandidates(Ai(f)).size(), 2u);
  const Melee::Sweep there = AcrossChest(gone.Get());
  const engine::Ref<VeduvezBody> goneRef(gone);
  world->Remove(gone.Get());
  Frames(1);
  ASSERT_EQ(goneRef.Get(), nullptr);
  // The removed target is let go at once (the AI may already have chosen the other one).
  EXPECT_TRUE(Ai(f).Target() == nullptr || Ai(f).Target() == other);
  // A blade through where it stood strikes nothing, whatever the candidates still list.
  EXPECT_FALSE(Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), there));
  // The remaining candidate is still struck by a new swing.
  Ai(f).ChangeTarget(other.Get());
  Swinging(f.Get(), knife.Get(), Chest(other.Get()));
  EXPECT_TRUE(Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), AcrossChest(other.Get())));
}

TEST_F(CombatantMelee, AKnifeOnAnIntactPlateSoundsHardAndOnBareFleshSoft) {
  engine::Ref<VeduvezBody> f = Person(0);
  engine::Ref<VeduvezBody> bare = Person(1.2f);
  engine::Ref<VeduvezBody> helmeted = Person(-1.2f);
  Frames(25);
  ASSERT_TRUE(world->SpawnEquipped(Row("medieval_helmet"), helmeted.Get()));
  engine::Ref<VeduvezBody> knife = Give(f, "knife");
  Begin();
  Ai(f).Join(0);
  Ai(bare).Join(1);
  Ai(helmeted).Join(1);
  const engine::Ref<VeduvezShooting> fx = world->Shooting();
  ASSERT_NE(fx, nullptr);
  const VeduvezShotAudio& audio = fx->ShotAudio();
  // The blade contact sounds are made on their first use: slot 5 the hard one, slot 4 the soft one.
  constexpr int hard = 5, soft = 4;
  ASSERT_FALSE(audio.CachedClip(hard) || audio.CachedClip(soft));
  Ai(f).ChangeTarget(bare.Get());
  Swinging(f.Get(), knife.Get(), Chest(bare.Get()));
  ASSERT_TRUE(Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), AcrossChest(bare.Get())));
  EXPECT_TRUE(audio.CachedClip(soft));
  EXPECT_FALSE(audio.CachedClip(hard));
  // Turned to the helmeted enemy on the other side, the blade across its head.
  const Vec2 head = (*helmeted->Parts())[0].Get()->RigidBody.Get()->Position();
  FaceRight(f.Get(), false);
  Ai(f).ChangeTarget(helmeted.Get());
  f->Holding()->SetBattleSwing(Grip(knife.Get()), head);
  const Melee::Blade blade{{head.x - 0.3f, head.y}, {head.x + 0.3f, head.y}, 0.02f};
  ASSERT_TRUE(Ai(f).ResolveMeleeStrike(*Grip(knife.Get()), {blade, blade}));
  EXPECT_TRUE(audio.CachedClip(hard));
}

TEST_F(CombatantMelee, AnEnemyInReachKeepsALeglessFighterInTheFight) {
  engine::Ref<VeduvezBody> enemy;
  engine::Ref<VeduvezBody> f = Duel(1.0f, enemy, "knife");
  VeduvezGripPoint *gun = nullptr, *melee = nullptr;
  f->Holding()->BattleWeapons(gun, melee);
  ASSERT_NE(melee, nullptr);
  EXPECT_TRUE(Probe::MeleeEnemyInReach(Ai(f), melee));
  EXPECT_FALSE(Probe::MeleeEnemyInReach(Ai(f), nullptr));
  // Out of reach once the enemy stands far off.
  enemy->Person()->RecoverBattlePose({6, 0});
  EXPECT_FALSE(Probe::MeleeEnemyInReach(Ai(f), melee));
}

}  // namespace
}  // namespace combatant_test

namespace combatant_test {
namespace {

TEST_F(CombatantMelee, ASwordBlowOnAnEnemyVehicleDamagesTheModuleItMeets) {
  const CarDuel d = AgainstAnEnemyCar("sword");
  ASSERT_TRUE(d.f && d.weapon && d.car);
  engine::Ref<VeduvezBody> f = d.f, sword = d.weapon, car = d.car;
  ASSERT_TRUE(Ai(f).Enemy(car.Get()));
  Ai(f).ChangeTarget(car.Get());
  const Melee::Blade blade = IntoTheHull(f.Get(), car.Get());
  Swinging(f.Get(), sword.Get(), SwingAt(blade));
  const float before = VeduvezBattleTargets::Condition(car.Get());
  const int progressBefore = progress;
  ASSERT_TRUE(Ai(f).ResolveMeleeStrike(*Grip(sword.Get()), {blade, blade}));
  EXPECT_LT(VeduvezBattleTargets::Condition(car.Get()), before);
  EXPECT_GT(progress, progressBefore);
}

TEST_F(CombatantMelee, AChainBladeOnAnEnemyVehicleCutsAtTheChainsOwnPace) {
  testsupport::InstallContentPacks({"ostrivel_pack"});
  const CarDuel d = AgainstAnEnemyCar("ostrivel");
  ASSERT_TRUE(d.f && d.weapon && d.car);
  engine::Ref<VeduvezBody> f = d.f, chain = d.weapon, car = d.car;
  Ai(f).ChangeTarget(car.Get());
  const Melee::Blade blade = IntoTheHull(f.Get(), car.Get());
  Swinging(f.Get(), chain.Get(), SwingAt(blade));
  const float before = VeduvezBattleTargets::Condition(car.Get());
  ASSERT_TRUE(Ai(f).ResolveMeleeStrike(*Grip(chain.Get()), {blade, blade}));
  const float after = VeduvezBattleTargets::Condition(car.Get());
  EXPECT_LT(after, before);
  // The blow went through the chain itself: the same spot again at once is within its cutting interval.
  EXPECT_FALSE(Ai(f).ResolveMeleeStrike(*Grip(chain.Get()), {blade, blade}));
  EXPECT_FLOAT_EQ(VeduvezBattleTargets::Condition(car.Get()), after);
  // Its interval over (0.12 s), it cuts again.
  Frames(8);
  Swinging(f.Get(), chain.Get(), SwingAt(blade));
  EXPECT_TRUE(Ai(f).ResolveMeleeStrike(*Grip(chain.Get()), {blade, blade}));
}

}  // namespace
}  // namespace combatant_test
