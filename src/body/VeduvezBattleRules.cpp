/*
 * Answers battle questions by asking the linked referee afresh on each call and storing no result.
 * Without a referee, yes-or-no answers are false, damage stays unscaled and a body keeps its own
 * origin.
 */
#include "body/VeduvezBattleRules.h"

#include <utility>

#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"

// Built on the first call and shared by all callers. The reference is const, so SetReferee cannot
// be called through it and the referee stays empty.
const VeduvezBattleRules& VeduvezBattleRules::Peace() {
  static const VeduvezBattleRules peace;
  return peace;
}

void VeduvezBattleRules::SetReferee(engine::Ref<VeduvezWarReferee> referee) { referee_ = std::move(referee); }

bool VeduvezBattleRules::BattleActive() const {
  const VeduvezWarReferee* war = referee_.Get();
  return war && war->Active();
}

VeduvezBattleFaction VeduvezBattleRules::FactionOf(const VeduvezBody* body) const {
  if (!body) return {};
  VeduvezBattleFaction faction;
  // The referee fills the local faction and returns whether it knows the body; on false, the
  // result comes from BattleOrigin instead.
  if (const VeduvezWarReferee* war = referee_.Get(); war && war->FactionOf(body, faction)) return faction;
  return body->BattleOrigin;
}

bool VeduvezBattleRules::Fighting(const VeduvezBattleFaction& faction) const {
  if (!faction.HasSide()) return false;
  const VeduvezWarReferee* war = referee_.Get();
  return war && war->Fighting(faction);
}

bool VeduvezBattleRules::Friendly(const VeduvezBattleFaction& faction, const VeduvezBody* body) const {
  if (!faction.HasSide() || !body) return false;
  const VeduvezWarReferee* war = referee_.Get();
  return war && war->Friendly(faction, body);
}

float VeduvezBattleRules::SpecialAttackDamage(float amount, const VeduvezBattleFaction& faction) const {
  // An amount of 10 becomes 80 while the faction fights, and stays 10 otherwise.
  return Fighting(faction) ? amount * 8.0f : amount;
}

// IgnoreContact has already ruled out null bodies before calling this.
bool VeduvezBattleRules::RefereeIgnoresContact(const VeduvezBody* source, const VeduvezBody* receiver) const {
  const VeduvezWarReferee* war = referee_.Get();
  return war && war->IgnoreContact(source, receiver);
}

bool VeduvezBattleRules::IgnoresEliminated(const VeduvezBattleFaction& faction, const VeduvezBody* receiver) const {
  if (!receiver) return false;
  const VeduvezWarReferee* war = referee_.Get();
  return war && war->IgnoresEliminated(faction, receiver);
}

bool VeduvezBattleRules::ManagesMelee(const VeduvezBody* weapon) const {
  if (!weapon) return false;
  const VeduvezWarReferee* war = referee_.Get();
  return war && war->ManagesMelee(weapon);
}
