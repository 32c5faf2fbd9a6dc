#pragma once
// The vehicles' world with the combat effects, the weapons and the props installed (the
// projectile pool, the weapon service, smoke fields), and a battle that a test can begin:
// the battle rules call war 7, round 1 fighting, and friends are bodies of one side.
#include <gtest/gtest.h>

#include "effects/VeduvezCombatEffects.h"
#include "props/VeduvezProps.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "weapons/VeduvezProjectilePool.h"
#include "weapons/VeduvezWeapons.h"
#include "VehiclesFixture.h"
#include "support/FakeVehicleTargets.h"
#include "support/FakeWar.h"

namespace vehicles_test {

struct ArmedFixture : VehiclesFixture {
  static constexpr uint32_t War = 7;
  VeduvezVehicleBattle* battle = nullptr;

  void SetUp() override {
    VehiclesFixture::SetUp();
    battle = VeduvezVehicleBattle::Of(world);
    ASSERT_TRUE(battle);
  }
  /// Installs the rules and begins round 1: vehicles left of x = 0 blue, right of it red.
  void BeginBattle(test_war::Answers rules = {}) {
    VeduvezVehicleBattle* b = battle;
    rules.Fighting = [](const VeduvezBattleFaction& f) { return f.War == War && f.Round == 1; };
    rules.Friendly = [b](const VeduvezBattleFaction& f, const VeduvezBody* body) {
      const VeduvezBattleFaction other = b->FactionOf(body);
      return other.HasSide() && other.Team == f.Team && other.War == f.War;
    };
    test_war::AnswerVehicleTargets(rules, *battle);
    test_war::Install(*world, std::move(rules));
    battle->Begin(War, 1, [](VeduvezBody& v) { return VeduvezPart::RigidBodyOf(v)->Position().x < 0 ? 0 : 1; });
  }
  /// A person fighting for a team in the battle.
  static void Enlist(VeduvezBody* person, int team) { person->BattleOrigin = {War, 1, team}; }
  VeduvezProjectilePool* Pool() const { return world->ProjectilePool(); }
  static VeduvezVehicleWeapon* Weapon(VeduvezBody* v) { return v->Vehicle()->Weapon(); }
  static VeduvezVehicleCombat* Combat(VeduvezBody* v) { return v->Vehicle()->Combat(); }
  void Seconds(double s) { Steps(static_cast<int>(s * 50 + 0.5)); }
};

}  // namespace vehicles_test
