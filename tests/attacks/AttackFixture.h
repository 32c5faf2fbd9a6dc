#pragma once
// A sandbox world with the game's whole install list on a floor whose top is
// y = 0, stepped one 0.02 s physics step per frame, and a small pose-driven
// attack that holds one pose until told to stop: the base and the pose driver
// tested without any fighter's phases.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <memory>
#include <vector>

#include "attacks/VeduvezAttacks.h"
#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/VeduvezPoseDriver.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezInjuryOutcome.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "sandbox/VeduvezSandbox.h"
#include "engine/render/Renderer.h"
#include "support/ContentPacks.h"
#include "support/FakeWar.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace attack_test {

/// Stands in a fixed pose with the dash attack's driver constants until `Stop`; what the base offers is public.
class PoseAttack : public VeduvezCharacterAttackBase {
 public:
  const char* TypeName() const override { return "PoseAttack"; }
  std::array<float, 13> Pose{};
  bool Charging = true;
  /// False: the attack stays busy but pushes nothing (a test drives the body with its own driver).
  bool Drives = true;
  float Age = 0;
  /// What the life cycle did, kept past the component's destruction.
  struct Tally {
    int Cancelled = 0, CancelledBusy = 0, Cleared = 0, Released = 0;
  };
  std::shared_ptr<Tally> Log = std::make_shared<Tally>();

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
    SetOwnerBody(&owner);
    driver.Initialize(std::move(layout), DashTuning(), {0.24f, 0.42f, 0.15f, 0.35f, 0.12f});
  }
  static VeduvezPoseDriver::Tuning DashTuning() {
    return {{0.13f, 0.09f, 0.11f, 0.11f, 0.11f, 0.065f, 0.065f}, 0.11f, 620, 18, 8, 140, 480, 110};
  }

  bool IsBusy() const override { return busy; }
  bool ControlsPose() const override { return busy; }
  bool CanStart() const override {
    return !busy && CooldownRemaining() <= 0 && engine::Time::timeScale() > 0 && CanActWith({1, 5, 6});
  }
  std::string Status() const override { return "测试中"; }
  bool ControlsArm(int index) const override { return busy && (index == 5 || index == 6); }
  bool TryAttack(VeduvezBody& target) override {
    if (!CanStart()) return false;
    faction = OwnerFaction();
    if (!ValidTarget(&target, faction)) return false;
    VeduvezVonnelPerson* person = Person();
    VeduvezVonnelPerson::Support support;
    const bool grounded = person->TryFindSupport(support);
    SaveCollisionModes();
    driver.Begin(*OwnerBody(), person->FacingSign(), grounded ? support.Collider : nullptr, support.Point);
    busy = true;
    Age = 0;
    return true;
  }
  void CancelAttack() override {
    ++Log->Cancelled;
    if (!busy) return;
    ++Log->CancelledBusy;
    Brake(0.25f);
    Finish();
  }
  void Finish() {
    RestoreCollisionModes();
    busy = false;
    StartCooldown();
  }
  void FixedUpdate() override {
    if (!busy || !Drives) return;
    if (!CanActWith({1, 5, 6})) {
      CancelAttack();
      return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    Age += dt;
    VeduvezBody& owner = *OwnerBody();
    const bool support = driver.HasLaunchSupport(owner);
    VeduvezPoseDriver::Step step;
    step.Charging = Charging;
    step.Velocity = driver.ChargeVelocity(owner, Charging);
    step.GravityShare = Charging && !support ? 0.0f : 1.0f;
    step.Plant = Charging && support;
    step.ChargeProgress = Age / 0.52f;
    driver.Drive(owner, Person()->FacingSign(), dt, step, [this](int i) { return Pose[static_cast<size_t>(i)]; });
  }

  VeduvezPoseDriver driver;
  VeduvezBattleFaction faction;
  using VeduvezCharacterAttackBase::CreateAttackFilter;
  using VeduvezCharacterAttackBase::IgnoreAttackContact;
  using VeduvezCharacterAttackBase::IsSupportingContact;
  using VeduvezCharacterAttackBase::Rules;

 protected:
  void ClearVisuals() override { ++Log->Cleared; }
  void ReleaseVisuals() override { ++Log->Released; }

 private:
  bool busy = false;
};

/// A painted effect sprite over a dark night colour, for looking at it.
inline std::vector<engine::Color32> OnDark(const std::vector<engine::Color32>& px) {
  std::vector<engine::Color32> out(px.size());
  for (size_t i = 0; i < px.size(); ++i) {
    const auto& p = px[i];
    auto mix = [&](uint8_t c, uint8_t bg) { return static_cast<uint8_t>((c * p.a + bg * (255 - p.a)) / 255); };
    out[i] = engine::Color32(mix(p.r, 20), mix(p.g, 24), mix(p.b, 40), 255);
  }
  return out;
}

