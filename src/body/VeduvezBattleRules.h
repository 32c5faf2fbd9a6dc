#pragma once
// Friend or foe for all damage. The war mode installs its rules here when it
// starts; until then nobody is friendly, nobody fights and no contact is spared.
#include <functional>

#include "body/VeduvezBattleFaction.h"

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

  /// Replaces the installed hooks (pass {} to go back to peace).
  static void Install(Hooks hooks);

  /// The faction's war is active; false for no side.
  static bool Fighting(const VeduvezBattleFaction& faction);
  /// The body acts for the same side as the faction; false for no side.
  static bool Friendly(const VeduvezBattleFaction& faction, const VeduvezBody* body);
  /// Special-attack damage: eight times while the faction is fighting.
  static float SpecialAttackDamage(float amount, const VeduvezBattleFaction& faction);
  /// Collision damage between the two bodies is skipped.
  static bool IgnoreContact(const VeduvezBody* source, const VeduvezBody* receiver);

 private:
  static Hooks& Installed();
};
