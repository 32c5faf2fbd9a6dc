// Vehicle combat AI in a battle begun by the test: target choice, aim and
// fire, backing off and deferring, turning round, the aircraft's edge guard,
// the attack time-outs, manual control and who may board.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArmedFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"

namespace vehicles_test {
namespace {

using engine::Vec2;

struct CombatFixture : ArmedFixture {
  /// An armed vehicle at x with a seated driver enlisted for `team`.
  VeduvezBody* Crewed(const char* id, float x, int team, VeduvezBody** driver = nullptr) {
    VeduvezBody* d = nullptr;
    VeduvezBody* v = Driven(id, &d, x);
    EXPECT_TRUE(v && d) << id;
    if (d) Enlist(d, team);
    if (driver) *driver = d;
    return v;
  }
  VeduvezBody* Soldier(float x, int team) {
    VeduvezBody* p = Spawn("vonnel_person", {x, 1.2f});
    EXPECT_TRUE(p);
    if (p) Enlist(p, team);
    return p;
  }
  /// A tall wall whose face touches the muzzle of a vehicle's barrel at rest.
  static engine::SceneObject* WallAhead(VeduvezBody* v) {
    auto* wall = engine::SceneObject::Create("Wall");
    wall->SetPosition(Vec2(Weapon(v)->Muzzle().x + 0.3f, 12));
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 24});
    return wall;
  }
};

TEST_F(CombatFixture, ATankPicksTheEnemyAimsAtItsChestAndFires) {
  VeduvezBody* tank = Crewed("heavy_tank", -14, 0);
  VeduvezBody* enemy = Soldier(8, 1);
  VeduvezBody* friendly = Soldier(2, 0);
  Steps(30);
  BeginBattle();
  VeduvezVehicleCombat* ai = Combat(tank);
  EXPECT_EQ(ai->Team(), 0);
  EXPECT_TRUE(ai->Enlisted());
  EXPECT_TRUE(ai->DriverReady());
  EXPECT_TRUE(battle->Enemy(tank, {War, 1, 1}));
  EXPECT_FALSE(battle->Enemy(friendly, ai->Faction()));
  const double start = engine::Time::time();
  Steps(1);
  EXPECT_EQ(ai->Target(), enemy);
  EXPECT_EQ(ai->Status(), "自动接敌与射击");
  VeduvezVehicleWeapon* w = Weapon(tank);
  const Vec2 chest = (*enemy->Parts())[1]->OwnerPtr()->Position().xy();
  const Vec2 aim = chest - w->Breech();
  EXPECT_NEAR(w->DesiredElevation(), std::atan2(aim.y, aim.x) * engine::kRad2Deg, 2.0f);
  for (int i = 0; i < 150 && ai->LastShotAt() <= start; ++i) Steps(1);
  EXPECT_GT(ai->LastShotAt(), start);  // a battle shot restarted the attack clock
  EXPECT_GT(w->SecondsToNextShot(), 0);
  EXPECT_EQ(tank->Vehicle()->DriveDirection(), 0);  // in range and seen: fought from where it stands
}

TEST_F(CombatFixture, TheCurrentTargetKeepsPriorityUntilAnotherIsCloserThanSevenTenths) {
  VeduvezBody* tank = Crewed("heavy_tank", -45, 0);
  Steps(20);
  // Spend the cannon's shot upward first, so that nobody is hit while targets are compared.
  VeduvezVehicleWeapon* w = Weapon(tank);
  w->SetManualAimPoint(w->Breech() + Vec2(10, 10));
  Seconds(1.1);
  w->SetManualTrigger(true, false);
  w->SetManualTrigger(false, false);
  ASSERT_GT(w->SecondsToNextShot(), 1.5f);
  VeduvezBody* first = Soldier(-5, 1);
  Steps(20);
  BeginBattle();
  Steps(2);
  VeduvezVehicleCombat* ai = Combat(tank);
  ASSERT_EQ(ai->Target(), first);
  VeduvezBody* nearer = Soldier(-15, 1);  // 30 against 40: not close enough to take over
  Seconds(0.4);
  EXPECT_EQ(ai->Target(), first);
  VeduvezBody* closest = Soldier(-20, 1);  // 25 < 0.7 x 40
  Seconds(0.4);
  EXPECT_EQ(ai->Target(), closest);
  (void)nearer;
}

