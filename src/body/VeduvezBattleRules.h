#pragma once
// Friend or foe for all damage in one world. The war mode's referee answers
// through it once the world links one; until then nobody is friendly, nobody
// fights and no contact is spared.
#include "common/VeduvezBattleFaction.h"
#include "engine/core/Object.h"

class VeduvezBody;
class VeduvezWarReferee;

/// The one place that decides friend or foe and the battle damage factor.
class VeduvezBattleRules {
 public:
  /// The rules of a world without a war (for people and weapons outside any world).
  static const VeduvezBattleRules& Peace();

  /// The referee whose answers these rules give (none: peace).
  void SetReferee(engine::Ref<VeduvezWarReferee> referee);
  VeduvezWarReferee* Referee() const { return referee_.Get(); }

  /// A round of the world's war is running (the one answer guns and vehicle damage ask).
  bool BattleActive() const;
  /// The side the body acts for: the referee's answer, else its battle origin.
  VeduvezBattleFaction FactionOf(const VeduvezBody* body) const;
  /// The faction's war is active; false for no side.
  bool Fighting(const VeduvezBattleFaction& faction) const;
  /// The body acts for the same side as the faction; false for no side.
  bool Friendly(const VeduvezBattleFaction& faction, const VeduvezBody* body) const;
  /// Special-attack damage: eight times while the faction is fighting.
  float SpecialAttackDamage(float amount, const VeduvezBattleFaction& faction) const;
  /// Collision damage between the two bodies is skipped.
  bool IgnoreContact(const VeduvezBody* source, const VeduvezBody* receiver) const {
    // Asked for every contact: without a referee nothing is spared.
    return source && receiver && referee_.Get() && RefereeIgnoresContact(source, receiver);
  }
  /// The fighting faction passes over a receiver already out of the round.
  bool IgnoresEliminated(const VeduvezBattleFaction& faction, const VeduvezBody* receiver) const;
  /// The battle AI wields this held melee weapon.
  bool ManagesMelee(const VeduvezBody* weapon) const;

 private:
  bool RefereeIgnoresContact(const VeduvezBody* source, const VeduvezBody* receiver) const;

  engine::Ref<VeduvezWarReferee> referee_;
};
