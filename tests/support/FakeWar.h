#pragma once
// Stand-ins for the war mode's referee and combatant and for a special attack,
// for tests that need a battle, an AI-driven fighter or a busy attack before
// those subsystems exist. Each answer is a plain value or function; an empty
// one keeps the interface's neutral answer.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "body/VeduvezBodyServices.h"
#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"

namespace test_war {

/// What a test referee answers.
struct Answers {
  std::function<bool(const VeduvezBattleFaction&)> Fighting = {};
  std::function<bool(const VeduvezBattleFaction&, const VeduvezBody*)> Friendly = {};
  std::function<bool(const VeduvezBody* source, const VeduvezBody* receiver)> IgnoreContact = {};
  std::function<uint32_t(const VeduvezBattleFaction&)> SpecialAttackMask = {};
  std::function<bool()> Active = {};
  std::function<int()> Round = {};
  std::function<void()> RecordProgress = {};
  std::function<void(VeduvezBody& vehicle, int team)> ShowHealthBar = {};
  std::function<void(VeduvezBody& vehicle)> HideHealthBar = {};
  std::function<bool(const VeduvezBody*, const VeduvezBattleFaction&)> Enemy = {};
  std::function<engine::Vec2(const VeduvezBody&, engine::Vec2 origin)> AimPoint = {};
  std::function<float(const VeduvezBody*)> Condition = {};
  std::function<bool(const VeduvezBody* body, const VeduvezBody* target)> Represents = {};
};

class Referee : public VeduvezWarReferee {
 public:
  const char* TypeName() const override { return "TestWarReferee"; }
  Answers Answer;

  bool Active() const override { return Answer.Active ? Answer.Active() : VeduvezWarReferee::Active(); }
  int Round() const override { return Answer.Round ? Answer.Round() : VeduvezWarReferee::Round(); }
  bool Fighting(const VeduvezBattleFaction& f) const override {
    return Answer.Fighting ? Answer.Fighting(f) : VeduvezWarReferee::Fighting(f);
  }
  /// Without an answer, as the war does: a fighting side's attacks leave out its own layer.
  uint32_t SpecialAttackMask(const VeduvezBattleFaction& f) const override {
    if (Answer.SpecialAttackMask) return Answer.SpecialAttackMask(f);
    if (!Fighting(f)) return 0xFFFFFFFFu;
    return ~(1u << (f.Team == 0 ? BlueCollisionLayer : RedCollisionLayer));
  }
  bool Friendly(const VeduvezBattleFaction& f, const VeduvezBody* b) const override {
    return Answer.Friendly ? Answer.Friendly(f, b) : VeduvezWarReferee::Friendly(f, b);
  }
  bool IgnoreContact(const VeduvezBody* s, const VeduvezBody* r) const override {
    return Answer.IgnoreContact ? Answer.IgnoreContact(s, r) : VeduvezWarReferee::IgnoreContact(s, r);
  }
  void RecordProgress() override {
    if (Answer.RecordProgress) Answer.RecordProgress();
  }
  void ShowHealthBar(VeduvezBody& vehicle, int team) override {
    if (Answer.ShowHealthBar) Answer.ShowHealthBar(vehicle, team);
  }
  void HideHealthBar(VeduvezBody& vehicle) override {
    if (Answer.HideHealthBar) Answer.HideHealthBar(vehicle);
  }
  bool Enemy(const VeduvezBody* b, const VeduvezBattleFaction& f) const override {
    return Answer.Enemy ? Answer.Enemy(b, f) : VeduvezWarReferee::Enemy(b, f);
  }
  engine::Vec2 AimPoint(const VeduvezBody& b, engine::Vec2 origin) const override {
    return Answer.AimPoint ? Answer.AimPoint(b, origin) : VeduvezWarReferee::AimPoint(b, origin);
  }
  float Condition(const VeduvezBody* b) const override {
    return Answer.Condition ? Answer.Condition(b) : VeduvezWarReferee::Condition(b);
  }
  bool Represents(const VeduvezBody* b, const VeduvezBody* target) const override {
    return Answer.Represents ? Answer.Represents(b, target) : VeduvezWarReferee::Represents(b, target);
  }
};

/// Links a test referee with these answers to the world (the same one on a second call) and returns it.
inline Referee* Install(VeduvezBodyServices& world, Answers answers = {}) {
  Referee* referee = world.Owner().GetComponent<Referee>();
  if (!referee) referee = world.Owner().AddComponent<Referee>();
  referee->Answer = std::move(answers);
  world.SetWar(engine::Ref<VeduvezWarReferee>(referee));
  return referee;
}

/// The world goes back to peace: no referee linked, and the test referee forgets its answers.
inline void Peace(VeduvezBodyServices& world) {
  world.SetWar({});
  if (Referee* referee = world.Owner().GetComponent<Referee>()) referee->Answer = {};
}

/// A person's battle AI with fixed answers.
class Combatant : public VeduvezCombatant {
 public:
  const char* TypeName() const override { return "TestCombatant"; }
  VeduvezBattleFaction Side;
  bool IsEnlisted = false, IsAssisted = false, Counts = false;
  int Suspended = 0;

  VeduvezBattleFaction Faction() const override { return Side; }
  int Team() const override { return Side.Team; }
  bool Enlisted() const override { return IsEnlisted; }
  bool Assisted() const override { return IsAssisted; }
  bool CountsForVictory() const override { return Counts; }
  void Suspend() override { ++Suspended; }
};

/// Adds a test combatant to a person and links it.
inline Combatant* Enlist(VeduvezBody& person) {
  auto* c = person.Owner().AddComponent<Combatant>();
  person.SetCombat(engine::Ref<VeduvezCombatant>(c));
  return c;
}

/// A special attack in a state the test sets; it starts nothing.
class Attack : public VeduvezCharacterAttack {
 public:
  const char* TypeName() const override { return "TestAttack"; }
  bool Busy = false, Startable = false;
  float Cooldown = 0;
  std::string Phase;

  bool IsBusy() const override { return Busy; }
  bool ControlsPose() const override { return Busy; }
  bool CanStart() const override { return Startable; }
  float CooldownRemaining() const override { return Cooldown; }
  std::string Status() const override { return Phase; }
  bool ControlsArm(int) const override { return false; }
  bool TryAttack(VeduvezBody&) override { return false; }
  void CancelAttack() override { Busy = false; }
};

/// Adds a test attack to a person and links it.
inline Attack* GiveAttack(VeduvezBody& person) {
  auto* a = person.Owner().AddComponent<Attack>();
  person.SetSpecialAttack(engine::Ref<VeduvezCharacterAttack>(a));
  return a;
}

}  // namespace test_war
