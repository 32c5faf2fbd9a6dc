#pragma once
// A sandbox world with the game's own install list, a flat floor whose top is
// y = 0, a stand-in referee whose round the test starts and ends, and a
// planner owned by the fixture; fighters get the war's combatant as the
// referee's registration gives it. The planner's real-time budget is lifted
// so runs count work, not time.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "sandbox/VeduvezSandbox.h"
#include "support/FakeWar.h"
#include "war/VeduvezWarCombatant.h"
#include "weapons/VeduvezGun.h"
#include "war/navigation/VeduvezBattleNavigation.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

// Reads and pokes the record where a test must and nothing else may.
class VeduvezWarCombatantProbe {
 public:
  static float NextThink(const VeduvezWarCombatant& c) { return c.nextThink_; }
  static float LastThinkAt(const VeduvezWarCombatant& c) { return c.lastThinkAt_; }
  static bool TargetSet(const VeduvezWarCombatant& c) { return c.target_.WasSet(); }
  static int AttackFailures(const VeduvezWarCombatant& c) { return c.attackFailures_; }
  static int RouteFailures(const VeduvezWarCombatant& c) { return c.routeFailures_; }
  static bool Repositioning(const VeduvezWarCombatant& c) { return c.repositioning_; }
  static bool Holding(const VeduvezWarCombatant& c) { return c.holdingFiringPosition_; }
  static bool ShotBlocked(const VeduvezWarCombatant& c) { return c.shotBlocked_; }
  static bool AimAtHead(const VeduvezWarCombatant& c) { return c.aimAtHead_; }
  static bool RecoveryWanted(const VeduvezWarCombatant& c) { return c.recoveryWanted_; }
  static float NoShotTime(const VeduvezWarCombatant& c) { return c.noShotTime_; }
  static const std::vector<VeduvezBattleNavigation::Step>& Route(const VeduvezWarCombatant& c) { return c.route_; }
  static int Cursor(const VeduvezWarCombatant& c) { return c.cursor_; }
  static void PickTarget(VeduvezWarCombatant& c, bool fleeing) { c.PickTarget(fleeing); }
  static void RecoverAttack(VeduvezWarCombatant& c) { c.RecoverAttack(); }
  static void ObserveAttack(VeduvezWarCombatant& c, VeduvezGun* gun, float dt) { c.ObserveAttack(gun, dt); }
  static bool Adopt(VeduvezWarCombatant& c, const std::vector<VeduvezBattleNavigation::Step>& steps) {
    return c.AdoptRoute(steps);
  }
  static void AnswerRoute(VeduvezWarCombatant& c, VeduvezBattleNavigation::RequestPtr answer) {
    c.routeRequest_ = std::move(answer);
  }
  static void Move(VeduvezWarCombatant& c, engine::Vec2 point, VeduvezBody* destination, float range) {
    c.MoveTo(point, destination, range, 0, {}, false, false, 0.05f, nullptr);
  }
  static bool TraversingJump(const VeduvezWarCombatant& c) { return c.traversingJump_; }
  static void Shoot(VeduvezWarCombatant& c, VeduvezGun* gun, engine::Vec2 point) { c.Shoot(gun, point); }
  static std::vector<engine::Ref<VeduvezBody>> MeleeCandidates(const VeduvezWarCombatant& c) {
    std::vector<engine::Ref<VeduvezBody>> out;
    for (const auto& ref : c.meleeCandidates_) out.emplace_back(ref.Get());
    return out;
  }
  static bool MeleeEnemyInReach(VeduvezWarCombatant& c, VeduvezGripPoint* melee) { return c.MeleeEnemyInReach(melee); }
  static void Airborne(VeduvezWarCombatant& c, VeduvezGun* gun) { c.TickAirborneCombat(gun, 0.05f); }
  static void GliderGround(VeduvezWarCombatant& c, VeduvezGripPoint* melee) { c.TickGliderGroundCombat(melee, 0.05f); }
  static void SetAttackFailures(VeduvezWarCombatant& c, int n) { c.attackFailures_ = n; }
  static void WantRecovery(VeduvezWarCombatant& c) { c.recoveryWanted_ = true; }
  static void Ground(VeduvezWarCombatant& c, VeduvezGun* gun, engine::Vec2 point, float range, float minimum) {
    c.TickGroundGunCombat(gun, point, range, minimum, gun ? gun->Muzzle() : engine::Vec2(), 0.05f);
  }
};