TEST_F(CombatFixture, BehindAWallTheTankDefersItsTargetButTheArmoredCarFires) {
  struct Row {
    const char* id;
    bool fires;
  };
  for (const Row& row : std::vector<Row>{{"heavy_tank", false}, {"armored_car", true}}) {
    SCOPED_TRACE(row.id);
    world->Clear();
    battle->Clear();
    VeduvezBody* v = Crewed(row.id, -35, 0);
    engine::SceneObject* wall = WallAhead(v);
    VeduvezBody* enemy = Soldier(20, 1);
    Steps(20);
    BeginBattle();
    const double start = engine::Time::time();
    VeduvezVehicleCombat* ai = Combat(v);
    // The tank pushes its barrel against the wall: moved less than 0.4 in 3 s, it gives up.
    Seconds(row.fires ? 1.5 : 3.4);
    if (row.fires) {
      EXPECT_GT(ai->LastShotAt(), start + 0.5);
      EXPECT_EQ(ai->Target(), enemy);
    } else {
      EXPECT_GT(ai->DeferredUntil(enemy), engine::Time::time());
      EXPECT_LE(ai->DeferredUntil(enemy), engine::Time::time() + VeduvezVehicleCombat::DeferSeconds);
      EXPECT_EQ(ai->Target(), nullptr);
      EXPECT_EQ(ai->Status(), "等待可攻击目标");
      EXPECT_NEAR(ai->LastShotAt(), start, 1e-6);
    }
    engine::Destroy(wall);
    battle->Finish();
    test_war::Peace(*world);
  }
}

TEST_F(CombatFixture, ATankBacksOffFromATargetInFrontOfItsBarrel) {
  // Just beyond the chassis front, but closer to the breech than the barrel's length plus 2.
  VeduvezBody* tank = Crewed("heavy_tank", -20, 0);
  VeduvezBody* enemy = Soldier(-20 + 18.5f, 1);
  Steps(20);
  BeginBattle();
  Steps(2);
  ASSERT_EQ(Combat(tank)->Target(), enemy);
  EXPECT_EQ(tank->Vehicle()->DriveDirection(), -1);
  EXPECT_TRUE(Combat(tank)->Advancing());
}

TEST_F(CombatFixture, AVehicleFacingAwayTurnsRoundOnceSlowAndUpright) {
  VeduvezBody* tank = Crewed("heavy_tank", 15, 1);
  VeduvezBody* enemy = Soldier(-35, 0);
  Steps(20);
  ASSERT_TRUE(tank->Vehicle()->FacingRight());
  BeginBattle();
  Steps(2);
  EXPECT_EQ(Combat(tank)->Target(), enemy);
  EXPECT_FALSE(tank->Vehicle()->FacingRight());
  // Flipped back by hand, it waits for its turn-around pause before it turns again.
  ASSERT_TRUE(tank->Vehicle()->Flip());
  Seconds(0.5);
  EXPECT_TRUE(tank->Vehicle()->FacingRight());
  Seconds(0.7);
  EXPECT_FALSE(tank->Vehicle()->FacingRight());
}

