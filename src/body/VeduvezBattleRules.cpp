#include "body/VeduvezBattleRules.h"

#include <utility>

const VeduvezBattleRules& VeduvezBattleRules::Peace() {
  static const VeduvezBattleRules peace;
  return peace;
}

void VeduvezBattleRules::Install(Hooks hooks) { hooks_ = std::move(hooks); }

bool VeduvezBattleRules::Fighting(const VeduvezBattleFaction& faction) const {
  if (!faction.HasSide()) return false;
  return hooks_.Fighting ? hooks_.Fighting(faction) : false;
}

bool VeduvezBattleRules::Friendly(const VeduvezBattleFaction& faction, const VeduvezBody* body) const {
  if (!faction.HasSide() || !body) return false;
  return hooks_.Friendly ? hooks_.Friendly(faction, body) : false;
}

float VeduvezBattleRules::SpecialAttackDamage(float amount, const VeduvezBattleFaction& faction) const {
  return Fighting(faction) ? amount * 8.0f : amount;
}

bool VeduvezBattleRules::IgnoreContact(const VeduvezBody* source, const VeduvezBody* receiver) const {
  if (!source || !receiver) return false;
  return hooks_.IgnoreContact ? hooks_.IgnoreContact(source, receiver) : false;
}