namespace combatant_test {

using Probe = VeduvezWarCombatantProbe;

using engine::Vec2;
using State = VeduvezWarCombatant::BattleState;

struct CombatantFixture : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  engine::Ref<VeduvezObjectWorld> world;
  engine::Ref<test_war::Referee> referee;
  VeduvezBattleNavigation nav;
  bool active = false;
  int round = 0;
  int progress = 0;

  void SetUp() override {
    auto* ground = engine::SceneObject::Create("Ground");
    ground->SetPosition(Vec2(0, -2));
    ground->AddComponent<engine::BoxCollider>()->SetSize({140, 4});
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezSandbox::Install(*world);
    test_war::Answers answers;
    answers.Active = [this] { return active; };
    answers.Round = [this] { return round; };
    answers.Fighting = [this](const VeduvezBattleFaction& f) {
      return active && f.HasSide() && f.War == referee->InstanceId() && f.Round == round;
    };
    answers.Friendly = [this](const VeduvezBattleFaction& f, const VeduvezBody* b) {
      const VeduvezCombatant* c = b ? b->Combat() : nullptr;
      return active && c && f.HasSide() && c->Team() == f.Team;
    };
    answers.RecordProgress = [this] { ++progress; };
    referee = test_war::Install(*world, answers);
    nav.SetPlanningSeconds(std::numeric_limits<double>::infinity());
  }

  static int Row(const std::string& id) { return VeduvezObjectCatalog::IndexOf(id); }
  /// A person of the row standing with its feet near x on the floor, with the war's combatant.
  engine::Ref<VeduvezBody> Person(float x, const std::string& id = "vonnel_person") {
    VeduvezBody* b = world->Spawn(Row(id), {x, 2.6f});
    if (b) VeduvezWarCombatant::Attach(*referee, *b, [this] { return &nav; });
    return b;
  }
  /// Puts a new item of the row into a free hand of the person.
  engine::Ref<VeduvezBody> Give(const engine::Ref<VeduvezBody>& person, const std::string& id) {
    return world->SpawnHeldFromCatalog(Row(id), person->Holding());
  }
  /// The battle gun in the person's hands, or null.
  static VeduvezGun* HeldGun(const engine::Ref<VeduvezBody>& person) {
    VeduvezGripPoint *gun = nullptr, *melee = nullptr;
    person->Holding()->BattleWeapons(gun, melee);
    VeduvezBody* item = gun && gun->Part() ? gun->Part()->Owner.Get() : nullptr;
    return item ? item->Gun() : nullptr;
  }
  static VeduvezWarCombatant& Ai(const engine::Ref<VeduvezBody>& b) { return *static_cast<VeduvezWarCombatant*>(b->Combat()); }
  /// Starts a new round (the people join as the referee would have them).
  void Begin() {
    active = true;
    ++round;
  }
  void End() { active = false; }
  /// A fighter (blue, at x = 0) holding the weapon row, and an enemy (red) at x; the fighter has chosen it.
  engine::Ref<VeduvezBody> Duel(float x, engine::Ref<VeduvezBody>& enemy, const char* weapon = "automatic_rifle") {
    engine::Ref<VeduvezBody> f = Person(0);
    enemy = Person(x);
    Frames(25);
    if (weapon) Give(f, weapon);
    Begin();
    Ai(f).Join(0);
    Ai(enemy).Join(1);
    Probe::PickTarget(Ai(f), false);
    EXPECT_EQ(Ai(f).Target(), enemy);
    return f;
  }
  /// Frames of one 0.02 s physics step each, with a planning slice.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(0.02);
      nav.Tick();
    }
  }
};

}  // namespace combatant_test
