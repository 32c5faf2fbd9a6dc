#pragma once
// A fighter's special attack as everything outside the attacks sees it: the
// person controller (pose and arm ownership), the hands (no grabbing while
// busy), the vitals (collision grace), the person panel (button, status texts,
// the player's start) and the war mode's combatant (battle capability, range,
// the AI's start and cancel). Every attack class derives from it; the person
// record links it as VeduvezBody::SpecialAttack. A person without one simply
// has no special attack.
#include <string>

#include "engine/core/Component.h"

class VeduvezBody;

/// The abstract special attack; scaled game time in seconds, world units.
class VeduvezCharacterAttack : public engine::Component {
 public:
  static constexpr const char* ActionName = "特殊攻击";
  static constexpr const char* TargetPrompt = "请选择一个存活的人物目标";
  static constexpr const char* TargetCanceledMessage = "特殊攻击 · 已取消选择目标";
  static constexpr float SpecialAttackCooldownSeconds = 2.0f;

  int UpdateOrder() const override { return engine::update_order::SpecialAttack; }

  /// An attack runs.
  virtual bool IsBusy() const = 0;
  /// The attack drives the whole body pose.
  virtual bool ControlsPose() const = 0;
  /// Contacts of the person's pieces cause no collision damage (only the attack's own strikes injure).
  virtual bool SuppressesCollisionDamage() const { return IsBusy() && ControlsPose(); }
  /// Not busy, cooled down, time running and the person able to act.
  virtual bool CanStart() const = 0;
  virtual float CooldownRemaining() const = 0;
  /// A short text for the current phase.
  virtual std::string Status() const = 0;
  /// The war AI may count on it (the component is active and enabled, classes add their pieces).
  virtual bool BattleCapable() const { return IsActiveAndEnabled(); }
  virtual float BattleRange() const { return 12; }
  /// A living, standing, unseated person other than the owner, with a live primary piece.
  virtual bool CanBattleTarget(const VeduvezBody* target) const { return false; }
  virtual std::string TargetFailureMessage() const {
    return "特殊攻击 · 请选择其他存活敌方人物，并保持人物可行动、躯干及攻击手臂完整";
  }
  /// The attack drives the arm piece of that person index.
  virtual bool ControlsArm(int index) const = 0;
  /// Validates and starts on the target; false leaves everything as it was.
  virtual bool TryAttack(VeduvezBody& target) = 0;
  /// Stops a running attack at once and starts the cooldown.
  virtual void CancelAttack() = 0;

  std::string DisplayName() const { return ActionName; }
  /// The short state on the attack button.
  std::string ControlStatus() const;
  /// The status-line message on why the attack can or cannot be used now.
  std::string AvailabilityMessage() const;
};