struct AttackWorld : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  VeduvezObjectWorld* world = nullptr;
  engine::SceneObject* ground = nullptr;

  void SetUp() override {
    ground = engine::SceneObject::Create("Ground");
    ground->SetPosition(engine::Vec2(0, -2));
    ground->AddComponent<engine::BoxCollider>()->SetSize({140, 4});
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezSandbox::Install(*world);
  }
  static int Row(const char* id) { return VeduvezObjectCatalog::IndexOf(id); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }
  /// A default person standing on the floor at x, settled.
  VeduvezBody* Stand(float x, const char* id = "vonnel_person") {
    VeduvezBody* b = world->Spawn(Row(id), {x, 2.6f});
    return b;
  }
  /// Gives a person the pose attack (in place of any attack it has).
  PoseAttack* GivePoseAttack(VeduvezBody& person) {
    auto layout = VeduvezObjectCatalog::CharacterLayout(person.DefinitionIndex);
    auto* made = VeduvezAttacks::Attach(person, [&](engine::SceneObject& o) -> VeduvezCharacterAttackBase* {
      auto* a = o.AddComponent<PoseAttack>();
      a->Initialize(person, layout);
      return a;
    });
    made->SetWorld(engine::Ref<VeduvezObjectWorld>(world));
    return static_cast<PoseAttack*>(made);
  }
  static VeduvezPart* Piece(const VeduvezBody& b, int i) { return (*b.Parts())[static_cast<size_t>(i)].Get(); }
};

struct Injury {
  int piece;
  VeduvezInjuryKind kind;
  float amount;
};

/// A fighter and a standing dummy on the game's wiring with every content pack installed, the
/// special-attack injuries of the bodies listened to, and the phase log of a run.
struct DummyWorld : AttackWorld {
  /// A fighter on the floor at x facing the dummy at dummyX, both settled.
  VeduvezBody* fighter = nullptr;
  VeduvezBody* dummy = nullptr;
  std::map<const VeduvezBody*, std::vector<Injury>> injuries;

  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallAllContentPacks();
  }

  void Place(const char* id, float x, float dummyX) {
    fighter = Stand(x, id);
    dummy = Stand(dummyX);
    ASSERT_TRUE(fighter && dummy);
    Listen(*dummy);
    Frames(40);
  }
  void Listen(VeduvezBody& body) {
    body.Vitals()->PartInjured.Subscribe(
        [this, b = &body](int piece, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
          if (spec.SpecialAttack) injuries[b].push_back({piece, spec.Kind, spec.Amount});
        });
  }
  template <class Attack>
  Attack* AttackOf(VeduvezBody& body) {
    return dynamic_cast<Attack*>(body.SpecialAttack());
  }
  /// Steps until the attack is idle again (at most `seconds`), logging its phase after every step.
  template <class Attack>
  std::vector<int> RunOut(Attack& attack, float seconds) {
    std::vector<int> log;
    for (int i = 0; i < int(seconds / 0.02f) && attack.IsBusy(); ++i) {
      Frames(1);
      log.push_back(int(attack.CurrentPhase()));
    }
    return log;
  }
  /// Steps until the attack reaches the phase (at most `seconds`); false when it never did.
  template <class Attack, class Phase>
  bool RunUntil(Attack& attack, Phase phase, float seconds) {
    for (int i = 0; i < int(seconds / 0.02f); ++i) {
      if (attack.CurrentPhase() == phase) return true;
      Frames(1);
    }
    return attack.CurrentPhase() == phase;
  }
  /// A battle is fought (by a test referee) with the fighter and the dummy on opposite sides.
  void Battle() {
    test_war::Referee* referee = test_war::Install(*world);
    referee->Answer.Fighting = [](const VeduvezBattleFaction& f) { return f.HasSide(); };
    test_war::Enlist(*fighter)->Side = {77, 1, 0};
    test_war::Enlist(*dummy)->Side = {77, 1, 1};
  }
  /// The phase in the step that ends at time t after the start.
  static int PhaseAt(const std::vector<int>& log, float t) {
    const int step = int(t / 0.02f + 0.5f) - 1;
    return step >= 0 && step < int(log.size()) ? log[size_t(step)] : 0;
  }
  /// The phases in the order they were entered.
  static std::vector<int> Order(const std::vector<int>& log) {
    std::vector<int> order;
    for (int p : log)
      if (order.empty() || order.back() != p) order.push_back(p);
    return order;
  }
  static int Steps(const std::vector<int>& log, int phase) { return int(std::count(log.begin(), log.end(), phase)); }
  /// Every renderer under an effect root is off.
  static bool AllHidden(engine::SceneObject* root) {
    if (!root) return true;
    for (auto* r : root->GetComponents<engine::Renderer>())
      if (r->Enabled()) return false;
    for (engine::SceneObject* child : root->Children())
      if (!AllHidden(child)) return false;
    return true;
  }
};

}  // namespace attack_test