TEST_F(CombatFixture, AnAircraftBacksOffButNotOutwardBeyondItsEdgeGuard) {
  struct Row {
    float x;
    int drive;
  };
  for (const Row& row : std::vector<Row>{{-44, -1}, {-51, 0}}) {
    SCOPED_TRACE(row.x);
    world->Clear();
    battle->Clear();
    VeduvezBody* heli = Crewed("combat_helicopter_vehicle", row.x, 0);
    Soldier(row.x + 10, 1);  // a gap of 10, under 24: back off
    Steps(20);
    BeginBattle();
    Steps(2);
    EXPECT_TRUE(Combat(heli)->Target());
    EXPECT_EQ(heli->Vehicle()->DriveDirection(), row.drive);
    EXPECT_GT(heli->Vehicle()->Lift(), 0);  // climbing toward 8 above the target
    battle->Finish();
  }
}

TEST_F(CombatFixture, AVehicleThatDoesNotAttackInTimeIsDefeated) {
  struct Row {
    const char* id;
    float timeout;
  };
  for (const Row& row : std::vector<Row>{{"heavy_tank", 5}, {"combat_helicopter_vehicle", 12}, {"gunship_vehicle", 18}}) {
    SCOPED_TRACE(row.id);
    world->Clear();
    battle->Clear();
    Soldier(30, 1);
    Steps(5);
    BeginBattle();
    // Placed empty during the battle: it joins the side of its position and waits for a driver.
    VeduvezBody* v = Spawn(row.id, {-20, 6});
    ASSERT_TRUE(v);
    VeduvezVehicleCombat* ai = Combat(v);
    EXPECT_EQ(ai->Team(), 0);
    EXPECT_EQ(ai->Timeout(), row.timeout);
    EXPECT_EQ(ai->Status(), "需要同阵营驾驶员");
    EXPECT_FALSE(v->Vehicle()->SetDrive(1));
    double defeatedAt = -1;
    v->Vehicle()->Damage.DefeatInBattle = [&defeatedAt] {
      if (defeatedAt < 0) defeatedAt = engine::Time::time();
    };
    const double start = engine::Time::time();
    Seconds(row.timeout - 0.3);
    EXPECT_LT(defeatedAt, 0);
    Seconds(0.6);
    ASSERT_GE(defeatedAt, 0);
    EXPECT_NEAR(defeatedAt - start, row.timeout, 0.05);
    v->Vehicle()->Damage.DefeatInBattle = nullptr;
    battle->Finish();
  }
}

TEST_F(CombatFixture, WithoutADamageModelADefeatedVehicleLeavesTheBattle) {
  VeduvezBody* tank = Crewed("heavy_tank", -35, 0, nullptr);
  Steps(5);
  // An enemy the tank cannot see behind a wall: no shot, no restart of the attack clock.
  WallAhead(tank);
  Soldier(20, 1);
  Steps(20);
  BeginBattle();
  VeduvezVehicleCombat* ai = Combat(tank);
  Seconds(5.2);
  EXPECT_FALSE(ai->Enlisted());
  EXPECT_FALSE(battle->Enemy(tank, {War, 1, 1}));
  EXPECT_EQ(tank->Vehicle()->Engine(), VeduvezEngineState::Dead);
}

TEST_F(CombatFixture, UnderManualControlItNeverTimesOutAndKeepsTheBattleGoing) {
  VeduvezBody* tank = Crewed("heavy_tank", -35, 0);
  Steps(5);
  WallAhead(tank);
  Soldier(20, 1);
  Steps(20);
  int progress = 0;
  BeginBattle({.RecordProgress = [&progress] { ++progress; }});
  bool defeated = false;
  tank->Vehicle()->Damage.DefeatInBattle = [&defeated] { defeated = true; };
  VeduvezVehicleCombat* ai = Combat(tank);
  ai->SetManualControl(true);
  EXPECT_EQ(ai->Status(), "手动操纵中");
  Seconds(6);
  EXPECT_FALSE(defeated);
  EXPECT_GE(progress, 290);  // every physics step under manual control
  EXPECT_FALSE(Weapon(tank)->BattleTrigger());
  // Handed back, the clock starts again from that moment.
  ai->SetManualControl(false);
  Seconds(4.8);
  EXPECT_FALSE(defeated);
  Seconds(0.4);
  EXPECT_TRUE(defeated);
  tank->Vehicle()->Damage.DefeatInBattle = nullptr;
  test_war::Peace(*world);
}

