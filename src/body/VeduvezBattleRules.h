#pragma once
// Friend or foe for all damage in one world. The war mode installs its rules
// on the world when it starts; until then nobody is friendly, nobody fights
// and no contact is spared.
#include <functional>

#include "common/VeduvezBattleFaction.h"

class VeduvezBody;

/// The one place that decides friend or foe and the battle damage factor.
class VeduvezBattleRules {
 public:
  /// What the war mode answers; an empty function keeps the peaceful default.
  struct Hooks {
    std::function<bool(const VeduvezBattleFaction&)> Fighting;
    std::function<bool(const VeduvezBattleFaction&, const VeduvezBody*)> Friendly;
    std::function<bool(const VeduvezBody* source, const VeduvezBody* receiver)> IgnoreContact;
  };

  /// The rules of a world without a war (for people and weapons outside any world).
  static const VeduvezBattleRules& Peace();

  /// Replaces the installed hooks (pass {} to go back to peace).
  void Install(Hooks hooks);

  /// The faction's war is active; false for no side.
  bool Fighting(const VeduvezBattleFaction& faction) const;
  /// The body acts for the same side as the faction; false for no side.
  bool Friendly(const VeduvezBattleFaction& faction, const VeduvezBody* body) const;
  /// Special-attack damage: eight times while the faction is fighting.
  float SpecialAttackDamage(float amount, const VeduvezBattleFaction& faction) const;
  /// Collision damage between the two bodies is skipped.
  bool IgnoreContact(const VeduvezBody* source, const VeduvezBody* receiver) const;

 private:
  Hooks hooks_;
};
