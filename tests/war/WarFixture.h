#pragma once
// A sandbox world with the game's whole install list (the war included) on a flat floor
// whose top is y = 0, an engine with 0.02 s steps and one frame per step, and fighters whose
// battle AI gives fixed answers so that the referee's own rules can be watched.
#include <gtest/gtest.h>

#include <string>
#include <limits>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "sandbox/VeduvezSandbox.h"
#include "war/VeduvezBattleCleanup.h"
#include "war/VeduvezBattleSeparation.h"
#include "war/VeduvezWar.h"
#include "world/VeduvezObjectWorld.h"

namespace war_test {

using engine::Vec2;

/// A fighter that joins whatever side the referee gives it and counts while alive; the test
/// sets its condition and reads the referee's calls.
class Fighter : public VeduvezCombatant {
 public:
  const char* TypeName() const override { return "WarTestFighter"; }
  engine::Ref<VeduvezWarReferee> war;
  engine::Ref<VeduvezBody> owner;
  int team = -1, round = 0;
  bool defeated = false, manual = false, assisted = false;
  float condition = 1;
  int joins = 0, ends = 0, leaves = 0, recoveries = 0;

  void Initialize(VeduvezWarReferee& w, VeduvezBody& b) {
    war = engine::Ref<VeduvezWarReferee>(&w);
    owner = engine::Ref<VeduvezBody>(&b);
  }
  void Join(int t) override {
    ++joins;
    team = t;
    round = war ? war->Round() : 0;
    defeated = false;
  }
  void EndRound() override { ++ends; }
  void Leave() override {
    ++leaves;
    team = -1;
    if (VeduvezWarReferee* w = war.Get(); w && owner) w->RefreshCollisionLayers(*owner.Get());
  }
  VeduvezBattleFaction Faction() const override {
    return {war ? war->InstanceId() : 0u, round, team};
  }
  int Team() const override { return team; }
  bool Defeated() const override { return defeated; }
  bool Enlisted() const override {
    const VeduvezBody* b = owner.Get();
    const VeduvezCharacterVitals* v = b ? b->Vitals() : nullptr;
    return team >= 0 && war && war->Active() && round == war->Round() && v && !v->IsDead();
  }
  bool CountsForVictory() const override { return Enlisted() && !defeated; }
  bool ManuallyControlled() const override { return manual; }
  bool Assisted() const override { return assisted; }
  float MeasureCondition() const override { return condition; }
  void RequestBattleRecovery() override { ++recoveries; }
};

struct WarFixture : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  engine::Ref<VeduvezObjectWorld> world;
  engine::Ref<VeduvezWar> war;

  void SetUp() override {
    auto* ground = engine::SceneObject::Create("Ground");
    ground->SetPosition(Vec2(0, -2));
    ground->AddComponent<engine::BoxCollider>()->SetSize({140, 4});
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezSandbox::Install(*world);
    war = dynamic_cast<VeduvezWar*>(world->War());
    ASSERT_TRUE(war);
  }
  static int Index(const std::string& id) { return VeduvezObjectCatalog::IndexOf(id); }
  /// Tests hold what they spawn as references that go empty when it is removed, never as pointers
  /// across a step.
  engine::Ref<VeduvezBody> Spawn(const std::string& id, Vec2 at) { return world->Spawn(Index(id), at); }
  /// A person whose battle AI is a test fighter.
  engine::Ref<Fighter> Person(float x, engine::Ref<VeduvezBody>* body = nullptr) {
    VeduvezBody* b = world->Spawn(Index("vonnel_person"), {x, 1.2f});
    if (body) *body = b;
    if (!b) return nullptr;
    auto* f = b->Owner().AddComponent<Fighter>();
    b->SetCombat(engine::Ref<VeduvezCombatant>(f));
    f->Initialize(*war, *b);
    return f;
  }
  static void Kill(const engine::Ref<VeduvezBody>& person) {
    VeduvezCharacterVitals* v = person->Vitals();
    const Vec2 at = (*person->Parts())[0]->OwnerPtr()->Position().xy();
    for (int i = 0; i < 6 && !v->IsDead(); ++i)
      v->Injure(0, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 5000, at, {1, 0}, 50));
  }
  /// The cleanup and the separation count their work instead of timing it, so that a run takes
  /// the same frames however busy the machine is (a budget of 0 leaves only each batch's first item).
  void AftermathBudget(double seconds) {
    war->Cleanup().SetWorkSeconds(seconds);
    war->Separation().SetWorkSeconds(seconds);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }
  void Seconds(double s) { Steps(static_cast<int>(s * 50 + 0.5)); }
};

}  // namespace war_test