TEST_F(CombatFixture, OnlyEnlistedCombatantsOfItsTeamMayBoardWhileTheWarRuns) {
  VeduvezBody* tank = Spawn("armored_car", {-20, 6});  // boards without a hatch animation
  VeduvezBody* blue = Soldier(-10, 0);
  VeduvezBody* red = Soldier(10, 1);
  VeduvezBody* civilian = Spawn("vonnel_person", {0, 1.2f});
  Steps(20);
  VeduvezVehicleCombat* ai = Combat(tank);
  EXPECT_TRUE(ai->CanBoard(civilian));  // no war: anybody
  EXPECT_EQ(ai->Status(), "");
  BeginBattle();
  EXPECT_TRUE(ai->CanBoard(blue));
  EXPECT_FALSE(ai->CanBoard(red));
  EXPECT_FALSE(ai->CanBoard(civilian));
  EXPECT_FALSE(tank->Vehicle()->CanSeat(red, false));
  // A driver of its own side makes it occupied, and so an enemy of the red side.
  EXPECT_FALSE(battle->Enemy(tank, {War, 1, 1}));
  ASSERT_TRUE(tank->Vehicle()->TrySeat(blue, false));
  EXPECT_TRUE(ai->Occupied());
  EXPECT_TRUE(battle->Enemy(tank, {War, 1, 1}));
  EXPECT_FALSE(battle->Enemy(blue, {War, 1, 1}));  // seated in an armed vehicle: the vehicle is the enemy
  // An unconscious or blinded driver leaves the vehicle idle.
  blue->SetBlindedUntil(static_cast<float>(engine::Time::time()) + 5);
  EXPECT_FALSE(ai->DriverReady());
  EXPECT_FALSE(Weapon(tank)->CanFire());
  EXPECT_FALSE(tank->Vehicle()->SetDrive(1));
  blue->SetBlindedUntil(0);
  EXPECT_TRUE(ai->DriverReady());
  // After the round the gates open again.
  battle->Finish();
  test_war::Peace(*world);
  EXPECT_EQ(ai->Status(), "");
  EXPECT_TRUE(Weapon(tank)->CanFire());
}

}  // namespace
}  // namespace vehicles_test

namespace vehicles_test {
namespace {

TEST_F(CombatFixture, ARoundShowsTheHealthBarsAndClearingTheWarLeavesTheSides) {
  std::vector<int> shown;
  int hidden = 0;
  VeduvezBody* left = Spawn("heavy_tank", {-30, 6});
  VeduvezBody* right = Spawn("jet_fighter_vehicle", {30, 6});
  Steps(10);
  BeginBattle({.ShowHealthBar = [&shown](VeduvezBody&, int team) { shown.push_back(team); },
               .HideHealthBar = [&hidden](VeduvezBody&) { ++hidden; }});
  EXPECT_EQ(shown, (std::vector<int>{0, 1}));
  EXPECT_EQ(Combat(left)->Faction(), (VeduvezBattleFaction{War, 1, 0}));
  EXPECT_EQ(battle->FactionOf(right), (VeduvezBattleFaction{War, 1, 1}));
  battle->Finish();
  EXPECT_EQ(hidden, 2);
  EXPECT_EQ(Combat(left)->Team(), 0);  // the round is over, the side is kept until the war is cleared
  battle->Clear();
  EXPECT_EQ(Combat(left)->Team(), -1);
  EXPECT_EQ(Combat(right)->JoinedRound(), 0);
  EXPECT_FALSE(battle->Active());
  test_war::Peace(*world);  // the counters live on this stack
}

}  // namespace
}  // namespace vehicles_test
