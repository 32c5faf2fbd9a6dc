#pragma once
// A fighter and a standing dummy on the game's own wiring, with the content
// packs installed, every special-attack injury of the dummy logged, and an
// attack stepped until it is idle again with its phase logged after every
// step: the phases of any fighter's attack read as a table.
#include <algorithm>
#include <map>
#include <vector>

#include "attacks/AttackFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryOutcome.h"
#include "body/VeduvezInjurySpec.h"
#include "engine/render/Renderer.h"
#include "support/ContentPacks.h"

namespace attack_test {

/// One special-attack injury a person took.
struct Injury {
  int piece;
  VeduvezInjuryKind kind;
  float amount;
};

struct FighterWorld : AttackWorld {
  VeduvezBody* fighter = nullptr;
  VeduvezBody* dummy = nullptr;
  std::map<const VeduvezBody*, std::vector<Injury>> injuries;

  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallAllContentPacks();
  }
  /// A fighter on the floor at x and a dummy at dummyX, both settled.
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
  static Attack* AttackOf(VeduvezBody& body) {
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
